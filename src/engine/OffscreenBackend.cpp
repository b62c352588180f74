/*
 * Draws into a memory surface through SDL's software renderer, so frames can be saved or sampled
 * without a window. Both readers flush the renderer first, because SDL may still hold queued draw
 * commands.
 */
#include "engine/OffscreenBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {

void OffscreenBackend::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

OffscreenBackend::OffscreenBackend(int w, int h) : width(std::max(w, 1)), height(std::max(h, 1)) {
  surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface.get());
  if (!r) throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
  AttachRenderer(r);
  SetLogicalSize(width, height);
}

// Runs before the members are destroyed, so the renderer is detached while its surface still
// exists.
OffscreenBackend::~OffscreenBackend() { DetachRenderer(); }

bool OffscreenBackend::SavePNG(const std::string& path) {
  SDL_RenderFlush(Renderer());
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    Log::Error("cannot write the screenshot '" + path + "': " + IMG_GetError());
    return false;
  }
  return true;
}

Rgba8 OffscreenBackend::ReadPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  SDL_RenderFlush(Renderer());
  // y counts from the bottom, the surface's rows from the top: with height 100, y = 0 reads row
  // 99. pitch is a row's length in bytes and may include padding.
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                    static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(surface->pitch);
  const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
