#pragma once
// An interface text: a string drawn with DejaVu Sans (or Bold) at a size in canvas units,
// tinted by its colour, optionally with an outline of another colour behind the letters,
// wrapped to the rectangle's width and aligned inside the rectangle. The string is turned
// into a texture only when the string or its style (or the screen's scale) changes, never
// per frame; colour and alpha changes only tint.
//
// A text given as a LocalizedText reads its words in the current language and reads them
// again whenever the language changes. A text too large for its rectangle shrinks, down to
// its minimum size; what still does not fit is reported by Overflows().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Font.h"
#include "engine/Graphic.h"
#include "engine/LocalizedText.h"

namespace engine {

class Text : public Graphic {
public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  Text();
  explicit Text(std::string initial, float size = 48.0f, Color tint = Color::White());

  // The words shown, in the current language.
  const std::string& GetText() const;
  // Shown as it is in every language (digits, names).
  void SetText(std::string value);
  // Shown in the player's language, and again in the next one after a switch.
  void SetText(LocalizedText value);
  // What the text was made from, when it was given as a LocalizedText.
  const LocalizedText* Source() const { return source ? &*source : nullptr; }
  // The smallest size the text may shrink to when it does not fit (canvas units); by
  // default three quarters of its size.
  float MinFontSize() const { return minFontSize > 0.0f ? minFontSize : fontSize * kDefaultMinShare; }
  void SetMinFontSize(float value);
  // As of the last draw or layout: the size drawn, and whether even the minimum size did not
  // fit the rectangle (or a word had to be cut between letters).
  float FittedFontSize() const { return fittedSize; }
  bool Overflows() const { return overflows; }
  // Letters of the text that no font has, as of the last draw ("" when all are there).
  const std::string& MissingLetters() const { return missing; }
  float FontSize() const { return fontSize; }
  void SetFontSize(float value);
  bool Bold() const { return bold; }
  void SetBold(bool value);
  Alignment GetAlignment() const { return alignment; }
  void SetAlignment(Alignment value);
  // Wrap at word boundaries to the rectangle's width (on by default).
  bool WordWrap() const { return wordWrap; }
  void SetWordWrap(bool value);
  // Outline thickness in canvas units; 0 for none. Its alpha is scaled by the text's.
  float OutlineWidth() const { return outlineWidth; }
  void SetOutlineWidth(float value);
  Color OutlineColor() const { return outlineColor; }
  void SetOutlineColor(Color value) { outlineColor = value; }

  // Size of the drawn letters in canvas units, as of the last draw (0 before).
  Vector2 RenderedSize() const { return renderedSize; }

  void Draw(RenderBackend& backend, const UIPlacement& placement) override;
  const char* TypeName() const override { return "Text"; }

  // Works out the fitted size and overflow without drawing (headless frames and tests).
  void Fit(const UIPlacement& placement);

private:
  static constexpr float kDefaultMinShare = 0.75f;
  void Restyle() { styleChanged = true; }
  // Reads the source again when the language changed since it was last read.
  void Refresh() const;
  Font::Style StyleAt(float size, const Rect& rect, float scale) const;
  bool FitsIn(const Font::Rendered& r, const Rect& rect, float scale) const;

  mutable std::string text;
  std::optional<LocalizedText> source;
  mutable std::uint64_t sourceGeneration = 0;
  float minFontSize = 0.0f;
  float fittedSize = 0.0f;
  bool overflows = false;
  std::string missing;
  float fontSize = 48.0f;
  bool bold = false;
  Alignment alignment = Alignment::MiddleCenter;
  bool wordWrap = true;
  float outlineWidth = 0.0f;
  Color outlineColor = Color::Black();

  bool styleChanged = true;
  Font::Style lastStyle{};
  std::shared_ptr<const Font::Rendered> rendered;
  float renderedScale = 1.0f;
  Vector2 renderedSize{};
};

}  // namespace engine
