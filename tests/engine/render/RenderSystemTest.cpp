#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OffscreenEngine.h"

namespace engine {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

// An opaque sprite of w x h pixels; at 10 pixels per unit on a 100 x 100 screen of
// half-height 5, one world unit is ten screen pixels.
SpritePtr Solid(Rgba8 colour, int w = 20, int h = 20, Vector2 pivot = {0.5f, 0.5f}) {
  auto texture = std::make_shared<Texture>(w, h);
  texture->Fill(colour);
  return Sprite::FromTexture(texture, pivot, 10.0f);
}

SpriteRenderer& Place(SpritePtr sprite, Vector2 at, int order = 0) {
  GameObject* o = GameObject::Create("sprite");
  o->GetTransform().SetPosition(at);
  return o->AddComponent<SpriteRenderer>(std::move(sprite), order);
}

Rgba8 Background(OffscreenEngine& rig) { return Rgba8::From(rig.MainCamera().BackgroundColor()); }

TEST(RenderBoundsTest, FollowTransformAndPivot) {
  OffscreenEngine rig(100, 100, 5.0f, false);
  struct Case {
    Vector2 pivot;
    Vector3 scale;
    float rotation;
    bool flipX;
    Rect expected;
  };
  // A 20 x 10 pixel sprite at 10 pixels per unit is 2 x 1 units, placed at (3, 4).
  const Case cases[] = {
      {{0.5f, 0.5f}, {1, 1, 1}, 0, false, {2, 3.5f, 2, 1}},  {{0.0f, 0.0f}, {1, 1, 1}, 0, false, {3, 4, 2, 1}},
      {{0.0f, 0.0f}, {2, 3, 1}, 0, false, {3, 4, 4, 3}},     {{0.0f, 0.0f}, {-1, 1, 1}, 0, false, {1, 4, 2, 1}},
      {{0.0f, 0.0f}, {1, 1, 1}, 0, true, {1, 4, 2, 1}},      {{0.5f, 0.5f}, {1, 1, 1}, 90, false, {2.5f, 3, 1, 2}},
      {{0.0f, 0.5f}, {1, 1, 1}, 90, false, {2.5f, 4, 1, 2}},
  };
  for (const Case& c : cases) {
    auto texture = std::make_shared<Texture>(20, 10);
    SpriteRenderer& r = Place(std::make_shared<Sprite>(texture, RectInt{0, 0, 20, 10}, c.pivot, 10.0f), {3, 4});
    r.GetTransform().SetLocalScale(c.scale);
    r.GetTransform().SetRotation(c.rotation);
    r.SetFlipX(c.flipX);
    const Rect b = r.Bounds();
    EXPECT_NEAR(b.x, c.expected.x, 1e-4f) << c.rotation << " " << c.scale.x;
    EXPECT_NEAR(b.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(b.width, c.expected.width, 1e-4f);
    EXPECT_NEAR(b.height, c.expected.height, 1e-4f);
  }
  // Parents scale and move their children.
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform().SetPosition({10, 0});
  parent->GetTransform().SetLocalScale({2, 2, 1});
  SpriteRenderer& child = Place(Solid(kRed, 10, 10), {0, 0});
  child.Owner().SetParent(parent, false);
  EXPECT_EQ(child.Bounds(), (Rect{9, -1, 2, 2}));
}

TEST(RenderSortingTest, HigherOrderCoversAndTiesGoByCreation) {
  struct Case {
    int firstOrder;
    int secondOrder;
    Rgba8 expected;  // the first is red, the second blue
  };
  const Case cases[] = {{1, 0, kRed}, {0, 1, kBlue}, {3, 3, kBlue}, {-5, -7, kRed}};
  for (const Case& c : cases) {
    OffscreenEngine rig(100, 100);
    Place(Solid(kRed), {0, 0}, c.firstOrder);
    Place(Solid(kBlue), {0.5f, 0}, c.secondOrder);
    rig.Step();
    EXPECT_EQ(rig.PixelAtWorld({0.2f, 0}), c.expected) << c.firstOrder << " vs " << c.secondOrder;
    // Where they do not overlap each shows itself, and the background is elsewhere.
    EXPECT_EQ(rig.PixelAtWorld({-0.8f, 0}), kRed);
    EXPECT_EQ(rig.PixelAtWorld({1.3f, 0}), kBlue);
    EXPECT_EQ(rig.PixelAtWorld({-3, 3}), Background(rig));
  }
}

TEST(RenderPlacementTest, DrawsAtWorldRotationScaleAndFlip) {
  struct Case {
    float rotation;
    Vector3 scale;
    bool flipX;
    Vector2 covered;
    Vector2 empty;
  };
  // A 2 x 1 unit bar with its pivot at its left end, placed at the origin.
  const Case cases[] = {
      {0, {1, 1, 1}, false, {1.5f, 0}, {-1.5f, 0}},
      {90, {1, 1, 1}, false, {0, 1.5f}, {1.5f, 0}},  // counter-clockwise: points up
      {-90, {1, 1, 1}, false, {0, -1.5f}, {0, 1.5f}},
      {0, {2, 1, 1}, false, {3.5f, 0}, {-0.5f, 0}},
      {0, {1, 1, 1}, true, {-1.5f, 0}, {1.5f, 0}},
      {0, {-1, 1, 1}, false, {-1.5f, 0}, {1.5f, 0}},
  };
  for (const Case& c : cases) {
    OffscreenEngine rig(100, 100);
    SpriteRenderer& bar = Place(Solid(kGreen, 20, 10, {0.0f, 0.5f}), {0, 0});
    bar.GetTransform().SetRotation(c.rotation);
    bar.GetTransform().SetLocalScale(c.scale);
    bar.SetFlipX(c.flipX);
    rig.Step();
    EXPECT_EQ(rig.PixelAtWorld(c.covered), kGreen) << c.rotation << " " << c.scale.x << " " << c.flipX;
    EXPECT_EQ(rig.PixelAtWorld(c.empty), Background(rig)) << c.rotation << " " << c.scale.x << " " << c.flipX;
  }
}

TEST(RenderColourTest, ModulatesWithColourAndAlpha) {
  OffscreenEngine rig(100, 100);
  rig.MainCamera().SetBackgroundColor(Color::Black());
  Place(Solid(kWhite), {-2, 0}).SetColor({1, 0, 0, 1});
  Place(Solid(kWhite), {2, 0}).SetColor({0, 0, 1, 0.5f});
  rig.Step();
  EXPECT_EQ(rig.PixelAtWorld({-2, 0}), kRed);
  const Rgba8 half = rig.PixelAtWorld({2, 0});
  EXPECT_EQ(half.r, 0);
  EXPECT_NEAR(half.b, 128, 2);
}

TEST(RenderScreenshotTest, WritesWhatWasDrawnAsPng) {
  const auto path =
      std::filesystem::path(::testing::TempDir()) / ("render_screenshot-" + std::to_string(::getpid()) + ".png");
  for (bool drawPixels : {true, false}) {
    std::filesystem::remove(path);
    OffscreenEngine rig(100, 80, 4.0f, drawPixels);
    rig.MainCamera().SetBackgroundColor(Color::FromRgba8(10, 20, 30));
    Place(Solid(kGreen), {-2, 1});  // 2 x 2 units around (-2, 1)
    rig.Step();
    ASSERT_TRUE(rig.Render().Screenshot(path.string()));

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 100);
    EXPECT_EQ(image->h, 80);
    // Image rows run from the top; screen y from the bottom.
    auto at = [&](Vector2 world) {
      const Vector3 s = rig.MainCamera().WorldToScreenPoint(world);
      const int x = static_cast<int>(s.x);
      const int y = image->h - 1 - static_cast<int>(s.y);
      const auto* p = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch + x * 4;
      return Rgba8{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at({-2, 1}), kGreen) << "null backend: " << !drawPixels;
    EXPECT_EQ(at({2, -1}), (Rgba8{10, 20, 30, 255}));
    EXPECT_EQ(at({-2, -1}), (Rgba8{10, 20, 30, 255}));
    SDL_FreeSurface(image);
  }
}

TEST(RenderScreenshotTest, ReportsAnUnwritablePath) {
  OffscreenEngine rig(20, 20);
  rig.Step();
  EXPECT_FALSE(rig.Render().Screenshot("/nonexistent-dir/shot.png"));
}

class VisibilityProbe : public Component {
public:
  void OnBecameVisible() override { ++shown; }
  void OnBecameInvisible() override { ++hidden; }
  int shown = 0;
  int hidden = 0;
};

TEST(RenderVisibilityTest, EventsFollowTheCameraViewOnEveryBackend) {
  for (bool drawPixels : {true, false}) {
    OffscreenEngine rig(100, 100, 5.0f, drawPixels);
    SpriteRenderer& r = Place(Solid(kRed), {0, 0});
    auto& probe = r.Owner().AddComponent<VisibilityProbe>();
    rig.Step();
    EXPECT_EQ(probe.shown, 1);
    EXPECT_TRUE(r.IsVisible());
    // Partly inside still counts as visible.
    r.GetTransform().SetPosition({5.5f, 0});
    rig.Step();
    EXPECT_EQ(probe.hidden, 0);
    r.GetTransform().SetPosition({7, 0});
    rig.Step();
    rig.Step();
    EXPECT_EQ(probe.hidden, 1);
    EXPECT_FALSE(r.IsVisible());
    r.GetTransform().SetPosition({0, -2});
    rig.Step();
    EXPECT_EQ(probe.shown, 2);
    // The camera moving away hides it as well.
    rig.MainCamera().GetTransform().SetPosition({0, 20, -10});
    rig.Step();
    EXPECT_EQ(probe.hidden, 2);
    rig.MainCamera().GetTransform().SetPosition({0, 0, -10});
    rig.Step();
    EXPECT_EQ(probe.shown, 3);
    // A disabled renderer is not visible; enabling it again reports it.
    r.SetEnabled(false);
    rig.Step();
    EXPECT_EQ(probe.hidden, 3);
    r.SetEnabled(true);
    rig.Step();
    EXPECT_EQ(probe.shown, 4) << "null backend: " << !drawPixels;
  }
}

class FlagOverlay : public RenderOverlay {
public:
  void Draw(RenderBackend& backend) override { backend.FillRect({0, 0, width, 10}, Color::White()); }
  bool IsDirty() const override { return dirty; }
  float width = 10;
  bool dirty = false;
};

TEST(RenderRedrawTest, StillFramesAreNotDrawnAgain) {
  OffscreenEngine rig(100, 100);
  SpriteRenderer& r = Place(Solid(kRed), {0, 0});
  FlagOverlay overlay;
  rig.Render().AddOverlay(&overlay);
  rig.Step();
  const std::int64_t first = rig.Render().FramesDrawn();
  EXPECT_EQ(first, 1);
  for (int i = 0; i < 5; ++i) rig.Step();
  EXPECT_EQ(rig.Render().FramesDrawn(), first);
  EXPECT_EQ(rig.Render().FramesRendered(), 6);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  auto texture = r.GetSprite()->GetTexture();
  const Change changes[] = {
      {"move",
       [&] {
         r.GetTransform().SetPosition({0.25f, 0});
       }},
      {"colour",
       [&] {
         r.SetColor({1, 1, 1, 0.5f});
       }},
      {"pixels", [&] { texture->SetPixel(0, 0, kBlue); }},
      {"camera", [&] { rig.MainCamera().SetBackgroundColor(Color::White()); }},
      {"overlay commands", [&] { overlay.width = 20; }},
      {"overlay dirty", [&] { overlay.dirty = true; }},
      {"invalidated",
       [&] {
         overlay.dirty = false;
         rig.Render().Invalidate();
       }},
  };
  std::int64_t drawn = rig.Render().FramesDrawn();
  for (const Change& c : changes) {
    c.apply();
    rig.Step();
    EXPECT_EQ(rig.Render().FramesDrawn(), drawn + 1) << c.what;
    // The frame after is still, unless an overlay keeps asking for redraws.
    rig.Step();
    EXPECT_EQ(rig.Render().FramesDrawn(), drawn + (overlay.dirty ? 2 : 1)) << "after " << c.what;
    drawn = rig.Render().FramesDrawn();
  }
  // A sorting order change alone with one sprite leaves the same commands.
  r.SetSortingOrder(9);
  rig.Step();
  EXPECT_EQ(rig.Render().FramesDrawn(), drawn);
}

// The software target keeps its pixels, so changed frames repaint only where they changed;
// the result must be what a full repaint of the same frame gives.
TEST(RenderRedrawTest, PartialRepaintsMatchAFullRepaint) {
  OffscreenEngine rig(100, 100);
  ASSERT_NE(rig.Backend(), nullptr);
  SpriteRenderer& back = Place(Solid(kRed, 60, 60), {0, 0}, 0);
  SpriteRenderer& mover = Place(Solid(kBlue), {1, 1}, 1);
  SpriteRenderer& turner = Place(Solid(kGreen, 20, 10), {-3, -3}, 2);
  SpriteRenderer& fader = Place(Solid(kWhite), {3, 3}, 3);
  FlagOverlay overlay;
  rig.Render().AddOverlay(&overlay);
  rig.Step();
  auto pixels = fader.GetSprite()->GetTexture();

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  SpriteRenderer* added = nullptr;
  const Change changes[] = {
      {"move",
       [&] {
         mover.GetTransform().SetPosition({2.3f, -1.4f});
       }},
      {"rotate", [&] { turner.GetTransform().SetRotation(37); }},
      {"fade",
       [&] {
         fader.SetColor({1, 1, 0, 0.4f});
       }},
      {"flip and grow",
       [&] {
         mover.SetFlipX(true);
         mover.GetTransform().SetLocalScale({1.5f, 0.7f, 1});
       }},
      {"pixels", [&] { pixels->SetPixel(3, 3, kBlue); }},
      {"hide", [&] { back.Owner().SetActive(false); }},
      {"add",
       [&] {
         added = &Place(Solid(kBlue, 10, 30), {-1, 2}, 1);
       }},
      {"remove", [&] { GameObject::Destroy(&added->Owner()); }},
      {"overlay", [&] { overlay.width = 70; }},
      {"move back",
       [&] {
         mover.GetTransform().SetPosition({1, 1});
         back.Owner().SetActive(true);
       }},
  };
  for (const Change& c : changes) {
    c.apply();
    rig.Step();
    rig.Step();  // a second frame, so that resized copies are in use too
    OffscreenBackend full(100, 100);
    full.ExecuteList(rig.Backend()->LastDrawn(), rig.Backend()->LastClearColor());
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        const Rgba8 a = rig.PixelAt(x, y);
        const Rgba8 b = full.ReadPixel(x, y);
        differing += std::abs(a.r - b.r) > 8 || std::abs(a.g - b.g) > 8 || std::abs(a.b - b.b) > 8;
      }
    }
    EXPECT_EQ(differing, 0) << c.what;
  }

  // Pixels away from a change are left alone: a mark made behind the renderer's back survives.
  SDL_Surface* surface = rig.Backend()->Surface();
  auto* corner = static_cast<std::uint8_t*>(surface->pixels) + 2 * surface->pitch + 2 * 4;  // (2, 97) from the bottom
  corner[0] = 1;
  corner[1] = 2;
  corner[2] = 3;
  mover.GetTransform().SetPosition({0, -2});
  rig.Step();
  EXPECT_EQ(rig.PixelAt(2, 97), (Rgba8{1, 2, 3, 255}));
  // A full repaint, as after a lost window, paints it over.
  rig.Render().Invalidate();
  rig.Step();
  EXPECT_EQ(rig.PixelAt(2, 97), Background(rig));
}

// A command that goes and another that changes far down the list repaint their own places
// only: the sprites drawn between them keep their pixels.
TEST(RenderRedrawTest, ChangesApartRepaintOnlyTheirOwnPlaces) {
  OffscreenEngine rig(100, 100);
  ASSERT_NE(rig.Backend(), nullptr);
  SpriteRenderer& first = Place(Solid(kRed), {-3, -3}, 0);
  Place(Solid(kBlue), {0, 2}, 1);
  SpriteRenderer& last = Place(Solid(kGreen), {3, -3}, 2);
  rig.Step();
  SDL_Surface* surface = rig.Backend()->Surface();
  auto* middle =
      static_cast<std::uint8_t*>(surface->pixels) + 29 * surface->pitch + 50 * 4;  // (50, 70) from the bottom
  middle[0] = 1;
  middle[1] = 2;
  middle[2] = 3;
  first.Owner().SetActive(false);
  last.SetColor({1, 1, 1, 0.5f});
  rig.Step();
  EXPECT_EQ(rig.PixelAt(50, 70), (Rgba8{1, 2, 3, 255}));
  EXPECT_EQ(rig.PixelAt(20, 20), Background(rig));
  EXPECT_NE(rig.PixelAt(80, 20), kGreen);
}

// Two long changes that only meet at a corner (an L) repaint as two regions, overlapping where
// they meet, not as the box around both: the pixels inside the L keep theirs, and the overlap
// comes out as a full repaint gives it.
TEST(RenderRedrawTest, ChangesThatOnlyMeetRepaintApart) {
  OffscreenEngine rig(400, 400);
  ASSERT_NE(rig.Backend(), nullptr);
  // 40 screen pixels a unit here: bars of 300 x 12 pixels along the top and down the left.
  SpriteRenderer& across = Place(Solid(kRed, 75, 3), {-0.75f, 4.2f}, 0);
  SpriteRenderer& down = Place(Solid(kBlue, 3, 75), {-4.2f, 0.45f}, 1);
  rig.Step();
  SDL_Surface* surface = rig.Backend()->Surface();
  auto* inside = static_cast<std::uint8_t*>(surface->pixels) + 199 * surface->pitch + 200 * 4;  // (200, 200)
  inside[0] = 1;
  inside[1] = 2;
  inside[2] = 3;
  across.GetTransform().SetPosition({-0.7f, 4.15f});
  down.GetTransform().SetPosition({-4.15f, 0.5f});
  rig.Step();
  EXPECT_EQ(rig.PixelAt(200, 200), (Rgba8{1, 2, 3, 255}));

  OffscreenBackend full(400, 400);
  full.ExecuteList(rig.Backend()->LastDrawn(), rig.Backend()->LastClearColor());
  const Rgba8 there = full.ReadPixel(200, 200);
  inside[0] = there.r;  // the mark undone, the rest must match as it stands
  inside[1] = there.g;
  inside[2] = there.b;
  int differing = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) differing += !(rig.PixelAt(x, y) == full.ReadPixel(x, y));
  }
  EXPECT_EQ(differing, 0);
}

TEST(RenderOverlayTest, OverlaysDrawAfterTheWorldInRegistrationOrder) {
  OffscreenEngine rig(100, 100);
  Place(Solid(kRed, 100, 100), {0, 0}, 1000);
  FlagOverlay under;
  under.width = 60;
  FlagOverlay over;
  rig.Render().AddOverlay(&under);
  rig.Render().AddOverlay(&over);
  rig.Step();
  EXPECT_EQ(rig.PixelAt(5, 5), kWhite);
  EXPECT_EQ(rig.PixelAt(40, 5), kWhite);
  EXPECT_EQ(rig.PixelAt(40, 50), kRed);
  // Removed overlays stop drawing.
  rig.Render().RemoveOverlay(&under);
  rig.Render().RemoveOverlay(&over);
  rig.Step();
  EXPECT_EQ(rig.PixelAt(5, 5), kRed);
}

TEST(RenderWindowTest, WindowBackendDrawsTheSameFrame) {
  std::unique_ptr<SdlWindowBackend> window;
  try {
    window = std::make_unique<SdlWindowBackend>(100, 100, false);
  } catch (const std::exception& ex) {
    GTEST_SKIP() << "no video: " << ex.what();
  }
  SdlWindowBackend* target = window.get();
  EXPECT_STREQ(SDL_GetWindowTitle(target->Window()), "Mirthbay");
  OffscreenEngine rig(100, 100, 5.0f, false);
  rig.Render().SetBackend(std::move(window));
  SpriteRenderer& sprite = Place(Solid(kRed), {2, 2});
  rig.Step();
  EXPECT_EQ(rig.Render().FramesDrawn(), 1);
  // A window's contents cannot be read after a present: the screenshot renders offscreen.
  const auto screen = rig.MainCamera().WorldToScreenPoint({2, 2});
  const auto path =
      std::filesystem::path(::testing::TempDir()) / ("render_window-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(rig.Render().Screenshot(path.string()));
  SDL_Surface* image = IMG_Load(path.string().c_str());
  ASSERT_NE(image, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(image);
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + (99 - static_cast<int>(screen.y)) * rgba->pitch +
                  static_cast<int>(screen.x) * 4;
  EXPECT_EQ((Rgba8{p[0], p[1], p[2], p[3]}), kRed);
  SDL_FreeSurface(rgba);
  rig.Step();
  EXPECT_EQ(rig.Render().FramesDrawn(), 2);  // the screenshot forced one; the still frame after it is skipped

  // A software window keeps its pixels, and a move repaints where the sprite was and is.
  SDL_Surface* shown = SDL_GetWindowSurface(target->Window());
  if (!target->UsesSizedCopies() || !shown) return;
  sprite.GetTransform().SetPosition({-2, -2});
  rig.Step();
  rig.Step();
  SDL_Surface* seen = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(seen, nullptr);
  const auto at = [&](Vector2 world) {
    const auto spot = rig.MainCamera().WorldToScreenPoint(world);
    const auto* q = static_cast<const std::uint8_t*>(seen->pixels) + (99 - static_cast<int>(spot.y)) * seen->pitch +
                    static_cast<int>(spot.x) * 4;
    return Rgba8{q[0], q[1], q[2], 255};
  };
  EXPECT_EQ(at({-2, -2}), kRed);
  EXPECT_EQ(at({2, 2}), Background(rig));
  SDL_FreeSurface(seen);
}

}  // namespace
}  // namespace engine
