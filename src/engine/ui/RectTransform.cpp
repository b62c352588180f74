/*
 * Computes an element's rectangle from its parent's rectangle, anchors, pivot and size delta, and
 * keeps its Transform's position in step. Resolve climbs to the nearest canvas or the end of the
 * chain and lays out from there down, whereas UpdateLayout with a rectangle trusts the caller to
 * have laid out the parent already. A position written to the Transform from outside is adopted
 * into anchoredPosition at the next layout. Setters therefore resolve before changing a value, and
 * most resolve again to apply it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::RefreshParentCache() const {
  GameObject& me = Owner();
  // Component lookups are repeated only when a component count or the parent's id differs from the
  // cached one; no parent counts as id 0.
  if (me.Components().size() != cachedOwnComponents) {
    cachedOwnComponents = me.Components().size();
    ownCanvas = me.GetComponent<Canvas>();
  }
  GameObject* parent = me.Parent();
  std::uint64_t parentId = parent ? parent->Id() : 0;
  std::size_t parentComponents = parent ? parent->Components().size() : 0;
  if (parentId != cachedParentId || parentComponents != cachedParentComponents) {
    cachedParentId = parentId;
    cachedParentComponents = parentComponents;
    parentRectTransform = parent ? parent->GetComponent<RectTransform>() : nullptr;
    parentCanvas = parent ? parent->GetComponent<Canvas>() : nullptr;
  }
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5 in a parent from
  // -100 to 100 give 0.
  float ax = math::Lerp(anchorMin.x, anchorMax.x, pivot.x);
  float ay = math::Lerp(anchorMin.y, anchorMax.y, pivot.y);
  return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

Rect RectTransform::Resolve() {
  RefreshParentCache();
  // An object with its own canvas takes its rectangle from that canvas and ends the climb.
  if (ownCanvas) {
    ownCanvas->ApplyToTransform();
    return ownCanvas->LocalRect();
  }
  Rect parent{};
  if (parentRectTransform) {
    parent = parentRectTransform->Resolve();
  } else if (parentCanvas) {
    parentCanvas->ApplyToTransform();
    parent = parentCanvas->LocalRect();
  }
  return UpdateLayout(parent);
}

Rect RectTransform::UpdateLayout(const Rect& parent) {
  RefreshParentCache();
  if (ownCanvas) return ownCanvas->LocalRect();
  Transform& t = GetTransform();
  Vector3 local = t.LocalPosition();
  Vector2 reference = AnchorReference(parent);
  // The Transform moved since the last layout (or this is the first one): adopt its place.
  if (!bound || local.x != lastWritten.x || local.y != lastWritten.y) {
    // With the reference at 100, a Transform moved from 110 to 130 changes the anchored position
    // from 10 to 30.
    anchoredPosition = Vector2{local.x, local.y} - reference;
    bound = true;
  }
  Vector2 wanted = reference + anchoredPosition;
  if (wanted.x != local.x || wanted.y != local.y) t.SetLocalPosition({wanted.x, wanted.y, local.z});
  // Remembering the position written keeps the next layout from taking it for an outside move.
  lastWritten = wanted;
  // A parent 200 wide with anchors 0 and 1 and a delta of -20 gives 180. The rectangle is relative
  // to the pivot, so at pivot 0.5 it starts at -90.
  Vector2 size{parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
               parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::UpdateLayout() { Resolve(); }

Vector2 RectTransform::AnchoredPosition() {
  Resolve();
  return anchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 value) {
  if (!(value == anchorMin)) ++revision;
  // Any outside move is adopted under the old anchors first; otherwise it would be measured from
  // the new ones. The anchored position then stays, and the second pass moves the element with its
  // anchors.
  Resolve();
  anchorMin = value;
  Resolve();
}

void RectTransform::SetAnchorMax(Vector2 value) {
  if (!(value == anchorMax)) ++revision;
  Resolve();
  anchorMax = value;
  Resolve();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (!(min == anchorMin && max == anchorMax)) ++revision;
  Resolve();
  anchorMin = min;
  anchorMax = max;
  Resolve();
}

void RectTransform::SetPivot(Vector2 value) {
  if (!(value == pivot)) ++revision;
  Resolve();
  pivot = value;
  Resolve();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  // Setting what is already there leaves the layout as it was.
  if (!(value == anchoredPosition)) ++revision;
  Resolve();
  // Assigned after the first pass, which may itself overwrite anchoredPosition with an adopted
  // move.
  anchoredPosition = value;
  Resolve();
}

void RectTransform::SetSizeDelta(Vector2 value) {
  if (!(value == sizeDelta)) ++revision;
  Resolve();
  // The size delta does not enter into the position, so no second pass is needed.
  sizeDelta = value;
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint) {
  ++revision;
  // Settles the first layout now; otherwise the final pass would adopt the Transform's old
  // position over the one given here.
  Resolve();
  anchorMin = anchor;
  anchorMax = anchor;
  pivot = pivotPoint;
  anchoredPosition = position;
  sizeDelta = size;
  Resolve();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  ++revision;
  Resolve();
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  // With full-stretch anchors the rect is the parent's inset by the margins; the pivot's
  // reference point moves with the margins in proportion to the pivot.
  sizeDelta = {-(left + right), -(bottom + top)};
  // Margins left 10 and right 30 at pivot 0.5 give -10: in a parent 200 wide the element is 160
  // wide, centred at 90, and spans 10 to 170.
  anchoredPosition = {math::Lerp(left, -right, pivot.x), math::Lerp(bottom, -top, pivot.y)};
  Resolve();
}

Vector2 RectTransform::Size() {
  Rect r = Resolve();
  return {r.width, r.height};
}

void RectTransform::SetSize(Vector2 size) {
  ++revision;
  Rect r = Resolve();
  // Adding the difference works for stretched anchors too: filling a parent 200 wide, a request
  // for 150 changes the delta from 0 to -50.
  sizeDelta += Vector2{size.x - r.width, size.y - r.height};
}

Rect RectTransform::GetRect() { return Resolve(); }

RectTransform::Corners RectTransform::GetWorldCorners() {
  Rect r = Resolve();
  const Transform& t = GetTransform();
  // The order is bottom left, top left, top right, bottom right in local space.
  return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x, r.YMax(), 0.0f}),
          t.TransformPoint({r.XMax(), r.YMax(), 0.0f}), t.TransformPoint({r.XMax(), r.y, 0.0f})};
}

Rect RectTransform::WorldBounds() {
  Corners c = GetWorldCorners();
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vector3& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) {
  // The result is not used; the call brings the Transform up to date before it is inverted.
  Resolve();
  return GetTransform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f}).XY();
}

bool RectTransform::Contains(Vector2 screenPoint) {
  Rect r = Resolve();
  Vector3 scale = GetTransform().LossyScale();
  // A collapsed element cannot be mapped back to local space, so it contains nothing.
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
  Vector2 local = GetTransform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f}).XY();
  return r.Contains(local);
}

Canvas* RectTransform::GetCanvas() const {
  RefreshParentCache();
  if (ownCanvas) return ownCanvas;
  if (parentCanvas) return parentCanvas;
  // The climb goes through parents that have a RectTransform; a parent with neither that nor a
  // canvas ends it with null.
  return parentRectTransform ? parentRectTransform->GetCanvas() : nullptr;
}

RectTransform* RectTransform::ParentRectTransform() const {
  RefreshParentCache();
  return parentRectTransform;
}

}  // namespace engine
