/*
 * Copies text for display, walking it one character at a time. Printable ASCII and valid UTF-8
 * sequences pass unchanged, and any other byte becomes an escape.
 */
#include "engine/platform/PrintableText.h"

#include <cstdint>

namespace engine {

namespace {

// Length of the valid UTF-8 sequence of two or more bytes starting at text[at], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  std::uint32_t code = 0;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would exceed U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0u) != 0x80u) return 0;
    // Each following byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
    code = (code << 6) | (next & 0x3Fu);
  }
  // Rejects overlong forms, such as E0 80 80 for zero, and surrogates.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

void AppendEscaped(std::string& out, std::uint8_t byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
  std::string out;
  std::size_t at = 0;
  // The limit counts input bytes and is tested between characters, so a sequence begun before it
  // is kept whole.
  while (at < text.size() && at < maxBytes) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++at;
    } else if (std::size_t length = byte >= 0x80 ? Utf8SequenceLength(text, at) : 0; length > 0) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      AppendEscaped(out, byte);
      // Skips just one byte, so a valid character right after a broken one is still found.
      ++at;
    }
  }
  if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace engine
