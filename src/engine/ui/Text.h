#pragma once
// An interface text: a string drawn with DejaVu Sans (or Bold) at a size in canvas units,
// tinted by its colour, optionally with an outline of another colour behind the letters,
// wrapped to the rectangle's width and aligned inside the rectangle. The string is turned
// into a texture only when the string or its style (or the screen's scale) changes, never
// per frame; colour and alpha changes only tint.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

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

  const std::string& GetText() const { return text; }
  void SetText(std::string value);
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

private:
  void Restyle() { styleChanged = true; }

  std::string text;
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
