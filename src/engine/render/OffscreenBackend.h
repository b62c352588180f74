#pragma once
// Draws into an in-memory surface with SDL's software renderer: needs no window, no X server
// and no video driver. Deterministic, so headless screenshots and pixel checks use it.
#include <memory>
#include <string>

#include "engine/render/SdlRendererBackend.h"

struct SDL_Surface;

namespace engine {

class OffscreenBackend : public SdlRendererBackend {
public:
  // Throws std::runtime_error when the surface or renderer cannot be made.
  OffscreenBackend(int width, int height);
  ~OffscreenBackend() override;

  int OutputWidth() const override { return width; }
  int OutputHeight() const override { return height; }
  const char* Name() const override { return "offscreen"; }
  bool SavePNG(const std::string& path) override;
  Rgba8 ReadPixel(int x, int y) override;
  // The surface the frames are drawn into (RGBA32).
  SDL_Surface* Surface() const { return surface.get(); }

private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
  };
  int width;
  int height;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
};

}  // namespace engine
