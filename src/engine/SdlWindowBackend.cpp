/*
 * Opens the window, chooses a renderer and hands it to the base class, which executes the
 * commands; EndDraw then presents the frame. An event watch notes exposes, resizes and device
 * resets in a flag that TakeInvalidation reads and clears, so the caller learns that the screen
 * needs drawing again even if the frame is unchanged.
 */
#include "engine/SdlWindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {

void SdlWindowBackend::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }

SdlWindowBackend::SdlWindowBackend(int width, int height, bool resizable) {
  // Video started here is also shut down by the destructor; video that was already running is left
  // alone.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    ownsVideo = true;
  }
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
  window.reset(SDL_CreateWindow("Mirthbay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                                std::max(height, 1), flags));
  if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  SDL_Renderer* r = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (r) {
    // Asking for vsync does not guarantee it, so the flag is read back from the renderer. With the
    // software fallback it keeps its initial false.
    SDL_RendererInfo info;
    vsync = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  } else {
    Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    r = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
  AttachRenderer(r);
  SetLogicalSize(width, height);
  // Registered last, after every throw: a constructor that throws gets no destructor call to
  // remove the watch.
  SDL_AddEventWatch(&SdlWindowBackend::WatchEvents, this);
}

SdlWindowBackend::~SdlWindowBackend() {
  SDL_DelEventWatch(&SdlWindowBackend::WatchEvents, this);
  // The renderer has to go before its window. The base destructor would be too late, since it runs
  // after this class's members are destroyed.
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
      case SDL_WINDOWEVENT_RESTORED:
        backend->invalidated = true;
        break;
      default:
        break;
    }
  } else if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    backend->invalidated = true;
  }
  // SDL ignores the result of an event watch, so the event still reaches the queue.
  return 0;
}

bool SdlWindowBackend::TakeInvalidation() {
  const bool was = invalidated;
  invalidated = false;
  return was;
}

int SdlWindowBackend::OutputWidth() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(Renderer(), &w, &h);
  return w;
}

int SdlWindowBackend::OutputHeight() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(Renderer(), &w, &h);
  return h;
}

void SdlWindowBackend::EndDraw() { SDL_RenderPresent(Renderer()); }

}  // namespace engine
