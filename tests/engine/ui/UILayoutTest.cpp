/*
 * Checks where interface rects end up on screen, from the canvas's scale for a given screen size
 * down to nested, scaled and re-parented rects. Two tables hold most cases: one pairs a screen and
 * match mode with the expected scale and canvas size, the other pairs anchors, pivot, position and
 * size with the expected screen rect. Layout values are in canvas units and world bounds in screen
 * pixels, so expected numbers have to pass through the canvas scale. The tests read the layout
 * back straight after changing it, without stepping a frame. One more test covers the role bits
 * that objects gather from their components.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// The match value matters only in the MatchWidthOrHeight rows; the others carry 0.5 as a filler.
// The canvas size is the screen size divided by the scale, as in 1536 / (2048 / 1920) = 1440.
struct ScaleCase {
  const char* name;
  int width;
  int height;
  Canvas::ScreenMatchMode mode;
  float match;
  float scale;
  Vector2 canvasSize;
};

// Has no shared engine, because each case needs one with its own screen size and builds it in the
// test body.
class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// The interface walk reads each object's roles instead of casting its components every frame.
TEST(InterfaceRolesTest, AnObjectKnowsTheInterfaceRolesOfItsComponentsFromWhenTheyWereAdded) {
  Engine engine;
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  GameObject* panel = GameObject::Create("Panel", root);
  panel->AddComponent<RectTransform>();
  auto& scroll = panel->AddComponent<ScrollRect>();
  GameObject* picture = GameObject::Create("Picture", panel);
  auto& image = picture->AddComponent<Image>();
  // A child of the picture with no components of its own: roles belong to the object and aren't
  // inherited from its parent.
  GameObject* plain = GameObject::Create("Plain", picture);
  EXPECT_EQ(root->InterfaceRoles(), static_cast<std::uint8_t>(InterfaceRole::Canvas));
  EXPECT_EQ(panel->InterfaceRoles(),
            static_cast<std::uint8_t>(InterfaceRole::Layout) | static_cast<std::uint8_t>(InterfaceRole::Scroll));
  EXPECT_EQ(scroll.GetInterfaceRole(), InterfaceRole::Scroll);
  EXPECT_EQ(image.GetInterfaceRole(), InterfaceRole::Graphic) << "every graphic, whatever its class";
  // Tests a single bit, leaving open which other roles the object has.
  EXPECT_NE(picture->InterfaceRoles() & static_cast<std::uint8_t>(InterfaceRole::Graphic), 0);
  EXPECT_EQ(plain->InterfaceRoles(), 0);
}

TEST_P(CanvasScaleTest, ScalesTheReferenceResolutionToTheScreen) {
  const ScaleCase& c = GetParam();
  Engine engine{EngineSettings{c.width, c.height, 160.0f}};
  Canvas& canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  canvas.MatchMode = c.mode;
  canvas.MatchWidthOrHeight = c.match;
  EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
  // The tolerance is wide because the blended row lists its canvas size rounded to a tenth.
  EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 0.5f);
  EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 0.5f);
  // Screen pixels and canvas units convert both ways.
  Vector2 back = canvas.CanvasToScreen(canvas.ScreenToCanvas({123.0f, 456.0f}));
  EXPECT_NEAR(back.x, 123.0f, 1e-3f);
  EXPECT_NEAR(back.y, 456.0f, 1e-3f);
}

using Mode = Canvas::ScreenMatchMode;
// On the tablet the width ratio is 1536 / 1080 = 1.422 and the height ratio 2048 / 1920 = 1.067.
// Expand takes the smaller, so the whole reference area fits, and Shrink the larger. A match of 0
// takes the width's, 1 the height's, and 0.5 their geometric mean, about 1.232. The names become
// part of the test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(
        ScaleCase{"Reference", 1080, 1920, Mode::Expand, 0.5f, 1.0f, {1080, 1920}},
        ScaleCase{"HalfSize", 540, 960, Mode::Expand, 0.5f, 0.5f, {1080, 1920}},
        ScaleCase{"HalfSizeBlend", 540, 960, Mode::MatchWidthOrHeight, 0.5f, 0.5f, {1080, 1920}},
        // 3:4 tablet: the reference height fits, the canvas grows sideways.
        ScaleCase{"TabletExpand", 1536, 2048, Mode::Expand, 0.5f, 2048.0f / 1920.0f, {1440, 1920}},
        ScaleCase{"TabletMatchWidth", 1536, 2048, Mode::MatchWidthOrHeight, 0.0f, 1536.0f / 1080.0f, {1080, 1440}},
        ScaleCase{"TabletMatchHeight", 1536, 2048, Mode::MatchWidthOrHeight, 1.0f, 2048.0f / 1920.0f, {1440, 1920}},
        ScaleCase{"TabletBlend",
                  1536,
                  2048,
                  Mode::MatchWidthOrHeight,
                  0.5f,
                  std::sqrt((1536.0f / 1080.0f) * (2048.0f / 1920.0f)),
                  {1247.1f, 1662.8f}},
        ScaleCase{"TabletShrink", 1536, 2048, Mode::Shrink, 0.5f, 1536.0f / 1080.0f, {1080, 1440}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Layout on a 540 x 960 screen: canvas 1080 x 1920 units at half scale.
class RectLayoutTest : public ::testing::Test {
protected:
  RectTransform& Make(const char* name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
  }

  // Comes first, since the canvas object below needs a running engine, and sets the half scale
  // that the expected numbers rely on: 540 / 1080 = 0.5.
  Engine engine{EngineSettings{540, 960, 160.0f}};
  GameObject* root = GameObject::Create("Canvas");
  Canvas& canvas = root->AddComponent<Canvas>();
};

// Positions and sizes are canvas units, so they are twice as large as the pixels they come to in
// the expected bounds.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect worldBounds;  // screen pixels
};

class RectCornersTest : public RectLayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectCornersTest, CornersAreScreenPixelsOfTheAnchoredRect) {
  const LayoutCase& c = GetParam();
  RectTransform& rt = Make("element", root);
  rt.SetAnchors(c.anchorMin, c.anchorMax);
  rt.SetPivot(c.pivot);
  rt.SetSizeDelta(c.sizeDelta);
  rt.SetAnchoredPosition(c.anchoredPosition);
  RectTransform::Corners corners = rt.GetWorldCorners();
  const Rect& w = c.worldBounds;
  auto expectAt = [](Vector3 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
  };
  expectAt(corners[RectTransform::BottomLeft], w.x, w.y);
  expectAt(corners[RectTransform::TopLeft], w.x, w.YMax());
  expectAt(corners[RectTransform::TopRight], w.XMax(), w.YMax());
  expectAt(corners[RectTransform::BottomRight], w.XMax(), w.y);
  EXPECT_TRUE(rt.Contains(w.Center()));
  // One pixel beyond the right edge but within the rect's height, so only the horizontal check can
  // reject it.
  EXPECT_FALSE(rt.Contains({w.XMax() + 1.0f, w.y + 1.0f}));
}

// TopRightCorner: the canvas corner (1080, 1920) moved by (-20, -40) is (1060, 1880). Taking off
// 200 by 100 leaves the bottom-left at (860, 1780), which halves to (430, 890). With stretched
// anchors the size is added to the parent's: TopBarStretched is 1080 - 40 = 1040 units wide, or
// 520 pixels. PivotOffCentre puts a quarter of its 400 units left of x 540, so it starts at 440,
// or 220 pixels.
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, RectCornersTest,
    ::testing::Values(
        LayoutCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        LayoutCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {20, 40}, {200, 100}, {10, 20, 100, 50}},
        LayoutCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {200, 100}, {430, 890, 100, 50}},
        LayoutCase{"TopBarStretched", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 160}, {10, 875, 520, 80}},
        LayoutCase{"FullStretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        LayoutCase{"PivotOffCentre", {0.5f, 0}, {0.5f, 0}, {0.25f, 0}, {0, 100}, {400, 200}, {220, 50, 200, 100}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(RectLayoutTest, NestedRectsFollowTheirParentAndItsScale) {
  RectTransform& panel = Make("panel", root);
  panel.Place({0.5f, 0.5f}, {0, 0}, {600, 400});
  RectTransform& child = Make("child", &panel.Owner());
  child.Place({1, 1}, {0, 0}, {100, 100}, {1, 1});  // in the panel's top-right corner
  Rect b = child.WorldBounds();
  // The panel is centred at pixel (270, 480) and its 600 by 400 units are 300 by 200 pixels, so
  // its top-right corner is 150 and 100 away.
  EXPECT_NEAR(b.XMax(), 270.0f + 150.0f, 1e-3f);
  EXPECT_NEAR(b.YMax(), 480.0f + 100.0f, 1e-3f);

  // The panel scaling in from zero: nothing to hit while collapsed, half size at 0.5.
  panel.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
  // At full size the child covers (370, 530) to (420, 580), so this point misses only because the
  // panel is collapsed.
  EXPECT_FALSE(child.Contains({410.0f, 570.0f}));
  EXPECT_FALSE(panel.Contains({270.0f, 480.0f}));
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  b = child.WorldBounds();
  EXPECT_NEAR(b.XMax(), 270.0f + 75.0f, 1e-3f);
  // 100 units are 50 pixels on this canvas, and the panel's scale halves them again.
  EXPECT_NEAR(b.width, 25.0f, 1e-3f);

  // A parent that grows keeps the child on its anchor.
  panel.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  panel.SetSizeDelta({800, 400});
  EXPECT_NEAR(child.WorldBounds().XMax(), 270.0f + 200.0f, 1e-3f);
}

TEST_F(RectLayoutTest, MovesThroughTheTransformAreTakenIntoTheLayout) {
  RectTransform& rt = Make("moved", root);
  rt.Place({0, 0}, {100, 100}, {50, 50});
  Transform& t = rt.GetTransform();
  // What a tween does: move the Transform in world space (screen pixels).
  t.SetPosition(t.Position() + Vector3{10.0f, 20.0f, 0.0f});
  Vector2 anchored = rt.AnchoredPosition();
  // The move is in pixels and the layout in canvas units, so at half scale 10 and 20 pixels add 20
  // and 40 to the 100 it started from.
  EXPECT_NEAR(anchored.x, 120.0f, 1e-3f);
  EXPECT_NEAR(anchored.y, 140.0f, 1e-3f);

  // Re-parenting without keeping the world position keeps the anchored layout.
  RectTransform& other = Make("other", root);
  other.Place({1, 1}, {0, 0}, {400, 400}, {1, 1});
  // The other rect's bottom-left corner is at pixel (340, 760). The anchored (120, 140) adds 60
  // and 70 pixels to it, which shows that the move above was stored in the layout and not only in
  // the Transform.
  rt.Owner().SetParent(&other.Owner(), false);
  Rect b = rt.WorldBounds();
  EXPECT_NEAR(b.Center().x, 540.0f - 200.0f + 60.0f, 1e-3f);
  EXPECT_NEAR(b.Center().y, 960.0f - 200.0f + 70.0f, 1e-3f);
}

TEST_F(RectLayoutTest, RootRectFollowsAScreenResize) {
  RectTransform& corner = Make("corner", root);
  corner.Place({1, 1}, {0, 0}, {100, 100}, {1, 1});
  // The canvas scale goes from 0.5 to 1, so the corner moves to the new screen edge and its 100
  // units grow from 50 pixels to 100.
  engine.SetScreenSize(1080, 1920);
  Rect b = corner.WorldBounds();
  EXPECT_NEAR(b.XMax(), 1080.0f, 1e-3f);
  EXPECT_NEAR(b.YMax(), 1920.0f, 1e-3f);
  EXPECT_NEAR(b.width, 100.0f, 1e-3f);
}

}  // namespace
