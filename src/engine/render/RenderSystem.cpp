/*
 * Turns the scene into one frame of draw commands. Render gathers the sprites and particle systems
 * that touch the main camera's view, sorts and records them, lets the overlays record on top, and
 * has the backend execute the list only when something calls for it. Sprite visibility is kept
 * from frame to frame: a moved view rechecks the candidates, a still one just the queued
 * renderers. Changes of visibility collect in two lists and go out at the end of the frame,
 * because their handlers may alter the renderers being drawn.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/BarsShade.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
bool Drawable(const Component& c) { return c.IsActiveAndEnabled() && !c.Owner().IsDestroyed(); }

Rgba8 Modulate(Color c) { return Rgba8::From(c); }

Color LerpColor(Color a, Color b, float t) {
  return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t), math::Lerp(a.a, b.a, t)};
}
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> value) : backend(std::move(value)) {
  // A null argument becomes a NullBackend, here and in SetBackend, because the other methods
  // dereference the backend without a check.
  if (!backend) backend = std::make_unique<NullBackend>();
  items.reserve(512);
  becameVisible.reserve(64);
  becameInvisible.reserve(64);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> value) {
  backend = value ? std::move(value) : std::make_unique<NullBackend>();
  // Makes the next Render execute its list with a full repaint, even if the commands compare
  // equal.
  invalidated = true;
}

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
  if (overlay && std::find(overlays.begin(), overlays.end(), overlay) == overlays.end()) overlays.push_back(overlay);
  invalidated = true;
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
  overlays.erase(std::remove(overlays.begin(), overlays.end(), overlay), overlays.end());
  invalidated = true;
}

void RenderSystem::Update(float dt) {
  // Index loop: a particle system's owner may not add systems, but stay safe if one appears.
  const auto& all = ParticleSystem::All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (Drawable(*all[i])) all[i]->Simulate(dt);
  }
}

void RenderSystem::InvalidateBoundsOfTree(GameObject& object) {
  const auto& components = object.Components();
  // The follower mask spares objects without a sprite the scan of their components. The cast below
  // relies on kSprite being reported by SpriteRenderer components alone.
  for (std::size_t i = 0; (object.PlacementFollowers() & Component::kSprite) != 0 && i < components.size(); ++i) {
    if (components[i]->GetPlacementFollower() == Component::kSprite)
      static_cast<SpriteRenderer*>(components[i].get())->InvalidateBounds();
  }
  // Children are placed relative to their parent, so their bounds go stale with it even if their
  // own transforms were not touched.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) InvalidateBoundsOfTree(*object.GetChild(i));
}

void RenderSystem::InvalidateMovedBounds() {
  Transform::TakeChanged(Transform::Follower::Bounds, moved);
  for (Transform* t : moved) InvalidateBoundsOfTree(t->Owner());
}

void RenderSystem::Recheck(SpriteRenderer& r, const Camera* camera, const Rect& view) {
  const bool drawable = Drawable(r);
  // The tests run in this order so that bounds are computed only for an enabled renderer that has
  // a sprite, and only when there is a camera.
  const bool shown = camera && drawable && r.sprite && r.CachedBounds().Overlaps(view);
  if (shown != r.visible) {
    r.visible = shown;
    r.SetShown(shown);
    (shown ? becameVisible : becameInvisible).push_back({r.creationIndex, &r.Owner()});
  }
  // A drawable renderer outside the view stays a candidate, since the camera may reach it later; a
  // disabled or destroyed one leaves. This can reorder the candidate list while CollectSprites
  // walks it.
  if (!drawable && !r.visible) r.LeaveCandidates();
}

void RenderSystem::CollectSprites(const Camera* camera, const Rect& view, bool collect) {
  InvalidateMovedBounds();
  // The list is taken whole first: renderers queue again only through what the handlers of
  // the visibility changes do, after this pass.
  rechecking.clear();
  // Swapping leaves the queue empty and lets the two vectors trade buffers instead of allocating
  // anew.
  rechecking.swap(SpriteRenderer::Rechecks());
  for (SpriteRenderer* r : rechecking) {
    // Marks the renderer as no longer queued before any recheck, so that a later change can queue
    // it again. Null slots are skipped.
    if (r) r->recheckIndex = SpriteRenderer::kNotCandidate;
  }
  const bool viewMoved = !viewKnown || camera != lastCamera || !(view == lastView);
  if (viewMoved) {
    auto& candidates = SpriteRenderer::Candidates();
    for (std::size_t i = 0; i < candidates.size();) {
      SpriteRenderer* r = candidates[i];
      Recheck(*r, camera, view);
      // With candidates A, B, C and i = 0, A leaving puts C into slot 0; advancing i would skip C.
      if (r->candidateIndex == SpriteRenderer::kNotCandidate) continue;  // the last one moved into slot i
      ++i;
    }
    viewKnown = true;
    lastCamera = camera;
    lastView = view;
  } else {
    for (SpriteRenderer* r : rechecking) {
      if (r) Recheck(*r, camera, view);
    }
  }
  const auto& shown = SpriteRenderer::Shown();
  visibleCount += shown.size();
  // A backend that draws nothing stops here: visibility and the count are up to date, but no items
  // are needed.
  if (!collect) return;
  for (SpriteRenderer* r : shown) items.push_back({r->sortingOrder, r->creationIndex, r, nullptr});
}

void RenderSystem::CollectParticles(const Rect& view) {
  for (ParticleSystem* p : ParticleSystem::All()) {
    // Particle systems are tested afresh every frame and cause no visibility notifications. One
    // that passes counts once, however many particles it holds.
    if (!Drawable(*p) || p->ParticleCount() == 0 || !p->Bounds().Overlaps(view)) continue;
    items.push_back({p->Settings().SortingOrder, p->CreationIndex(), nullptr, p});
    ++visibleCount;
  }
}

void RenderSystem::SendVisibilityChanges() {
  // Without an engine the changes are dropped, as the next Render clears both lists.
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  // In renderer creation order, as a scan over every renderer would find them.
  auto byCreation = [](const VisibilityChange& a, const VisibilityChange& b) { return a.creation < b.creation; };
  std::sort(becameInvisible.begin(), becameInvisible.end(), byCreation);
  std::sort(becameVisible.begin(), becameVisible.end(), byCreation);
  // Handlers may create or change renderers; the lists were filled before any of them ran.
  for (const VisibilityChange& change : becameInvisible) engine.NotifyVisibility(*change.object, false);
  for (const VisibilityChange& change : becameVisible) engine.NotifyVisibility(*change.object, true);
}

void RenderSystem::RecordSprite(RenderBackend& into, const SpriteRenderer& r, const Camera& camera) {
  const Sprite* sprite = r.sprite.get();
  if (!sprite) return;
  const Transform& t = r.GetTransform();
  const Vector3 scale = t.LossyScale();
  const float upp = camera.UnitsPerPixel();
  const Vector2 size = sprite->Size();
  DrawCommand c;
  c.texture = sprite->GetTexture().get();
  // The stamp makes a command compare unequal once the texture's pixels change, although the
  // pointer is the same.
  c.textureStamp = c.texture->Stamp();
  c.source = sprite->Region();
  c.position = camera.WorldToScreenPoint(t.Position()).XY();
  // World units to pixels: a sprite 2 units wide at scale -1.5 with 0.01 units per pixel becomes
  // 300 pixels wide. The sign is dropped here and returns as a flip below.
  c.size = {size.x * std::fabs(scale.x) / upp, size.y * std::fabs(scale.y) / upp};
  c.pivot = sprite->Pivot();
  c.rotation = t.Rotation();
  c.color = Modulate(r.color);
  // A negative scale and a set flip cancel out: true != true gives no mirroring.
  c.flipX = r.flipX != (scale.x < 0.0f);
  c.flipY = r.flipY != (scale.y < 0.0f);
  into.Draw(c);
}

void RenderSystem::RecordParticles(RenderBackend& into, const ParticleSystem& system, const Camera& camera) {
  const ParticleSettings& s = system.Settings();
  const float upp = camera.UnitsPerPixel();
  DrawCommand c;
  if (s.Sprite) {
    c.texture = s.Sprite->GetTexture().get();
    c.textureStamp = c.texture->Stamp();
    c.source = s.Sprite->Region();
  }
  for (const Particle& p : system.Particles()) {
    // Age 0.5 of lifetime 2 gives k = 0.25, so sizes 1 to 3 give 1.5 units. A lifetime of zero
    // takes the end values instead of dividing by it.
    const float k = p.lifetime > 0.0f ? math::Clamp01(p.age / p.lifetime) : 1.0f;
    const float side = math::Lerp(s.StartSize, s.EndSize, k) / upp;
    c.position = camera.WorldToScreenPoint(p.position).XY();
    c.size = {side, side};
    c.rotation = p.rotation;
    c.color = Modulate(LerpColor(s.StartColor, s.EndColor, k));
    into.Draw(c);
  }
}

void RenderSystem::RecordWorld(RenderBackend& into, const Camera& camera) {
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // std::sort is not stable, so equal orders fall back on the creation index; otherwise they
    // could swap between frames and make an unchanged scene look different.
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
  });
  for (const Item& item : items) {
    if (item.sprite) {
      RecordSprite(into, *item.sprite, camera);
    } else {
      RecordParticles(into, *item.particles, camera);
    }
  }
}

bool RenderSystem::OverlaysDirty() const {
  for (const RenderOverlay* o : overlays) {
    if (o->IsDirty()) return true;
  }
  return false;
}

void RenderSystem::Render() {
  items.clear();
  becameVisible.clear();
  becameInvisible.clear();
  visibleCount = 0;
  const Camera* camera = Camera::Main();
  const Rect view = camera ? camera->ViewRect() : Rect{};
  const bool draws = backend->DrawsPixels();
  CollectSprites(camera, view, draws);
  if (camera && draws) CollectParticles(view);
  ++framesRendered;

  if (!draws) {
    // Indexed loops over the overlays survive one being added during the call, which could
    // invalidate iterators.
    for (std::size_t i = 0; i < overlays.size(); ++i) overlays[i]->Layout();
    SendVisibilityChanges();
    return;
  }
  if (Engine::HasCurrent()) backend->SetLogicalSize(Engine::Current().ScreenWidth(), Engine::Current().ScreenHeight());
  backend->BeginRecording(camera ? camera->BackgroundColor() : Color::Black());
  if (camera) RecordWorld(*backend, *camera);
  for (std::size_t i = 0; i < overlays.size(); ++i) overlays[i]->Draw(*backend);

  static const std::shared_ptr<const Sprite> kNoBackdrop;
  if (backend->SetBarsBackdrop(camera ? camera->BarsBackdrop() : kNoBackdrop)) invalidated = true;
  const BarsShade* shade = camera ? camera->Owner().GetComponent<BarsShade>() : nullptr;
  if (backend->SetBarsDarkness(shade ? shade->Darkness : 0.0f)) invalidated = true;
  // Taken on its own line because it reports a loss only once: inside the condition below,
  // short-circuiting could leave it pending and repaint a later frame for nothing.
  const bool lost = backend->TakeInvalidation();
  if (invalidated || lost || OverlaysDirty() || !backend->RecordingEqualsLastDrawn()) {
    // A dirty overlay or a changed list alone permits a partial repaint; the whole output is
    // redrawn only after an invalidation or lost contents.
    backend->ExecuteRecording(invalidated || lost);
    ++framesDrawn;
    invalidated = false;
  }
  // Comes after recording and drawing, since items holds raw pointers that a handler could leave
  // dangling.
  SendVisibilityChanges();
}

bool RenderSystem::ScreenshotWithoutPixels(const std::string& path) {
  // The null backend recorded nothing: record the frame as it stands into an offscreen target.
  const int w = Engine::HasCurrent() ? Engine::Current().ScreenWidth() : backend->OutputWidth();
  const int h = Engine::HasCurrent() ? Engine::Current().ScreenHeight() : backend->OutputHeight();
  const Camera* camera = Camera::Main();
  const Rect view = camera ? camera->ViewRect() : Rect{};
  items.clear();
  // Render has just sent these changes; clearing the lists keeps them from being sent twice.
  becameVisible.clear();
  becameInvisible.clear();
  visibleCount = 0;
  CollectSprites(camera, view, true);
  if (camera) CollectParticles(view);
  OffscreenBackend target(w, h);
  target.SetLogicalSize(w, h);
  target.BeginRecording(camera ? camera->BackgroundColor() : Color::Black());
  if (camera) RecordWorld(target, *camera);
  for (std::size_t i = 0; i < overlays.size(); ++i) overlays[i]->Draw(target);
  target.ExecuteRecording(true);
  SendVisibilityChanges();
  return target.SavePNG(path);
}

bool RenderSystem::Screenshot(const std::string& path) {
  // A fresh frame: the last drawn list may name textures that have died since.
  invalidated = true;
  Render();
  // Failures from here on are logged and returned as false, while an exception out of Render above
  // reaches the caller.
  try {
    if (!backend->DrawsPixels()) return ScreenshotWithoutPixels(path);
    if (auto* offscreen = dynamic_cast<OffscreenBackend*>(backend.get())) return offscreen->SavePNG(path);
    const int w = backend->LogicalWidth() > 0 ? backend->LogicalWidth() : backend->OutputWidth();
    const int h = backend->LogicalHeight() > 0 ? backend->LogicalHeight() : backend->OutputHeight();
    OffscreenBackend target(w, h);
    target.SetLogicalSize(w, h);
    // Replays the frame just drawn at logical size, so the image does not depend on how far the
    // window scales it.
    target.ExecuteList(backend->LastDrawn(), backend->LastClearColor());
    return target.SavePNG(path);
  } catch (const std::exception& ex) {
    Log::Error("cannot take the screenshot '" + path + "': " + ex.what());
    return false;
  }
}

}  // namespace engine
