#pragma once
// Outside text quoted in a message: control bytes and broken UTF-8 are shown as \xNN escapes
// (a NUL would end the message on a terminal, a stray escape sequence would garble it), and a
// long piece is cut so that one bad token cannot flood the console.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kPrintableTextLimit = 60;

// The text as it can be printed; longer than maxBytes, it is cut at a character boundary and
// "... (N bytes)" is appended.
std::string PrintableText(std::string_view text, std::size_t maxBytes = kPrintableTextLimit);

}  // namespace engine
