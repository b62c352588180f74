/*
 * Turns a string into a cached texture and draws it aligned inside a rectangle. Setters only mark
 * the style as changed; Fit() does the costly rendering, and only when that mark is set or the
 * computed style differs from the last one. Words from a localized source are pulled in lazily by
 * Refresh(), which the getter, Fit() and Draw() call first. Draw() then places the texture using
 * the size and scale that Fit() recorded.
 */
#include "engine/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/UISystem.h"

namespace engine {

namespace {
Font::Align LineAlignOf(Text::Alignment a) {
  switch (a) {
    case Text::Alignment::UpperLeft:
    case Text::Alignment::MiddleLeft:
    case Text::Alignment::LowerLeft: return Font::Align::Left;
    case Text::Alignment::UpperRight:
    case Text::Alignment::MiddleRight:
    case Text::Alignment::LowerRight: return Font::Align::Right;
    default: return Font::Align::Center;
  }
}

// 0 for the top row of alignments, 1 for the middle one, 2 for the bottom one.
int RowOf(Text::Alignment a) { return static_cast<int>(a) / 3; }
}  // namespace

// Only raycast targets receive the pointer, so a label does not block the element it lies on.
Text::Text() { RaycastTarget = false; }

Text::Text(std::string initial, float size, Color tint) : text(std::move(initial)), fontSize(size) {
  SetColor(tint);
  RaycastTarget = false;
}

const std::string& Text::GetText() const {
  Refresh();
  return text;
}

void Text::Refresh() const {
  if (!source || sourceGeneration == Localization::Generation()) return;
  sourceGeneration = Localization::Generation();
  std::string words = source->Resolve();
  if (words == text) return;
  text = std::move(words);
  // The style mark is not mutable, so setting it from a const method needs the cast. This relies
  // on the Text object itself not being defined const.
  const_cast<Text*>(this)->Restyle();
}

void Text::SetText(std::string value) {
  // Dropped even when the words are equal, otherwise the next language switch would replace the
  // fixed text.
  source.reset();
  if (value == text) return;
  text = std::move(value);
  Restyle();
}

void Text::SetText(LocalizedText value) {
  source = std::move(value);
  // Refresh() skips a source whose generation matches the current one, so 0 forces a read as long
  // as the current generation is not 0.
  sourceGeneration = 0;
  Refresh();
}

void Text::SetFontSize(float value) {
  if (value == fontSize) return;
  fontSize = value;
  Restyle();
}

void Text::SetBold(bool value) {
  if (value == bold) return;
  bold = value;
  Restyle();
}

void Text::SetAlignment(Alignment value) {
  if (value == alignment) return;
  alignment = value;
  Restyle();
}

void Text::SetWordWrap(bool value) {
  if (value == wordWrap) return;
  wordWrap = value;
  Restyle();
}

void Text::SetOutlineWidth(float value) {
  if (value == outlineWidth) return;
  outlineWidth = value;
  Restyle();
}

void Text::SetMinFontSize(float value) {
  if (value == minFontSize) return;
  minFontSize = value;
  Restyle();
}

Font::Style Text::StyleAt(float size, const Rect& rect, float scale) const {
  // Rendered in output pixels so that letters stay sharp on every screen.
  Font::Style style;
  style.Bold = bold;
  style.PixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
  // An outline of 0.5 at scale 0.5 would round to 0 pixels, so it is raised to 1 and stays
  // visible.
  style.OutlinePixels = outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
  style.WrapWidth = wordWrap ? std::max(1, static_cast<int>(std::floor(rect.width * scale + 0.5f))) : 0;
  style.LineAlign = LineAlignOf(alignment);
  return style;
}

bool Text::FitsIn(const Font::Rendered& r, const Rect& rect, float scale) const {
  // A pixel of slack for rounding between canvas units and pixels.
  auto width = static_cast<float>(r.Width - 2 * r.Padding);
  auto height = static_cast<float>(r.Height - 2 * r.Padding);
  // A cut word counts as not fitting even when the block is small enough, so the text shrinks
  // until its words stay whole or the minimum is reached.
  return !r.WordCut && width <= rect.width * scale + 1.0f && height <= rect.height * scale + 1.0f;
}

void Text::Fit(const UIPlacement& placement) {
  Refresh();
  if (text.empty() || fontSize <= 0.0f) {
    // The style mark stays set here, so the text is rendered once it has letters and a size again.
    rendered = nullptr;
    overflows = false;
    missing.clear();
    return;
  }
  const Rect& rect = placement.rect;
  float scale = placement.canvasScale;
  Font::Style style = StyleAt(fontSize, rect, scale);
  // Compares the style at the full font size, not the fitted one, so a shrunken text is not fitted
  // again every frame.
  if (!styleChanged && style == lastStyle) return;
  styleChanged = false;
  lastStyle = style;
  UISystem* ui = Engine::HasCurrent() ? Engine::Current().GetSystem<UISystem>() : nullptr;
  if (!ui) {
    rendered = nullptr;
    return;
  }
  // Shrinks in steps of about 6 % until the text fits or reaches its minimum size.
  float size = fontSize;
  // A minimum above the font size must not enlarge the text.
  const float smallest = std::min(fontSize, MinFontSize());
  rendered = ui->Fonts().Render(text, style);
  while (rendered && !FitsIn(*rendered, rect, scale) && size > smallest) {
    // With size 48 and the default minimum of 36, the tries are 48, 45.12, 42.41, 39.87, 37.48 and
    // 36. The clamp makes the last step land exactly on the minimum, which ends the loop.
    size = std::max(smallest, size * 0.94f);
    rendered = ui->Fonts().Render(text, StyleAt(size, rect, scale));
  }
  fittedSize = size;
  overflows = rendered && !FitsIn(*rendered, rect, scale);
  missing = rendered ? rendered->Missing : std::string();
  // Uses the rounded pixel size rather than the canvas scale: 45.12 at scale 1 is rendered at 45
  // pixels, giving about 0.997. Dividing pixels by this yields canvas units for the exact size.
  renderedScale = static_cast<float>(StyleAt(size, rect, scale).PixelSize) / size;
  renderedSize = rendered ? Vector2{(rendered->Width - 2.0f * rendered->Padding) / renderedScale,
                                    (rendered->Height - 2.0f * rendered->Padding) / renderedScale}
                          : Vector2{};
}

void Text::Draw(RenderBackend& backend, const UIPlacement& placement) {
  Refresh();
  if (text.empty() || fontSize <= 0.0f) return;
  const Rect& rect = placement.rect;
  Fit(placement);
  Color tint = GetColor();
  // Checked after Fit(), so a transparent text still has its fitted size and overflow up to date.
  if (!rendered || tint.a <= 0.0f) return;

  // Place the letters' block inside the rectangle, then draw the padded textures around it.
  Vector2 block = renderedSize;
  float x = rect.x;
  Font::Align line = LineAlignOf(alignment);
  if (line == Font::Align::Center) x = rect.x + (rect.width - block.x) * 0.5f;
  if (line == Font::Align::Right) x = rect.XMax() - block.x;
  int row = RowOf(alignment);
  // The y axis points up. In a rectangle from 0 to 100, a block 40 high starts at 60, 30 or 0 for
  // the top, middle and bottom rows.
  float y = row == 0 ? rect.YMax() - block.y : row == 1 ? rect.y + (rect.height - block.y) * 0.5f : rect.y;
  float pad = rendered->Padding / renderedScale;
  Rect quad{x - pad, y - pad, rendered->Width / renderedScale, rendered->Height / renderedScale};
  RectInt whole{0, 0, rendered->Width, rendered->Height};
  // Drawn before the fill so that the letters cover it.
  if (rendered->Outline && outlineColor.a > 0.0f) {
    DrawQuad(backend, placement, rendered->Outline.get(), whole, quad, outlineColor.WithAlpha(outlineColor.a * tint.a));
  }
  DrawQuad(backend, placement, rendered->Fill.get(), whole, quad, tint);
}

}  // namespace engine
