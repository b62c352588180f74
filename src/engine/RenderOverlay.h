#pragma once
// A screen-space layer drawn after the world, in registration order (the interface toolkit
// is one). Draw records commands into the backend's frame; it runs every frame, and the
// frame is only executed when the recorded commands differ from the last drawn ones.
namespace engine {

class RenderBackend;

class RenderOverlay {
public:
  virtual ~RenderOverlay() = default;
  virtual void Draw(RenderBackend& backend) = 0;
  // True to force a redraw even when the recorded commands look the same.
  virtual bool IsDirty() const { return false; }
};

}  // namespace engine
