#pragma once
// A backend that draws nothing, for logic tests and benchmarks: the render system still
// builds frames and computes visibility, so game logic behaves the same headless.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend : public RenderBackend {
public:
  NullBackend(int outputWidth = 1080, int outputHeight = 1920) : width(outputWidth), height(outputHeight) {}

  int OutputWidth() const override { return width; }
  int OutputHeight() const override { return height; }
  bool DrawsPixels() const override { return false; }
  const char* Name() const override { return "null"; }

protected:
  void BeginDraw(Color) override {}
  void Execute(const DrawCommand&) override {}
  void EndDraw() override {}

private:
  int width;
  int height;
};

}  // namespace engine
