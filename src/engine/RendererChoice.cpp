#include "engine/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>

#include "engine/Log.h"

// A browser has no processes to fork and no device files: WebGL is its own GPU check.
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define MIRTHBAY_CAN_PROBE_GL 1
#endif

namespace engine {

namespace {
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

#ifdef MIRTHBAY_CAN_PROBE_GL
// Runs in the child: opens a hidden GL window, writes GL_RENDERER to fd, never returns.
[[noreturn]] void ProbeInChild(int fd) {
  constexpr unsigned kGlRenderer = 0x1F01;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = w ? SDL_GL_CreateContext(w) : nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (name) {
      const std::string text(reinterpret_cast<const char*>(name));
      [[maybe_unused]] ssize_t written = ::write(fd, text.data(), text.size());
    }
  }
  // No exit handlers: they belong to the parent's libraries and state.
  ::_exit(0);
}

// Any kernel device a GPU driver could render through: the DRM nodes and NVIDIA's own.
bool HasGpuDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}
#endif
}  // namespace

bool RendererChoice::IsSoftwareRasterizer(std::string_view glRenderer) {
  const std::string name = Lower(glRenderer);
  static constexpr std::array<std::string_view, 6> kSoftware{
      "llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "basic render driver"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

std::string RendererChoice::ProbeGlRenderer(int timeoutMilliseconds) {
#ifdef MIRTHBAY_CAN_PROBE_GL
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return {};
  }
  if (child == 0) {
    ::close(fds[0]);
    ProbeInChild(fds[1]);
  }
  ::close(fds[1]);
  std::string answer;
  pollfd reader{fds[0], POLLIN, 0};
  std::array<char, 256> buffer{};
  while (::poll(&reader, 1, timeoutMilliseconds) > 0) {
    const ssize_t got = ::read(fds[0], buffer.data(), buffer.size());
    if (got <= 0) break;
    answer.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fds[0]);
  // A probe stuck on a broken display must not keep the game waiting or leave a zombie.
  if (::waitpid(child, nullptr, WNOHANG) == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  return answer;
#else
  (void)timeoutMilliseconds;
  return {};
#endif
}

std::string RendererChoice::PreferSoftwareOverSoftGl() {
  if (const char* chosen = SDL_getenv("SDL_RENDER_DRIVER"); chosen && *chosen) return {};
  if (const char* video = SDL_getenv("SDL_VIDEODRIVER");
      video && (Lower(video) == "dummy" || Lower(video) == "offscreen")) {
    return {};
  }
  SDL_RendererInfo first;
  if (SDL_GetNumRenderDrivers() <= 0 || SDL_GetRenderDriverInfo(0, &first) != 0 ||
      Lower(first.name).find("opengl") != 0) {
    return {};
  }
  bool gpu = true;
#ifdef MIRTHBAY_CAN_PROBE_GL
  // Without a GPU device OpenGL can only be a software rasterizer: no need to ask.
  gpu = HasGpuDevice();
#endif
  std::string gl = gpu ? ProbeGlRenderer() : std::string("no GPU device found");
  if (gpu && !IsSoftwareRasterizer(gl)) return gl;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // Present the software frames straight to the window, without routing them through GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Log::Info("OpenGL here is a software rasterizer (" + gl + "): drawing with SDL's software renderer instead");
  return gl;
}

}  // namespace engine
