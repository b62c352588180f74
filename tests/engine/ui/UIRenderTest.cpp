/*
 * Renders small interfaces off screen and checks them by reading pixels and counting redraws. The
 * fixture sets up an engine, a UI system and a canvas for each test; the test hangs rects with
 * images or text below the canvas, sets their state and calls Step before it reads pixels or
 * counters. Covered are partial fills, redrawing on change, clipping, reuse of rendered text and
 * blending. The missing-font test needs no screen and works on a bare Font and a log sink.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OffscreenEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

constexpr int kWidth = 270;  // a quarter of the reference: the canvas scale is 0.25
constexpr int kHeight = 480;

// The margins admit slightly blended reds. White fails on green and blue, black fails on red, and
// red at half alpha over black, about 128, does not count either.
bool IsRed(Rgba8 p) { return p.r > 200 && p.g < 60 && p.b < 60; }

class UIRenderTest : public ::testing::Test {
protected:
  UIRenderTest() { offscreen.MainCamera().SetBackgroundColor(Color::Black()); }

  RectTransform& MakeRect(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
  }
  // The red tint turns a white sprite and a plain rect without a sprite into the same red, so one
  // pixel check serves both. An image made later lies over the earlier ones.
  Image& FullScreenImage(SpritePtr sprite) {
    RectTransform& rt = MakeRect("image", canvasObject);
    rt.Stretch();
    return rt.Owner().AddComponent<Image>(std::move(sprite), Color{1, 0, 0, 1});
  }
  static SpritePtr WhiteSprite() {
    auto texture = std::make_shared<Texture>(64, 64);
    texture->Fill(Rgba8{255, 255, 255, 255});
    return Sprite::FromTexture(texture);
  }
  int RedInRow(int y) {
    int n = 0;
    for (int x = 0; x < kWidth; ++x) n += IsRed(offscreen.PixelAt(x, y)) ? 1 : 0;
    return n;
  }
  int RedInColumn(int x) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y) n += IsRed(offscreen.PixelAt(x, y)) ? 1 : 0;
    return n;
  }

  // Members are initialised in this order: ui is taken from the engine inside offscreen, and
  // canvas is added to canvasObject, so neither pair may be swapped.
  OffscreenEngine offscreen{kWidth, kHeight};
  UISystem& ui = offscreen.GetEngine().AddSystem<UISystem>();
  GameObject* canvasObject = GameObject::Create("Canvas");
  Canvas& canvas = canvasObject->AddComponent<Canvas>();
};

// Pixels are screen positions with y counted from the bottom: a fill from the bottom expects red
// at y 100 and none at y 380.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  Image::FillOrigin origin;
  bool withSprite;
  Vector2 filledPixel;
  Vector2 emptyPixel;
  bool alongRows;  // count the covered share along a row (else along a column)
};

class UIFillTest : public UIRenderTest, public ::testing::WithParamInterface<FillCase> {};

// The two pixels show which half is filled, and the count along a line shows how much of it is.
TEST_P(UIFillTest, HalfFillCoversHalfTheRect) {
  const FillCase& c = GetParam();
  Image& image = FullScreenImage(c.withSprite ? WhiteSprite() : nullptr);
  image.ImageType = Image::Type::Filled;
  image.Method = c.method;
  image.Origin = c.origin;
  image.SetFillAmount(0.5f);
  offscreen.Step();
  EXPECT_TRUE(IsRed(offscreen.PixelAt(static_cast<int>(c.filledPixel.x), static_cast<int>(c.filledPixel.y))));
  EXPECT_FALSE(IsRed(offscreen.PixelAt(static_cast<int>(c.emptyPixel.x), static_cast<int>(c.emptyPixel.y))));
  // The counted line has to cross the edge of the fill. Row 160 should hold 270 / 2 = 135 red
  // pixels, so 132 to 138 pass; column 90 should hold 240, so 237 to 243 pass.
  if (c.alongRows) {
    EXPECT_NEAR(RedInRow(kHeight / 3), kWidth / 2, 3);
  } else {
    EXPECT_NEAR(RedInColumn(kWidth / 3), kHeight / 2, 3);
  }
}

using M = Image::FillMethod;
using O = Image::FillOrigin;
// The last argument names each case after its first field, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Methods, UIFillTest,
    ::testing::Values(FillCase{"HorizontalLeft", M::Horizontal, O::Left, true, {60, 240}, {210, 240}, true},
                      FillCase{"HorizontalRightSolid", M::Horizontal, O::Right, false, {210, 240}, {60, 240}, true},
                      FillCase{"VerticalBottom", M::Vertical, O::Bottom, true, {135, 100}, {135, 380}, false},
                      FillCase{"VerticalTopSolid", M::Vertical, O::Top, false, {135, 380}, {135, 100}, false},
                      // Clockwise from the bottom, half a turn covers the left half.
                      FillCase{"RadialFromBottom", M::Radial360, O::Bottom, true, {60, 240}, {210, 240}, true}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(UIRenderTest, StillInterfaceIsNotRedrawnUntilSomethingVisibleChanges) {
  Image& image = FullScreenImage(nullptr);
  image.ImageType = Image::Type::Filled;
  offscreen.Step();
  offscreen.Step();
  // The baseline is read after two steps, so that drawing the new image for the first time is not
  // counted as a redraw of a still screen.
  std::int64_t drawn = offscreen.Render().FramesDrawn();
  offscreen.Step();
  offscreen.Step();
  EXPECT_EQ(offscreen.Render().FramesDrawn(), drawn);
  image.SetFillAmount(0.5f);
  offscreen.Step();
  EXPECT_EQ(offscreen.Render().FramesDrawn(), drawn + 1);
  // Hiding an object must cost one more frame as well, or its last picture would stay on the
  // screen.
  image.Owner().SetActive(false);
  offscreen.Step();
  EXPECT_EQ(offscreen.Render().FramesDrawn(), drawn + 2);
  EXPECT_FALSE(IsRed(offscreen.PixelAt(10, 10)));
}

TEST_F(UIRenderTest, ContentOutsideAScrollViewportIsClipped) {
  RectTransform& view = MakeRect("viewport", canvasObject);
  view.Place({0, 0}, {0, 400}, {1080, 800}, {0, 0});  // screen y 100 to 300
  ScrollRect& scroll = view.Owner().AddComponent<ScrollRect>();
  RectTransform& content = MakeRect("content", &view.Owner());
  // Negative insets push the edges outwards: the content spans canvas y 0 to 1600, which is screen
  // y 0 to 400. The pixels at 320 and 80 therefore lie on the content but outside the viewport,
  // and only clipping can keep them from being red.
  content.Stretch(0, -400, 0, -400);  // taller than the viewport on both ends
  content.Owner().AddComponent<Image>(nullptr, Color{1, 0, 0, 1});
  scroll.Content = &content;
  offscreen.Step();
  EXPECT_TRUE(IsRed(offscreen.PixelAt(135, 200)));
  EXPECT_FALSE(IsRed(offscreen.PixelAt(135, 320)));
  EXPECT_FALSE(IsRed(offscreen.PixelAt(135, 80)));
}

TEST_F(UIRenderTest, TextRendersOnceAndOnlyAgainWhenItChanges) {
  ASSERT_TRUE(ui.Fonts().Available()) << "DejaVu Sans is needed (fonts-dejavu-core)";
  RectTransform& rt = MakeRect("score", canvasObject);
  rt.Place({0.5f, 0.5f}, {0, 0}, {1000, 300});
  Text& text = rt.Owner().AddComponent<Text>("Score 120", 160.0f, Color{1, 0, 0, 1});
  text.SetOutlineWidth(8.0f);
  offscreen.Step();
  offscreen.Step();
  const std::int64_t once = ui.Fonts().RenderCount();
  EXPECT_EQ(once, 1);
  // The rect is centred on the canvas, so row 240 runs through the middle of the letters.
  int red = RedInRow(kHeight / 2);
  EXPECT_GT(red, 10);  // letters across the middle of the screen
  EXPECT_LT(red, kWidth);

  // Tints, fades and a second text with the same string reuse the texture.
  text.SetColor(Color{1, 0, 0, 0.5f});
  text.SetOutlineColor(Color::White());
  RectTransform& copy = MakeRect("copy", canvasObject);
  // The offset of 500 units is 125 pixels, more than the 75 pixel height of either rect, so the
  // texts do not overlap. String, size and outline width match the first text; only the colours
  // differ, and they must not cause a new render.
  copy.Place({0.5f, 0.5f}, {0, -500}, {1000, 300});
  copy.Owner().AddComponent<Text>("Score 120", 160.0f).SetOutlineWidth(8.0f);
  offscreen.Step();
  offscreen.Step();
  EXPECT_EQ(ui.Fonts().RenderCount(), once);

  // A new string renders once; going back to the old one does not render again.
  text.SetText("Score 140");
  offscreen.Step();
  offscreen.Step();
  EXPECT_EQ(ui.Fonts().RenderCount(), once + 1);
  // The copy still shows "Score 120" at this point, so the reuse is tested while another text
  // holds that string.
  text.SetText("Score 120");
  offscreen.Step();
  EXPECT_EQ(ui.Fonts().RenderCount(), once + 1);
}

TEST(UIFontTest, MissingFontIsReportedOnceAndRendersNothing) {
  // The sink comes before the font, so an error logged as early as the font's constructor is
  // counted too.
  CaptureSink log;
  Font font({"/nonexistent/fonts"});
  // Two different strings are used so that a result remembered per string could not explain the
  // single error.
  EXPECT_EQ(font.Render("Level 1", {}), nullptr);
  EXPECT_EQ(font.Render("Level 2", {}), nullptr);
  EXPECT_FALSE(font.Available());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DejaVuSans.ttf"));
}

}  // namespace

TEST_F(UIRenderTest, APlainTranslucentRectDarkensWhatIsBelowByItsAlpha) {
  FullScreenImage(nullptr).SetColor(Color{1, 1, 1, 1});
  Image& shade = FullScreenImage(nullptr);
  shade.SetColor(Color{0, 0, 0, 0.859375f});
  offscreen.Step();
  Rgba8 p = offscreen.PixelAt(100, 100);
  // White at 255 keeps 1 - 0.859375 = 0.140625 of its value, about 35.9, so red values from 33 to
  // 38 pass.
  EXPECT_NEAR(p.r, 255 * (1.0 - 0.859375), 3);
}
