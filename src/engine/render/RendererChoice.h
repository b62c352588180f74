#pragma once
// Which SDL renderer the game's window should use. SDL prefers OpenGL; where the only OpenGL
// is a software rasterizer (no GPU, a virtual machine, a remote desktop), SDL's own software
// renderer draws the same frames for a fraction of the processor time and memory.
#include <string>
#include <string_view>

namespace engine {

class RendererChoice {
public:
  // True when an OpenGL renderer string names a software rasterizer.
  static bool IsSoftwareRasterizer(std::string_view glRenderer);
  // The GL_RENDERER string of the display's OpenGL, asked in a short-lived child process so
  // that the game itself never loads a GL driver it will not use; empty when unknown.
  static std::string ProbeGlRenderer(int timeoutMilliseconds = 2000);
  // Call before SDL video starts. Unless SDL_RENDER_DRIVER chooses already, or SDL would not
  // pick OpenGL anyway, finds out what OpenGL would be (no GPU device at all, else the probe)
  // and, for a software rasterizer, selects SDL's software renderer (logged once). Returns
  // what was found, empty when nothing was asked.
  static std::string PreferSoftwareOverSoftGl();
};

}  // namespace engine
