#pragma once
// The interface toolkit's system: routes the pointer to the interface each frame (after the
// input system has read the frame's events, so add it after the input system) and draws
// every canvas after the world through the render system's overlay hook: canvases by
// sorting order, inside a canvas in hierarchy order (parents before children), so later
// siblings draw on top. Everything under a scroll view is clipped to its viewport.
//
// The frame path reuses its buffers: no allocation in a steady state. The render system
// compares the recorded commands with the last frame's, so a still interface is not redrawn.
#include <cstddef>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/EventSystem.h"
#include "engine/Font.h"
#include "engine/Graphic.h"
#include "engine/RenderOverlay.h"

namespace engine {

class Canvas;
class GameObject;
class Transform;

class UISystem : public EngineSystem, public RenderOverlay {
public:
  UISystem();
  ~UISystem() override;

  EventSystem& Events() { return events; }
  Font& Fonts() { return fonts; }

  // Interface elements under a screen point (pixels, origin bottom-left), topmost first:
  // active raycast targets only, and only where they are not clipped away.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

  // Canvases register themselves while enabled.
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  const std::vector<Canvas*>& Canvases() const { return canvases; }

  // Reads the engine's input and routes the primary pointer.
  void BeginFrame() override;
  // Joins the render system's overlays the first time one is there.
  void Render() override;
  void OnObjectDestroyed(GameObject& object) override;

  // RenderOverlay: records the interface's draw commands.
  void Draw(RenderBackend& backend) override;
  // Headless frames lay the interface out as drawn ones do, without drawing it.
  void Layout() override;
  // Lays every canvas out and fits each visible text to its rectangle without drawing, so
  // that headless runs can ask any text whether it overflows.
  void FitTexts();

  // Elements drawn by the last Draw.
  std::size_t DrawnCount() const { return drawn; }

private:
  struct Element {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    UIPlacement placement;
  };
  // Lays out and lists the drawn elements of every canvas, in draw order.
  void Collect(std::vector<Element>& out);
  // parent: the placement of the parent, whose rect is the parent's layout rect.
  void CollectTree(GameObject& object, Canvas& canvas, const UIPlacement& parent, std::vector<Element>& out);
  void SortCanvases();
  void JoinRenderSystem();
  // True when something a layout reads may have changed since the last one: an interface
  // transform moved, a rect was set, a tree or a component changed, a canvas changed.
  bool TakeLayoutChanges();
  struct CanvasState {
    const Canvas* canvas = nullptr;
    bool enabled = false;
    int order = 0;
    float scale = 0.0f;
    Rect rect{};
    bool operator==(const CanvasState&) const = default;
  };

  EventSystem events;
  Font fonts;
  std::vector<Canvas*> canvases;
  std::vector<Element> drawList;     // reused by Draw
  std::vector<Element> raycastList;  // reused by RaycastAll
  bool overlayAdded = false;
  std::size_t drawn = 0;
  std::vector<Transform*> moved;  // reused by TakeLayoutChanges
  std::vector<CanvasState> laidOutCanvases;
  std::vector<CanvasState> canvasStates;
  std::uint64_t laidOutTree = 0;
  std::uint64_t laidOutRects = 0;
  bool laidOut = false;
};

}  // namespace engine
