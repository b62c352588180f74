#pragma once
// Base of every board piece and shot bubble. This declaration carries only what the board grid
// and its queries read: the slot and the colour a piece matches by. The piece classes extend it.
#include <cstdint>
#include <optional>

#include "bubbles/BubbleTypes.h"

namespace KorrinMirthbay {

class Bubble {
public:
  Bubble() = default;
  virtual ~Bubble() = default;
  Bubble(const Bubble&) = delete;
  Bubble& operator=(const Bubble&) = delete;

  // The piece's slot on the board; whoever places or moves it sets both.
  std::int32_t Row = 0;
  std::int32_t Column = 0;

  // The colour this piece matches and connects by: a colour bubble (ZeriZediBubble included)
  // answers its Type, every other piece none. The same-colour group query relies on it.
  virtual std::optional<ColorBubbleType> MatchColor() const { return std::nullopt; }
};

}  // namespace KorrinMirthbay
