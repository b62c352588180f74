/*
 * Converts points of the game's screen into fractions of the whole window, measured from the
 * top-left. The lookup by name takes an element's centre in screen pixels, flips it from a
 * bottom-left to a top-left origin and passes it to the screen-to-window step, which adds the play
 * area's offset. In a browser build both steps are exported as C functions that return their
 * result as text.
 */
#include "app/PageElements.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>

#include "content/InterfaceTap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/scene/Engine.h"

namespace KorrinMirthbay {

std::optional<engine::Vector2> PageElements::ScreenToWindowFraction(engine::Vector2 screenFraction) {
  if (!engine::Engine::HasCurrent()) return std::nullopt;
  auto* render = engine::Engine::Current().GetSystem<engine::RenderSystem>();
  // A backend that is not an SDL window makes this cast null, and the lookup then gives no point.
  auto* window = render ? dynamic_cast<engine::SdlWindowBackend*>(&render->Backend()) : nullptr;
  int outputWidth = 0;
  int outputHeight = 0;
  if (!window || SDL_GetRendererOutputSize(SDL_GetRenderer(window->Window()), &outputWidth, &outputHeight) != 0 ||
      outputWidth <= 0 || outputHeight <= 0)
    return std::nullopt;
  const engine::RectInt area = window->PlayArea();
  // With a play area 600 wide starting at 200 in an output 1000 wide, the screen fraction 0.25
  // becomes (200 + 150) / 1000 = 0.35.
  return engine::Vector2{(static_cast<float>(area.x) + screenFraction.x * static_cast<float>(area.width)) /
                             static_cast<float>(outputWidth),
                         (static_cast<float>(area.y) + screenFraction.y * static_cast<float>(area.height)) /
                             static_cast<float>(outputHeight)};
}

std::optional<engine::Vector2> PageElements::WindowFraction(const std::string& name) {
  if (!engine::Engine::HasCurrent()) return std::nullopt;
  const engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* element = content::InterfaceTap::Topmost(name);
  if (!element || engine.ScreenWidth() <= 0 || engine.ScreenHeight() <= 0) return std::nullopt;
  // The screen's origin is its bottom-left.
  const engine::Vector2 centre = content::InterfaceTap::CentreOf(*element);
  return ScreenToWindowFraction({centre.x / static_cast<float>(engine.ScreenWidth()),
                                 1.0f - centre.y / static_cast<float>(engine.ScreenHeight())});
}

}  // namespace KorrinMirthbay

#ifdef __EMSCRIPTEN__
namespace {
const char* PointText(const std::optional<engine::Vector2>& point) {
  // Static, so the returned pointer stays valid after the call. Both exports share it, so the
  // caller must copy the text before calling either again.
  static char text[64];
  text[0] = '\0';
  if (point)
    std::snprintf(text, sizeof text, "%.5f %.5f", static_cast<double>(point->x), static_cast<double>(point->y));
  return text;
}
}  // namespace

// For the page: "X Y" as fractions of the canvas, or "" when there is no such point.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mirthbay_element_point(const char* name) {
  return PointText(KorrinMirthbay::PageElements::WindowFraction(name ? name : ""));
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* mirthbay_screen_point(float x, float y) {
  return PointText(KorrinMirthbay::PageElements::ScreenToWindowFraction({x, y}));
}
#endif
