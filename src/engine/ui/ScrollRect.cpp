/*
 * Scrolls a content rectangle vertically by moving its anchored y. Limits are worked out in the
 * space of the content's parent, where ViewBounds and ContentBounds can be compared directly, and
 * LimitOffset turns them into the correction that dragging and Step share. The drag handlers place
 * the content straight from the pointer while Step measures its speed; after release Step uses
 * that speed to glide or spring. Code that moves the content by a jump has to clear hasPrevious,
 * or the jump is measured as speed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Critically damped approach of current to target over about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    speed = dt > 0.0f ? (result - target) / dt : 0.0f;
  }
  return result;
}

// How far content pulled past its limit by overStretch actually moves: less and less the
// further it is pulled, never beyond the viewport's size.
float RubberBand(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The slope starts at 0.55 and flattens out. With a view of 400, a pull of 100 gives pulled =
  // 0.1375 and a movement of about 48.
  float pulled = std::fabs(overStretch) * 0.55f / viewSize;
  float resisted = (1.0f - 1.0f / (pulled + 1.0f)) * viewSize;
  return overStretch < 0.0f ? -resisted : resisted;
}
}  // namespace

RectTransform& ScrollRect::ViewportRect() {
  if (Viewport) return *Viewport;
  RectTransform* own = Owner().GetComponent<RectTransform>();
  if (!own) own = &Owner().AddComponent<RectTransform>();
  // Remembered in the public field, so later calls skip the component lookup.
  Viewport = own;
  return *own;
}

Rect ScrollRect::ViewportScreenBounds() { return ViewportRect().WorldBounds(); }

ScrollRect::Bounds ScrollRect::ViewBounds() {
  RectTransform::Corners corners = ViewportRect().GetWorldCorners();
  // Without a parent, the content's local space is world space, so the corners are used unchanged.
  const Transform* space = Content ? Content->GetTransform().Parent() : nullptr;
  Bounds b{INFINITY, -INFINITY};
  // All corners are visited because a rotated or flipped viewport can have its lowest point at any
  // of them.
  for (const Vector3& corner : corners) {
    float y = space ? space->InverseTransformPoint(corner).y : corner.y;
    b.min = std::min(b.min, y);
    b.max = std::max(b.max, y);
  }
  return b;
}

ScrollRect::Bounds ScrollRect::ContentBounds() {
  Rect r = Content->GetRect();
  const Transform& t = Content->GetTransform();
  float y = t.LocalPosition().y;
  float s = t.LocalScale().y;
  float a = y + r.y * s, b = y + r.YMax() * s;
  // A negative scale swaps the two ends, so they are sorted again.
  return {std::min(a, b), std::max(a, b)};
}

float ScrollRect::ContentY() { return Content->AnchoredPosition().y; }

void ScrollRect::SetContentY(float y) {
  Vector2 p = Content->AnchoredPosition();
  if (p.y != y) Content->SetAnchoredPosition({p.x, y});
}

float ScrollRect::LimitOffset(float extraMove) {
  if (!Content || Movement == MovementType::Unrestricted) return 0.0f;
  Bounds view = ViewBounds();
  Bounds content = ContentBounds();
  // Content shorter than the view is treated as filling it, placed by its pivot.
  float excess = view.Size() - content.Size();
  // With a view of 0 to 400, content 100 tall and pivot 1, the whole excess of 300 goes below, so
  // the content rests against the top of the view.
  if (excess > 0.0f) {
    float pivot = Content->Pivot().y;
    content.min -= excess * pivot;
    content.max += excess * (1.0f - pivot);
  }
  content.min += extraMove;
  content.max += extraMove;
  float maxOffset = view.max - content.max;
  float minOffset = view.min - content.min;
  // The content is now at least as tall as the view, so only one end can have come inside it.
  // Content from -700 to 300 in a view from 0 to 400 returns 100: up by 100. The tolerance keeps
  // rounding noise from waking the spring.
  if (maxOffset > 0.001f) return maxOffset;
  if (minOffset < -0.001f) return minOffset;
  return 0.0f;
}

float ScrollRect::VerticalNormalizedPosition() {
  if (!Content) return 0.0f;
  Bounds view = ViewBounds();
  Bounds content = ContentBounds();
  float hidden = content.Size() - view.Size();
  // Nothing to scroll, so dividing by hidden would be meaningless; the answer is one end or the
  // other.
  if (hidden <= 0.001f) return view.min > content.min + 0.001f ? 1.0f : 0.0f;
  return (view.min - content.min) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  if (!Content) return;
  Bounds view = ViewBounds();
  Bounds content = ContentBounds();
  float hidden = std::max(0.0f, content.Size() - view.Size());
  // With 600 hidden and a value of 0.5, the content's bottom belongs 300 below the view's bottom.
  float wantedMin = view.min - math::Clamp01(value) * hidden;
  float delta = wantedMin - content.min;
  if (std::fabs(delta) > 0.001f) SetContentY(ContentY() + delta);
  velocity = 0.0f;
  // Makes the next Step take a new starting point instead of reading this jump as drag speed.
  hasPrevious = false;
}

float ScrollRect::PointerInContentParent(Vector2 screenPoint) {
  const Transform* space = Content->GetTransform().Parent();
  Vector3 p{screenPoint.x, screenPoint.y, 0.0f};
  return space ? space->InverseTransformPoint(p).y : p.y;
}

bool ScrollRect::HandlesDrag() const { return Vertical && Content != nullptr; }

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& /*event*/) { velocity = 0.0f; }

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  // Other buttons never set dragging, which makes OnDrag ignore them as well.
  if (!Content || event.button != 0) return;
  dragging = true;
  // From where the press started, so the content stays under the finger past the threshold.
  dragStartPointer = PointerInContentParent(event.pressPosition);
  dragStartContent = ContentY();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  if (!dragging || !Content || !Vertical) return;
  // Computed from the start of the drag, not added up per event, so resistance and clamping do not
  // accumulate and the content returns with the pointer.
  float position = dragStartContent + (PointerInContentParent(event.position) - dragStartPointer);
  float offset = LimitOffset(position - ContentY());
  position += offset;
  // The offset has already put the position on the limit; subtracting the resisted part lets it
  // out again on the pulled side. An offset of -100 in a view of 400 ends about 48 past the limit.
  if (Movement == MovementType::Elastic && offset != 0.0f) position -= RubberBand(offset, ViewBounds().Size());
  SetContentY(position);
}

// The velocity is left as measured, and the next Step starts gliding with it.
void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) { dragging = false; }

void ScrollRect::OnDisable() {
  dragging = false;
  velocity = 0.0f;
  hasPrevious = false;
}

void ScrollRect::Update() { Step(Time::DeltaTime()); }

void ScrollRect::Step(float dt) {
  // Also protects the division by dt below.
  if (!Content || dt <= 0.0f) return;
  if (!Vertical) {
    velocity = 0.0f;
    hasPrevious = false;
    return;
  }
  float offset = LimitOffset(0.0f);
  if (!dragging && (offset != 0.0f || velocity != 0.0f)) {
    float y = ContentY();
    if (Movement == MovementType::Elastic && offset != 0.0f) {
      float speed = velocity;
      y = SmoothDamp(y, y + offset, speed, Elasticity, dt);
      // Below one unit per second the speed is dropped, but the spring keeps running as long as an
      // offset remains.
      velocity = std::fabs(speed) < 1.0f ? 0.0f : speed;
    } else if (Inertia) {
      // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed of
      // 1000 falls to 135 after one second, however many frames that took.
      velocity *= std::pow(DecelerationRate, dt);
      if (std::fabs(velocity) < 1.0f) velocity = 0.0f;
      y += velocity * dt;
    } else {
      velocity = 0.0f;
    }
    // Checked against the new position before it is applied, so clamped content is not placed past
    // its end.
    if (Movement == MovementType::Clamped) y += LimitOffset(y - ContentY());
    SetContentY(y);
  }
  float now = ContentY();
  if (dragging && Inertia && hasPrevious) {
    float measured = (now - previousContentY) / dt;
    // Blends towards the latest speed, by about a sixth per frame at 60 frames a second, so one
    // uneven frame before release does not decide the glide.
    velocity = math::Lerp(velocity, measured, std::min(1.0f, dt * 10.0f));
  }
  // Recorded in frames without a drag too, so the first dragged frame already has something to
  // measure from.
  previousContentY = now;
  hasPrevious = true;
}

}  // namespace engine
