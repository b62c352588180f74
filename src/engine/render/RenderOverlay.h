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
  // Runs instead of Draw when the backend draws nothing (headless play): whatever the frame
  // must still do without drawing, such as laying the interface out.
  virtual void Layout() {}
  // True to force a redraw even when the recorded commands look the same.
  virtual bool IsDirty() const { return false; }
};

}  // namespace engine
