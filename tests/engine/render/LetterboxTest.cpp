/*
 * Checks that the game keeps a portrait play area inside a window of another shape, first as plain
 * arithmetic on sizes and points, then through a real SDL window. The window tests build an engine
 * with a play aspect, then a backend, feed SDL events to the input system or step the engine, and
 * read back positions, pixels or presented regions. Drawing and input have to agree on one play
 * area, so many expected numbers come from the same case: a 900 x 700 window whose area is 393 x
 * 700 at x = 253. A last test sorts renderer names into software and hardware.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

TEST(LetterboxTest, FirstWindowIsTheLargestPortraitThatFitsTheDisplay) {
  struct Case {
    PixelSize usable;
    PixelSize window;
  };
  // Fractions of a pixel are dropped: 1080 * 9 / 16 = 607.5 gives 607, and 300 * 16 / 9 = 533.3
  // gives 533.
  const Case cases[] = {
      {{1366, 768}, {432, 768}},     // a laptop: the height decides
      {{1920, 1080}, {607, 1080}},   // full HD, never wider than 9:16
      {{1080, 2400}, {1080, 1920}},  // a tall phone: the width decides, capped at 1080 x 1920
      {{800, 600}, {337, 600}},     {{300, 2000}, {300, 533}},  // narrower than 9:16
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Letterbox::FitWindow(c.usable, {1080, 1920}), c.window) << c.usable.width << "x" << c.usable.height;
  }
}

TEST(LetterboxTest, PlayAreaIsCentredAndWindowPointsMapThroughIt) {
  // (output, expected play area)
  const std::pair<PixelSize, RectInt> cases[] = {
      {{900, 700}, {253, 0, 393, 700}},
      {{1600, 900}, {547, 0, 506, 900}},
      {{540, 960}, {0, 0, 540, 960}},
      {{540, 1200}, {0, 120, 540, 960}},  // taller than 9:16: bars above and below
  };
  for (const auto& [output, area] : cases) {
    EXPECT_EQ(Letterbox::PlayArea(output), area) << output.width << "x" << output.height;
  }
  EXPECT_EQ(Letterbox::PlayArea({900, 700}, 0.0f), (RectInt{0, 0, 900, 700})) << "no aspect: the whole output";
  // With a narrowest aspect (a phone's page), every output between the two is taken whole.
  const std::pair<PixelSize, RectInt> phones[] = {
      {{1082, 2402}, {0, 0, 1082, 2402}},  // 412 x 915 CSS pixels at ratio 2.625 (9:20)
      {{540, 960}, {0, 0, 540, 960}},     {{540, 1200}, {0, 0, 540, 1200}},
      {{540, 1400}, {0, 70, 540, 1260}},  // narrower than 9:21: bars of 9:21 above and below
      {{900, 700}, {253, 0, 393, 700}},   // wider than 9:16: as without
  };
  for (const auto& [output, area] : phones) {
    EXPECT_EQ(Letterbox::PlayArea(output, Letterbox::kPortraitAspect, Letterbox::kTallestPhoneAspect), area)
        << output.width << "x" << output.height;
  }

  const RectInt area{253, 0, 393, 700};
  const Vector2 screen{393.0f, 700.0f};
  struct Point {
    Vector2 window;
    Vector2 expected;
  };
  // Window y runs down from the top and screen y up from the bottom, so y is flipped as well as
  // shifted. Points on the bars are not clamped: x = 100 gives 100 - 253 = -153.
  const Point points[] = {
      {{253.0f, 0.0f}, {0.0f, 700.0f}},       // the area's top-left is the screen's top-left
      {{646.0f, 700.0f}, {393.0f, 0.0f}},     // its bottom-right is the screen's origin's far corner
      {{449.5f, 350.0f}, {196.5f, 350.0f}},   // centre to centre
      {{100.0f, 350.0f}, {-153.0f, 350.0f}},  // the left bar lies outside the screen
  };
  for (const Point& p : points) {
    const Vector2 got = Letterbox::OutputToScreen(p.window, area, screen);
    EXPECT_FLOAT_EQ(got.x, p.expected.x);
    EXPECT_FLOAT_EQ(got.y, p.expected.y);
  }
  // A screen of another size than the area (a scaled output) scales the point too.
  const Vector2 half = Letterbox::OutputToScreen({449.5f, 350.0f}, area, {786.0f, 1400.0f});
  EXPECT_FLOAT_EQ(half.x, 393.0f);
  EXPECT_FLOAT_EQ(half.y, 700.0f);
}

// The position stays zero from the initialiser; only the button and the window are filled in.
SDL_Event MouseUp(SDL_Window* window) {
  SDL_Event up{};
  up.type = SDL_MOUSEBUTTONUP;
  up.button.button = SDL_BUTTON_LEFT;
  up.button.windowID = SDL_GetWindowID(window);
  return up;
}

// x and y are window coordinates from the top-left, bars included, so callers add the play area's
// offset themselves.
SDL_Event MouseDown(SDL_Window* window, int x, int y) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.windowID = SDL_GetWindowID(window);
  down.button.x = x;
  down.button.y = y;
  return down;
}

// Built by hand so that a test can report a size directly to the input system without waiting for
// the event queue.
SDL_Event Resized(SDL_Window* window, int width, int height) {
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.windowID = SDL_GetWindowID(window);
  resized.window.data1 = width;
  resized.window.data2 = height;
  return resized;
}

TEST(LetterboxTest, AWideWindowDrawsThePlayAreaAndTakesClicksThroughTheSameTransform) {
  EngineSettings settings;
  settings.PlayAspect = Letterbox::kPortraitAspect;
  // The engine comes before the window: the backend's constructor is given a size and a flag but
  // no aspect, which is set only in the engine's settings.
  Engine engine(settings);
  auto& input = engine.AddSystem<InputSystem>();
  SdlWindowBackend window(900, 700, true);
  EXPECT_EQ(window.PlayArea(), (RectInt{253, 0, 393, 700}));
  EXPECT_EQ(window.OutputWidth(), 393);
  EXPECT_EQ(window.OutputHeight(), 700);

  input.HandleSdlEvent(Resized(window.Window(), 900, 700));
  EXPECT_EQ(engine.ScreenWidth(), 393) << "the screen is the play area, not the window";
  EXPECT_EQ(engine.ScreenHeight(), 700);

  // Window x 353 less the left bar of 253 is 100, and y 200 from the top is 700 - 200 = 500 from
  // the bottom.
  input.HandleSdlEvent(MouseDown(window.Window(), 253 + 100, 200));
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::MousePosition().x, 100.0f);
  EXPECT_FLOAT_EQ(Input::MousePosition().y, 500.0f);
  // Releases the button so that the finger part does not start with the mouse still held.
  input.HandleSdlEvent(MouseUp(window.Window()));

  // A finger on the same window point. Drawing leaves the renderer's viewport on the play area,
  // and SDL's renderer turns finger positions into fractions of that viewport as they are queued.
  window.BeginRecording(Color{});
  window.ExecuteRecording();
  // Drops what creating and drawing the window may have queued. It has to come before the push, or
  // the finger itself would be thrown away.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.windowID = SDL_GetWindowID(window.Window());
  finger.tfinger.touchId = 7;
  finger.tfinger.fingerId = 1;
  // SDL gives finger positions as fractions of the window, so this is the same point as the mouse
  // press, 353 of 900 across and 200 of 700 down.
  finger.tfinger.x = (253.0f + 100.0f) / 900.0f;
  finger.tfinger.y = 200.0f / 700.0f;
  // The finger goes through SDL's queue, unlike the mouse events above, because the renderer's
  // conversion happens there; calling HandleSdlEvent directly would skip it. SDL_PushEvent returns
  // 1 when the event was queued, 0 when it was filtered out.
  ASSERT_EQ(SDL_PushEvent(&finger), 1) << SDL_GetError();
  SDL_Event queued{};
  while (SDL_PollEvent(&queued)) {
    if (queued.type == SDL_FINGERDOWN) input.HandleSdlEvent(queued);
  }
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(Input::TouchCount(), 1);
  // Half a pixel of slack covers the rounding on the way through fractions and back.
  EXPECT_NEAR(Input::GetTouch(0).position.x, 100.0f, 0.5f);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 500.0f, 0.5f) << "the bars counted once, not twice";
}

TEST(LetterboxTest, ATallWindowWithinTheNarrowestAspectIsTheScreenWholeForDrawingAndInput) {
  EngineSettings settings;
  settings.PlayAspect = Letterbox::kPortraitAspect;
  settings.NarrowestPlayAspect = Letterbox::kTallestPhoneAspect;
  Engine engine(settings);
  auto& input = engine.AddSystem<InputSystem>();
  // 412 / 915 is about 0.45, between 9:21 (0.43) and 9:16 (0.5625), so the window is taken whole.
  SdlWindowBackend window(412, 915, true);
  EXPECT_EQ(window.PlayArea(), (RectInt{0, 0, 412, 915}));

  input.HandleSdlEvent(Resized(window.Window(), 412, 915));
  EXPECT_EQ(engine.ScreenWidth(), 412);
  EXPECT_EQ(engine.ScreenHeight(), 915);

  input.HandleSdlEvent(MouseDown(window.Window(), 100, 200));
  engine.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Input::MousePosition().x, 100.0f);
  // Only the flip remains: 915 - 200 = 715.
  EXPECT_FLOAT_EQ(Input::MousePosition().y, 715.0f) << "no bars to step over";
  input.HandleSdlEvent(MouseUp(window.Window()));
}

// The window's pixel at (x, y) from the top-left, as last presented.
Rgba8 WindowPixel(SDL_Window* window, int x, int y) {
  // This surface belongs to the window and must not be freed here; only the converted copy below
  // is ours.
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  if (!shown) return {};
  // RGBA32 puts the bytes in memory as red, green, blue, alpha on either byte order, so p[0] to
  // p[2] can be read directly whatever the window's own format.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGBA32, 0);
  // Rows are stepped by pitch, which may be larger than width * 4.
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  // Alpha is fixed at 255 so that comparisons with opaque colours depend on the colour channels
  // alone.
  const Rgba8 out{p[0], p[1], p[2], 255};
  SDL_FreeSurface(rgba);
  return out;
}

// The size is in texture pixels at 10 to a world unit. The cameras below also show 10 screen
// pixels per unit, so an unscaled 40-pixel sprite covers 40 screen pixels.
SpritePtr Solid(Rgba8 colour, int size) {
  auto texture = std::make_shared<Texture>(size, size);
  texture->Fill(colour);
  return Sprite::FromTexture(texture, {0.5f, 0.5f}, 10.0f);
}

TEST(LetterboxTest, TheGameIsDrawnInThePlayAreaAndTheBarsShowTheBackdrop) {
  EngineSettings settings;
  settings.ScreenWidth = 393;
  settings.ScreenHeight = 700;
  settings.PlayAspect = Letterbox::kPortraitAspect;
  Engine engine(settings);
  std::unique_ptr<SdlWindowBackend> backend;
  try {
    backend = std::make_unique<SdlWindowBackend>(900, 700, true);
  } catch (const std::exception& ex) {
    GTEST_SKIP() << "no video: " << ex.what();
  }
  // Fetched now because the backend is moved into the render system below, which leaves this
  // pointer empty.
  SDL_Window* window = backend->Window();
  if (!backend->UsesSizedCopies()) GTEST_SKIP() << "needs the software renderer, whose window keeps its pixels";
  engine.AddSystem<RenderSystem>(std::move(backend));
  GameObject* eye = GameObject::Create("Main Camera");
  eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  // Half-height 35 makes 70 units over 700 pixels.
  auto& camera = eye->AddComponent<Camera>(35.0f, true);  // 10 screen pixels per world unit
  camera.SetBackgroundColor(Color::FromRgba8(10, 20, 30));
  camera.SetBarsBackdrop(Solid(Rgba8{0, 255, 0, 255}, 4));
  GameObject* mover = GameObject::Create("sprite");
  mover->AddComponent<SpriteRenderer>(Solid(Rgba8{255, 0, 0, 255}, 40));
  engine.Step(1.0f / 60.0f);

  const Rgba8 background{10, 20, 30, 255};
  const Rgba8 red{255, 0, 0, 255};
  EXPECT_EQ(WindowPixel(window, 449, 350), red) << "the play area's centre is the screen's";
  EXPECT_EQ(WindowPixel(window, 256, 3), background) << "inside the area's top-left corner";
  // Only the range of green is checked, so the exact darkening may change; the other bar must then
  // match this sample.
  const Rgba8 bar = WindowPixel(window, 100, 350);
  EXPECT_EQ(bar.r, 0);
  EXPECT_GT(bar.g, 100);
  EXPECT_LT(bar.g, 200) << "the backdrop, darkened";
  EXPECT_EQ(WindowPixel(window, 800, 600), bar);

  // A move repaints only its regions, inside the play area and never over the bars.
  mover->GetTransform().SetPosition({10.0f, 0.0f});
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(WindowPixel(window, 449, 350), background);
  EXPECT_EQ(WindowPixel(window, 549, 350), red);
  // Columns 240 and 660 lie just outside the area, which runs from 253 up to but not including
  // 646.
  EXPECT_EQ(WindowPixel(window, 240, 350), bar);
  EXPECT_EQ(WindowPixel(window, 660, 350), bar);
}

TEST(LetterboxTest, APartialRepaintPresentsOnlyItsRegionsAndAResizeTheWholeWindow) {
  EngineSettings settings;
  settings.ScreenWidth = 393;
  settings.ScreenHeight = 700;
  settings.PlayAspect = Letterbox::kPortraitAspect;
  Engine engine(settings);
  engine.AddSystem<InputSystem>();
  std::unique_ptr<SdlWindowBackend> owned;
  try {
    owned = std::make_unique<SdlWindowBackend>(900, 700, true);
  } catch (const std::exception& ex) {
    GTEST_SKIP() << "no video: " << ex.what();
  }
  // Kept for the checks after ownership passes to the render system; it is valid only while the
  // engine keeps that system.
  SdlWindowBackend* backend = owned.get();
  if (!backend->UsesSizedCopies()) GTEST_SKIP() << "needs the software renderer, whose window keeps its pixels";
  engine.AddSystem<RenderSystem>(std::move(owned));
  GameObject* eye = GameObject::Create("Main Camera");
  eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& camera = eye->AddComponent<Camera>(35.0f, true);  // 10 screen pixels per world unit
  camera.SetBackgroundColor(Color::FromRgba8(10, 20, 30));
  camera.SetBarsBackdrop(Solid(Rgba8{0, 255, 0, 255}, 4));
  // An opaque backdrop over the whole play area, as the game has, and a sprite moving on it.
  GameObject* backdrop = GameObject::Create("backdrop");
  backdrop->AddComponent<SpriteRenderer>(Solid(Rgba8{40, 40, 90, 255}, 4)).SetSortingOrder(-1);
  // 4 texture pixels are 0.4 units, so a scale of 200 gives 80 units, more than the 70 x 39.3 in
  // view.
  backdrop->GetTransform().SetLocalScale({200.0f, 200.0f, 1.0f});
  GameObject* mover = GameObject::Create("sprite");
  mover->AddComponent<SpriteRenderer>(Solid(Rgba8{255, 0, 0, 255}, 40));
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(backend->LastPresented(), (std::vector<RectInt>{{0, 0, 900, 700}})) << "the first frame sends everything";

  // Twice, so that the second move draws from kept copies, with the backdrop's clear skipped.
  for (int step : {1, 2}) {
    mover->GetTransform().SetPosition({static_cast<float>(step), 0.0f});  // 10 pixels a step
    engine.Step(1.0f / 60.0f);
    // 449 for the first step and 459 for the second.
    const int was = 449 + 10 * (step - 1);  // the sprite's centre column in the window
    const std::vector<RectInt>& sent = backend->LastPresented();
    ASSERT_FALSE(sent.empty());
    int pixels = 0;
    bool coversOld = false;
    bool coversNew = false;
    for (const RectInt& r : sent) {
      EXPECT_GE(r.x, 253) << "inside the play area, offset into the window";
      EXPECT_LE(r.x + r.width, 253 + 393);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.y + r.height, 700);
      pixels += r.width * r.height;
      const auto holds = [&r](int px, int py) {
        return px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height;
      };
      // The sprite reaches 20 pixels each side of its centre, so 19 probes just inside the old
      // left edge and the new right edge. Either may be covered by a different region.
      coversOld = coversOld || holds(was - 19, 350);
      coversNew = coversNew || holds(was + 10 + 19, 350);
    }
    EXPECT_TRUE(coversOld) << "where the sprite was";
    EXPECT_TRUE(coversNew) << "where it is";
    // A quarter of the area is 68775 pixels, while the sprite is 40 x 40 = 1600, which leaves
    // ample room for margins and overlapping regions.
    EXPECT_LT(pixels, 393 * 700 / 4) << "only around the sprite";
    // The moved sprite starts at about was - 10, so was - 15 is a column it has just uncovered.
    EXPECT_EQ(WindowPixel(backend->Window(), was - 15, 350), (Rgba8{40, 40, 90, 255})) << "the backdrop where it was";
    EXPECT_EQ(WindowPixel(backend->Window(), was + 10, 350), (Rgba8{255, 0, 0, 255}));
  }

  // No resize event is handed to the input system here; the next step alone has to present the new
  // size in full.
  SDL_SetWindowSize(backend->Window(), 1000, 700);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(backend->LastPresented(), (std::vector<RectInt>{{0, 0, 1000, 700}})) << "a resized window is sent whole";
}

TEST(RendererChoiceTest, SoftwareRasterizersAreToldFromGpus) {
  // The AMD name contains LLVM without being a software renderer, so that word alone must not
  // decide. An empty name counts as not software.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"", false},
  };
  for (const auto& [name, software] : cases) EXPECT_EQ(RendererChoice::IsSoftwareRasterizer(name), software) << name;
}

}  // namespace
}  // namespace engine
