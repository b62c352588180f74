/*
 * Opens a window with an SDL renderer and shows the engine's frames in a play area that may be
 * smaller than the window, with a shaded backdrop and an optional black veil in the bars around
 * it. The play area is worked out again from the renderer's output on each request, so drawing,
 * pixel reads and reported sizes follow a resize. A frame starts with BeginDraw for a full repaint
 * or with one or more BeginRegion calls for a partial one, and EndDraw then sends either the whole
 * window or just the collected rectangles. Window events set a flag that TakeInvalidation hands
 * over once.
 */
#include "engine/render/SdlWindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
// The bars show the backdrop darkened, so that the play area stands out as the game.
constexpr Uint8 kBarsShade = 150;

PixelSize RendererOutput(SDL_Renderer* r) {
  PixelSize size;
  if (r) SDL_GetRendererOutputSize(r, &size.width, &size.height);
  return size;
}

// With no current engine the aspect passed is 0, so a backend can be built and asked for its size
// before an engine exists.
RectInt EnginePlayArea(PixelSize output) {
  if (!Engine::HasCurrent()) return Letterbox::PlayArea(output, 0.0f);
  return Letterbox::PlayArea(output, Engine::Current().PlayAspect(), Engine::Current().NarrowestPlayAspect());
}
}  // namespace

void SdlWindowBackend::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void SdlWindowBackend::TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

// Falls back from an accelerated renderer to a software one and throws if neither can be made. The
// logical size is set after AttachRenderer because OutputWidth and OutputHeight measure the
// attached renderer.
SdlWindowBackend::SdlWindowBackend(int width, int height, bool resizable) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    // Remembered so that the destructor shuts video down only when this backend started it.
    ownsVideo = true;
  }
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
  window.reset(SDL_CreateWindow("Mirthbay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                                std::max(height, 1), flags));
  if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  SDL_Renderer* r = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (r) {
    SDL_RendererInfo info;
    // Taken from what the renderer reports, since asking for vsync does not guarantee it.
    vsync = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  } else {
    Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    r = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
  AttachRenderer(r);
  SetLogicalSize(OutputWidth(), OutputHeight());
  SDL_AddEventWatch(&SdlWindowBackend::WatchEvents, this);
}

// The order matters: the event watch holds a raw pointer to this object, so it goes first. The
// bars texture belongs to the renderer, which destroys its textures with itself, so it must be
// released before DetachRenderer, and the renderer before its window.
SdlWindowBackend::~SdlWindowBackend() {
  SDL_DelEventWatch(&SdlWindowBackend::WatchEvents, this);
  barsTexture.reset();
  DetachRenderer();
  window.reset();
  if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindowBackend::WatchEvents(void* self, SDL_Event* event) {
  auto* backend = static_cast<SdlWindowBackend*>(self);
  if (event->type == SDL_WINDOWEVENT) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED: backend->invalidated = true; break;
      default: break;
    }
  } else if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    backend->invalidated = true;
  }
  // SDL ignores the result of an event watch; the event still reaches the queue.
  return 0;
}

// Reading clears the flag, so several events between two calls count as one and a second caller
// would see false.
bool SdlWindowBackend::TakeInvalidation() {
  const bool was = invalidated;
  invalidated = false;
  return was;
}

RectInt SdlWindowBackend::PlayArea() const { return EnginePlayArea(RendererOutput(Renderer())); }

int SdlWindowBackend::OutputWidth() const { return PlayArea().width; }

int SdlWindowBackend::OutputHeight() const { return PlayArea().height; }

// Returns true when the change calls for a repaint. Sprites are compared by pointer, so passing
// the same one again keeps the uploaded texture; a new one is uploaded by the next DrawBars that
// has bars to paint.
bool SdlWindowBackend::SetBarsBackdrop(const std::shared_ptr<const Sprite>& sprite) {
  if (sprite == barsSprite) return false;
  barsSprite = sprite;
  barsTexture.reset();
  // Without bars nothing shows it, so nothing needs repainting.
  const RectInt area = PlayArea();
  const PixelSize output = RendererOutput(Renderer());
  return area.width != output.width || area.height != output.height;
}

// The value is stored even when there are no bars and the result is false, so it applies once a
// resize brings bars up.
bool SdlWindowBackend::SetBarsDarkness(float darkness) {
  darkness = std::clamp(darkness, 0.0f, 1.0f);
  if (darkness == barsDarkness) return false;
  barsDarkness = darkness;
  const RectInt area = PlayArea();
  const PixelSize output = RendererOutput(Renderer());
  return area.width != output.width || area.height != output.height;
}

// Expects the viewport to be the whole output, as its rectangle starts at 0, 0. Returns true if
// anything was painted, which tells BeginDraw that the play area's clear colour is gone.
bool SdlWindowBackend::DrawBars() {
  const RectInt area = PlayArea();
  const PixelSize output = RendererOutput(Renderer());
  if (area.width == output.width && area.height == output.height) return false;
  const SDL_Rect all{0, 0, output.width, output.height};
  bool drawn = false;
  if (barsSprite && barsSprite->GetTexture()) {
    const Texture& texture = *barsSprite->GetTexture();
    const RectInt region = barsSprite->Region();
    if (!barsTexture && region.width > 0 && region.height > 0) {
      barsTexture.reset(
          SDL_CreateTexture(Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, region.width, region.height));
      if (barsTexture) {
        // First pixel of the sprite's region inside its texture: in one 256 pixels wide, a region
        // at x 10, y 2 starts at pixel 2 * 256 + 10 = 522. The pitch below is the full texture's
        // row, 1024 bytes here, so each step down skips the pixels outside the region.
        const Rgba8* first = texture.Pixels() + static_cast<std::ptrdiff_t>(region.y) * texture.Width() + region.x;
        SDL_UpdateTexture(barsTexture.get(), nullptr, first, texture.Width() * 4);
        SDL_SetTextureScaleMode(barsTexture.get(), SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(barsTexture.get(), kBarsShade, kBarsShade, kBarsShade);
      }
    }
    // Stretched to cover the whole output; the play area is drawn over its middle.
    if (barsTexture) {
      SDL_RenderCopy(Renderer(), barsTexture.get(), nullptr, &all);
      drawn = true;
    }
  }
  if (barsDarkness > 0.0f) {
    SDL_SetRenderDrawBlendMode(Renderer(), SDL_BLENDMODE_BLEND);
    // Darkness becomes the alpha of a black fill: 0.5 gives 127.5, rounded to 128.
    SDL_SetRenderDrawColor(Renderer(), 0, 0, 0, static_cast<Uint8>(std::lround(barsDarkness * 255.0f)));
    SDL_RenderFillRect(Renderer(), &all);
    drawn = true;
  }
  return drawn;
}

void SdlWindowBackend::BeginDraw(Color clearColor) {
  presentWhole = true;
  // The bars lie outside the play area, so the viewport is opened to the whole output before they
  // are painted and narrowed afterwards.
  SDL_RenderSetViewport(Renderer(), nullptr);
  SdlRendererBackend::BeginDraw(clearColor);
  const bool barsDrawn = DrawBars();
  const RectInt area = PlayArea();
  const SDL_Rect viewport{area.x, area.y, area.width, area.height};
  SDL_RenderSetViewport(Renderer(), &viewport);
  if (!barsDrawn) return;
  // The bars covered the play area's pixels too; give it the clear colour again.
  const Rgba8 c = Rgba8::From(clearColor);
  // Without blending the fill replaces the backdrop even if the clear colour is translucent. A
  // null rectangle fills the current viewport, which is the play area.
  SDL_SetRenderDrawBlendMode(Renderer(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Renderer(), c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(Renderer(), nullptr);
  SDL_SetRenderDrawBlendMode(Renderer(), SDL_BLENDMODE_BLEND);
}

void SdlWindowBackend::BeginRegion(Color clearColor, RectInt region) {
  const RectInt area = PlayArea();
  const SDL_Rect viewport{area.x, area.y, area.width, area.height};
  SDL_RenderSetViewport(Renderer(), &viewport);
  SdlRendererBackend::BeginRegion(clearColor, region);
  // The region as the window shows it, within the play area.
  if (presentDone) presented.clear();
  presentDone = false;
  const SDL_Rect& r = RegionRect();
  const int left = std::max(r.x, 0);
  const int top = std::max(r.y, 0);
  const int right = std::min(r.x + r.w, area.width);
  const int bottom = std::min(r.y + r.h, area.height);
  // Shifted from play area to window coordinates after clipping. With the area at x 100, a region
  // from x -5 and 25 wide is clipped to 0..20 and listed at x 100, width 20. One wholly outside is
  // not listed.
  if (right > left && bottom > top) presented.push_back({area.x + left, area.y + top, right - left, bottom - top});
}

Rgba8 SdlWindowBackend::ReadPixel(int x, int y) {
  // Read through the whole output, where the play area sits offset.
  const RectInt area = PlayArea();
  if (!Renderer() || x < 0 || y < 0 || x >= area.width || y >= area.height) return {};
  SDL_RenderFlush(Renderer());
  SDL_Rect saved;
  SDL_RenderGetViewport(Renderer(), &saved);
  SDL_RenderSetViewport(Renderer(), nullptr);
  // y counts up from the bottom while SDL counts rows down: in an area at y 40 and 600 high, y 0
  // reads row 639.
  SDL_Rect r{area.x + x, area.y + area.height - 1 - y, 1, 1};
  Rgba8 out;
  if (SDL_RenderReadPixels(Renderer(), &r, SDL_PIXELFORMAT_RGBA32, &out, 4) != 0) out = {};
  SDL_RenderSetViewport(Renderer(), &saved);
  return out;
}

bool SdlWindowBackend::SaveWindowPNG(const std::string& path) {
  const PixelSize output = RendererOutput(Renderer());
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(
      SDL_CreateRGBSurfaceWithFormat(0, output.width, output.height, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
  bool ok = image != nullptr;
  if (ok) {
    SDL_Rect saved;
    SDL_RenderGetViewport(Renderer(), &saved);
    // A read with a null rectangle covers just the viewport, so it is opened to include the bars,
    // then restored.
    SDL_RenderSetViewport(Renderer(), nullptr);
    ok = SDL_RenderReadPixels(Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, image->pixels, image->pitch) == 0;
    SDL_RenderSetViewport(Renderer(), &saved);
  }
  if (ok) {
    // Read back without alpha: the window shows every pixel opaque.
    auto* pixels = static_cast<Uint8*>(image->pixels);
    for (int y = 0; y < output.height; ++y) {
      // Rows are stepped by the surface's pitch, which may be wider than the pixels; alpha is the
      // fourth byte of each RGBA32 pixel.
      for (int x = 0; x < output.width; ++x) pixels[y * image->pitch + x * 4 + 3] = 255;
    }
    ok = IMG_SavePNG(image.get(), path.c_str()) == 0;
  }
  if (!ok) Log::Error("cannot save the window as '" + path + "': " + SDL_GetError());
  return ok;
}

void SdlWindowBackend::ToggleFullscreen() {
  // Desktop full screen contains this bit too, so the test recognises both modes.
  const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full) SDL_GetWindowSize(window.get(), &windowedSize.width, &windowedSize.height);
  if (SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
  } else if (full && windowedSize.width > 0) {
    // Without a window manager nothing gives the window its old size back.
    SDL_SetWindowSize(window.get(), windowedSize.width, windowedSize.height);
  }
  invalidated = true;
}

void SdlWindowBackend::EndDraw() {
  SdlRendererBackend::EndDraw();
  const PixelSize output = RendererOutput(Renderer());
  // A renderer that does not keep its contents must present everything, even after a partial
  // repaint.
  if (presentWhole || !KeepsContents()) {
    presented.assign(1, RectInt{0, 0, output.width, output.height});
    SDL_RenderPresent(Renderer());
  } else if (presentDone) {
    presented.clear();  // no region this frame
  } else if (!presented.empty()) {
    // The software renderer draws into the window's surface: sending the repainted regions
    // alone spares copying the whole window to the display on every frame.
    presentRects.clear();
    for (const RectInt& r : presented) presentRects.push_back({r.x, r.y, r.width, r.height});
    // If the partial update fails, the whole window is presented and the list says so.
    if (SDL_UpdateWindowSurfaceRects(window.get(), presentRects.data(), static_cast<int>(presentRects.size())) != 0) {
      presented.assign(1, RectInt{0, 0, output.width, output.height});
      SDL_RenderPresent(Renderer());
    }
  }
  presentWhole = false;
  presentDone = true;
}

}  // namespace engine
