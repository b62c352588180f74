#pragma once
// The game's window: an SDL window titled "Mirthbay" with an accelerated SDL_Renderer
// (software as a fallback), presented with vsync where the display has it.
#include <memory>
#include <string>

#include "engine/SdlRendererBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlWindowBackend : public SdlRendererBackend {
public:
  // Initialises SDL video if needed; throws std::runtime_error when no window can be made.
  SdlWindowBackend(int width, int height, bool resizable = true);
  ~SdlWindowBackend() override;

  int OutputWidth() const override;
  int OutputHeight() const override;
  const char* Name() const override { return "window"; }
  bool TakeInvalidation() override;
  SDL_Window* Window() const { return window.get(); }
  bool HasVsync() const { return vsync; }

protected:
  void EndDraw() override;

private:
  struct WindowDeleter { void operator()(SDL_Window* w) const; };
  static int WatchEvents(void* self, SDL_Event* event);

  std::unique_ptr<SDL_Window, WindowDeleter> window;
  bool vsync = false;
  bool invalidated = true;
  bool ownsVideo = false;
};

}  // namespace engine
