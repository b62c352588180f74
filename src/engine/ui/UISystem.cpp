/*
 * Keeps the list of registered canvases and flattens their object trees into one list of graphics
 * in drawing order. Collect sorts the canvases and walks each tree, laying out every visited
 * object before its children, since a child's placement is built from its parent's. Draw paints
 * that list front to back of the array, raycasts read a list of their own backwards so that the
 * topmost graphic comes first, and Layout rebuilds it only when TakeLayoutChanges sees a
 * difference. BeginFrame feeds the pointer to the event system.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr std::uint8_t Bit(InterfaceRole role) { return static_cast<std::uint8_t>(role); }

// A component of a known interface role as its class: a static cast, checked in debug builds.
template <class T>
T* RoleCast(Component* component) {
  assert(dynamic_cast<T*>(component) == static_cast<T*>(component));
  return static_cast<T*>(component);
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  // Rectangles that don't meet get a size of zero instead of a negative one: spans 0 to 10 and 20
  // to 30 give x 20 and width max(0, 10 - 20) = 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The primary pointer: the first finger when there is one, otherwise the left button.
PointerSample ReadPointer() {
  const PointerState pointer = Input::Pointer();
  PointerSample sample;
  sample.position = pointer.position;
  sample.pressedThisFrame = pointer.down;
  sample.releasedThisFrame = pointer.up;
  sample.held = pointer.held;
  return sample;
}
}  // namespace

UISystem::UISystem() : events(*this) {
  drawList.reserve(256);
  raycastList.reserve(256);
  // Canvases enabled before the system existed.
  if (Engine::HasCurrent()) {
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) RegisterCanvas(*canvas);
  }
}

UISystem::~UISystem() = default;

void UISystem::RegisterCanvas(Canvas& canvas) {
  // A second registration changes nothing; a double entry would have the canvas collected and
  // drawn twice.
  if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
  canvases.erase(std::remove(canvases.begin(), canvases.end(), &canvas), canvases.end());
}

void UISystem::OnObjectDestroyed(GameObject& object) {
  // Disabling already unregisters; this covers canvases torn down while inactive.
  canvases.erase(
      std::remove_if(canvases.begin(), canvases.end(), [&object](Canvas* c) { return &c->Owner() == &object; }),
      canvases.end());
}

void UISystem::SortCanvases() {
  // Insertion sort: stable, allocation-free, and the list is short and nearly sorted.
  for (std::size_t i = 1; i < canvases.size(); ++i) {
    Canvas* c = canvases[i];
    std::size_t j = i;
    // Strictly greater, so canvases of equal order keep their places. Orders 0, 2, 1 move the 2
    // one place right and put the 1 in the gap.
    while (j > 0 && canvases[j - 1]->SortingOrder() > c->SortingOrder()) {
      canvases[j] = canvases[j - 1];
      --j;
    }
    canvases[j] = c;
  }
}

void UISystem::Collect(std::vector<Element>& out) {
  out.clear();
  SortCanvases();
  for (Canvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled()) continue;
    // Has to come before the Transform is read, as the root placement is made from it.
    canvas->ApplyToTransform();
    // The canvas sits at the root: its own Transform maps canvas units to screen pixels.
    const Transform& t = canvas->GetTransform();
    UIPlacement root = UIPlacement{}.Child(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    root.rect = canvas->LocalRect();
    root.canvasScale = canvas->ScaleFactor();
    CollectTree(canvas->Owner(), *canvas, root, out);
  }
}

void UISystem::CollectTree(GameObject& object, Canvas& canvas, const UIPlacement& parent, std::vector<Element>& out) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  const bool isRoot = &object == &canvas.Owner();
  // First the layout: it moves the Transform that the placement is made from.
  UIPlacement here = parent;
  Rect rect{};
  RectTransform* layout = nullptr;
  const std::uint8_t roles = object.InterfaceRoles();
  // Without this the nested canvas would be collected twice, here and from the canvas list.
  if (!isRoot && (roles & Bit(InterfaceRole::Canvas))) return;  // a nested canvas draws in its own turn
  if (roles & Bit(InterfaceRole::Layout)) {
    for (const auto& component : object.Components()) {
      if (component->GetInterfaceRole() != InterfaceRole::Layout) continue;
      layout = RoleCast<RectTransform>(component.get());
      // Needs the parent's rectangle to be final, which the parent-first walk ensures. An object
      // without a layout keeps an empty rectangle.
      rect = layout->UpdateLayout(parent.rect);
      break;
    }
  }
  if (!isRoot) {
    const Transform& t = object.GetTransform();
    here = parent.Child(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    here.rect = rect;
  }
  // A separate copy, because a scroll's clip applies to the children only; this object's own
  // graphics are listed with the clip it inherited.
  UIPlacement forChildren = here;
  const std::uint8_t drawRoles = Bit(InterfaceRole::Graphic) | Bit(InterfaceRole::Scroll);
  // The role mask spares objects with neither a graphic nor a scroll the walk over their
  // components.
  for (std::size_t i = 0; (roles & drawRoles) && i < object.Components().size(); ++i) {
    Component* c = object.Components()[i].get();
    if (c->GetInterfaceRole() == InterfaceRole::Graphic) {
      auto* graphic = RoleCast<Graphic>(c);
      if (graphic->Enabled()) out.push_back({graphic, &canvas, here});
    } else if (c->GetInterfaceRole() == InterfaceRole::Scroll) {
      auto* scroll = RoleCast<ScrollRect>(c);
      if (scroll->Enabled() && scroll->ClipContent) {
        Rect view =
            scroll->Viewport && scroll->Viewport != layout ? scroll->ViewportScreenBounds() : here.ScreenBounds();
        UIClip& clip = forChildren.clip;
        // Nested scrolls narrow each other: a child shows only where all the enclosing views
        // overlap.
        clip.screen = clip.active ? Intersect(clip.screen, view) : view;
        clip.active = true;
      }
    }
  }
  // Children follow their parent's graphics in the list, and later siblings follow earlier ones,
  // so they are drawn on top.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTree(*object.GetChild(i), canvas, forChildren, out);
}

void UISystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
  out.clear();
  Collect(raycastList);
  // Counts down without letting the unsigned index go below zero in the body: three elements are
  // visited as 2, 1, 0, and an empty list is skipped.
  for (std::size_t i = raycastList.size(); i-- > 0;) {
    Element& e = raycastList[i];
    if (!e.graphic->RaycastTarget) continue;
    // Content scrolled out of view is not drawn to the eye as present, so it must not take the
    // pointer either.
    if (e.placement.clip.active && !e.placement.clip.screen.Contains(screenPoint)) continue;
    if (!e.graphic->Raycast(screenPoint, e.placement)) continue;
    out.push_back({&e.graphic->Owner(), e.graphic, e.canvas, e.canvas->SortingOrder(), i});
  }
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> out;
  RaycastAll(screenPoint, out);
  return out;
}

void UISystem::BeginFrame() {
  JoinRenderSystem();
  events.Process(ReadPointer());
}

void UISystem::Render() { JoinRenderSystem(); }

void UISystem::JoinRenderSystem() {
  // Tried again from BeginFrame and Render until a render system exists, then never again, so the
  // overlay is added once.
  if (overlayAdded) return;
  if (auto* render = Engine::Current().GetSystem<RenderSystem>()) {
    render->AddOverlay(this);
    overlayAdded = true;
  }
}

// Compares the present state with the snapshot of the previous call and replaces the snapshot, so
// a change is reported once. The first call always reports one.
bool UISystem::TakeLayoutChanges() {
  bool changed = !laidOut;
  // Taken before any shortcut, so the list of moved transforms is collected even when the answer
  // is already known.
  Transform::TakeChanged(Transform::Follower::Interface, moved);
  for (std::size_t i = 0; i < moved.size() && !changed; ++i) {
    // An interface object, or one inside an interface tree (the canvas at its root has a role).
    for (const GameObject* o = &moved[i]->Owner(); o && !changed; o = o->Parent()) changed = o->InterfaceRoles() != 0;
  }
  canvasStates.clear();
  for (const Canvas* canvas : canvases) {
    canvasStates.push_back(
        {canvas, canvas->IsActiveAndEnabled(), canvas->SortingOrder(), canvas->ScaleFactor(), canvas->LocalRect()});
  }
  changed = changed || canvasStates != laidOutCanvases || GameObject::TreeRevision() != laidOutTree ||
            RectTransform::Revision() != laidOutRects;
  // Swapping keeps the storage of both lists for the next call.
  laidOutCanvases.swap(canvasStates);
  laidOutTree = GameObject::TreeRevision();
  laidOutRects = RectTransform::Revision();
  laidOut = true;
  return changed;
}

void UISystem::Draw(RenderBackend& backend) {
  // The result isn't needed, since drawing collects anyway; the call refreshes the snapshot so
  // that a later Layout without changes can return early.
  TakeLayoutChanges();
  Collect(drawList);
  for (const Element& e : drawList) e.graphic->Draw(backend, e.placement);
  drawn = drawList.size();
}

void UISystem::Layout() {
  if (!TakeLayoutChanges()) return;
  Collect(drawList);
  drawn = drawList.size();
}

void UISystem::FitTexts() {
  // A list of its own leaves drawList, and the count taken from it, untouched.
  std::vector<Element> elements;
  Collect(elements);
  for (const Element& element : elements)
    if (auto* text = dynamic_cast<Text*>(element.graphic)) text->Fit(element.placement);
}

}  // namespace engine
