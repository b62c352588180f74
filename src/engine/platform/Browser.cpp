#include "engine/platform/Browser.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace engine::Browser {

#ifdef __EMSCRIPTEN__

namespace {
// The page's frame callback gets a plain pointer: the loop lives as long as the page.
struct FrameLoop {
  std::function<bool()> frame;
};

void RunOneFrame(void* loop) {
  if (!static_cast<FrameLoop*>(loop)->frame()) emscripten_cancel_main_loop();
}
}  // namespace

bool InBrowser() { return true; }

bool ThreadsAvailable() {
#ifdef __EMSCRIPTEN_PTHREADS__
  return true;
#else
  return false;
#endif
}

bool CanQuit() { return false; }

std::string SaveFolder() { return "/mirthbay"; }

bool SaveFolderRestored() {
  // web/pre.js sets it once the files it brings after the first frame are in.
  return EM_ASM_INT({ return Module.mirthbaySaveComplete ? 1 : 0; }) != 0;
}

void PersistSaveFolder() {
  // The page's script (web/pre.js) owns the storage: it mounted it and knows of writes in flight.
  // From the main thread, whichever thread wrote (a cache may be made in the background).
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module.mirthbayPersist) Module.mirthbayPersist();
  });
}

void RunFrames(std::function<bool()> frame) {
  auto* loop = new FrameLoop{std::move(frame)};
  // 0 frames a second: the browser's own refresh (requestAnimationFrame) paces the loop.
  emscripten_set_main_loop_arg(RunOneFrame, loop, 0, 1);
}

float DotsPerInch() { return 160.0f * static_cast<float>(emscripten_get_device_pixel_ratio()); }

void FirstFrameShown() {
  EM_ASM({
    if (Module.mirthbayFirstFrame) Module.mirthbayFirstFrame();
  });
}

#else

bool InBrowser() { return false; }
bool ThreadsAvailable() { return true; }
bool CanQuit() { return true; }
std::string SaveFolder() { return {}; }
bool SaveFolderRestored() { return true; }
void PersistSaveFolder() {}

void RunFrames(std::function<bool()> frame) {
  const std::function<bool()> loop = std::move(frame);
  while (loop()) {
  }
}

float DotsPerInch() { return 0.0f; }
void FirstFrameShown() {}

#endif

}  // namespace engine::Browser
