#pragma once
// The game's window: an SDL window titled "Mirthbay" with an accelerated SDL_Renderer
// (software as a fallback, or where the only OpenGL is a software rasterizer), presented
// with vsync where the display has it. With the engine's play aspect set, the game draws
// into the play area of the window (its output), and the bars beside it show a backdrop.
#include <memory>
#include <string>
#include <vector>

#include "engine/Letterbox.h"
#include "engine/SdlRendererBackend.h"

struct SDL_Window;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class SdlWindowBackend : public SdlRendererBackend {
public:
  // Initialises SDL video if needed; throws std::runtime_error when no window can be made.
  SdlWindowBackend(int width, int height, bool resizable = true);
  ~SdlWindowBackend() override;

  // The play area's size, in output pixels.
  int OutputWidth() const override;
  int OutputHeight() const override;
  const char* Name() const override { return "window"; }
  bool TakeInvalidation() override;
  bool SetBarsBackdrop(const std::shared_ptr<const Sprite>& sprite) override;
  bool SetBarsDarkness(float darkness) override;
  Rgba8 ReadPixel(int x, int y) override;
  SDL_Window* Window() const { return window.get(); }
  bool HasVsync() const { return vsync; }
  // Where the game is drawn in the window's output pixels (top-left origin).
  RectInt PlayArea() const;
  // Writes the whole window as last presented, bars included, as PNG. Reliable with the
  // software renderer, whose frame stays in memory; false (logged) when it cannot be read.
  bool SaveWindowPNG(const std::string& path);
  // What the last present sent to the screen, in window output pixels (top-left origin): the
  // whole window after a full repaint, only the repainted regions after a partial one.
  const std::vector<RectInt>& LastPresented() const { return presented; }
  // Switches between a window and the desktop's full screen.
  void ToggleFullscreen();

protected:
  void BeginDraw(Color clearColor) override;
  void BeginRegion(Color clearColor, RectInt region) override;
  void EndDraw() override;

private:
  struct WindowDeleter {
    void operator()(SDL_Window* w) const;
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
  };
  static int WatchEvents(void* self, SDL_Event* event);
  // The backdrop and the darkening over the whole output; false when nothing was drawn.
  bool DrawBars();

  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::shared_ptr<const Sprite> barsSprite;
  std::unique_ptr<SDL_Texture, TextureDeleter> barsTexture;
  float barsDarkness = 0.0f;
  PixelSize windowedSize;  // the size to come back to from full screen
  std::vector<RectInt> presented;
  std::vector<SDL_Rect> presentRects;  // reused every frame
  bool presentWhole = true;
  bool presentDone = false;  // the next region starts a new list
  bool vsync = false;
  bool invalidated = true;
  bool ownsVideo = false;
};

}  // namespace engine
