#pragma once
// Decoding of one tile code of a level text: the last two digits pick the kind of piece (tens
// digit) and its variant (last digit), the hundreds pick a cover for the colour kinds.
#include <cstdint>
#include <optional>
#include <string>

#include "core/BubbleTypes.h"

namespace KorrinMirthbay {

class TileCode {
public:
  explicit TileCode(std::int32_t code) : Code(code) {}

  std::int32_t Code;

  // Remainders and quotients truncate toward zero, as the format defines them.
  std::int32_t KindDigits() const { return Code % 100; }
  std::int32_t Sub() const { return KindDigits() % 10; }
  std::int32_t Cover() const { return Code / 100; }
  bool IsEmpty() const { return Code == 0; }
  // The kind of piece the code names: its tens digit; none for 0 and for negative codes, which
  // name no piece. Codes 70-99 are Empty.
  std::optional<BrushType> Brush() const;
  // Colour, random-colour and collectable-carrying bubbles: the kinds that take a cover.
  bool IsColorKind() const;
  // The colour of a coloured bubble of a fixed colour (kinds Bubble and ZeriZediBubble), or none
  // (another kind, or a last digit that names no colour).
  std::optional<ColorBubbleType> Color() const;
  // Tiles of the collectables-carrying kind (last two digits 60-69) count toward the goal.
  bool CarriesCollectable() const { return Brush() == BrushType::ZeriZediBubble; }

  // Why no piece kind can build this code (the factory would fail on it), or none when it is
  // buildable or legitimately builds nothing (0, 40-49, 70-99).
  std::optional<std::string> BuildProblem() const;
};

}  // namespace KorrinMirthbay
