#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/physics/Box2DTypes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The last engine asked about and its system: every collider and body asks on each change (a
// whole board when a scene goes), and the lookup by type compares type names.
thread_local const Engine* foundFor = nullptr;
thread_local PhysicsSystem* found = nullptr;

Collider2D* AsCollider(Component* component) {
  return component->GetPlacementFollower() == Component::kCollider ? static_cast<Collider2D*>(component) : nullptr;
}
// Colliders and bodies say so through their placement follower, so no cast is needed.
Rigidbody2D* AsBody(Component* component) {
  return component->GetPlacementFollower() == Component::kBody ? static_cast<Rigidbody2D*>(component) : nullptr;
}

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// Largest absolute axis scale: a circle stays a circle under uneven scaling.
float ShapeScale(const Transform& transform) {
  Vector3 s = transform.LossyScale();
  return std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace

// Box2D calls this while the world is locked: it only records the pair.
class PhysicsSystem::ContactListener : public b2ContactListener {
public:
  explicit ContactListener(PhysicsSystem& owner) : system(owner) {}

  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (ca && cb) system.QueueContact(*ca, *cb);
  }

private:
  PhysicsSystem& system;
};

// Box2D asks this when the broad phase finds a new pair: its own category rules first, then the
// game's filter.
class PhysicsSystem::PairFilter : public b2ContactFilter {
public:
  explicit PairFilter(PhysicsSystem& owner) : system(owner) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    if (!system.contactFilter) return true;
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return !ca || !cb || system.contactFilter(*ca, *cb);
  }

private:
  PhysicsSystem& system;
};

PhysicsSystem::PhysicsSystem()
    : world(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravityY))),
      listener(std::make_unique<ContactListener>(*this)),
      pairFilter(std::make_unique<PairFilter>(*this)) {
  world->SetContactListener(listener.get());
  world->SetContactFilter(pairFilter.get());
  colliders.reserve(256);
  bodies.reserve(64);
  pending.reserve(64);
  AdoptExistingComponents();
}

void PhysicsSystem::AdoptExistingComponents() {
  // Objects built before the system was added join the world now, bodies before their colliders.
  if (!Engine::HasCurrent()) return;
  const std::vector<Component*>& all = Engine::Current().Components();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(all[i])) Add(*rb);
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (auto* c = dynamic_cast<Collider2D*>(all[i])) Add(*c);
  }
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the world must not keep handles into it.
  for (Collider2D* c : colliders) {
    c->fixture = nullptr;
    c->ownBody = nullptr;
    c->attachedRigidbody = nullptr;
  }
  for (Rigidbody2D* rb : bodies) {
    rb->body = nullptr;
    rb->watched = false;
  }
  if (found == this) {
    found = nullptr;
    foundFor = nullptr;
  }
  world->SetContactListener(nullptr);
  world->SetContactFilter(nullptr);
}

int PhysicsSystem::ContactCount() const { return world->GetContactCount(); }

PhysicsSystem* PhysicsSystem::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  const Engine& engine = Engine::Current();
  if (foundFor != &engine || !found) {
    foundFor = &engine;
    found = Engine::Current().GetSystem<PhysicsSystem>();
  }
  return found;
}

Vector2 PhysicsSystem::Gravity() const {
  b2Vec2 g = world->GetGravity();
  return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vector2 gravity) {
  if (!IsFinite(gravity)) return;
  world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

bool PhysicsSystem::IsStepping() const { return world->IsLocked(); }

bool PhysicsSystem::RefuseWhileStepping(const char* what) const {
  if (!world->IsLocked()) return false;
  Log::Error(std::string("Physics: cannot ") + what + " while the world is stepping");
  return true;
}

void PhysicsSystem::FixedStep(float dt) {
  SyncTransforms();
  world->Step(dt, kVelocityIterations, kPositionIterations);
  // Box2D updates contacts at the start of a step, before it moves the bodies. When the step
  // moved a body with a shape, a step of zero time updates them again, so that overlaps are
  // reported at the positions the step ended on; bodies moved by hand were seen at the start.
  if (WriteBackAfterStep()) world->Step(0.0f, kVelocityIterations, kPositionIterations);
  DeliverContacts();
}

// ----- colliders and bodies entering and leaving the world -----

void PhysicsSystem::Add(Collider2D& collider) {
  if (collider.fixture || !collider.IsActiveAndEnabled() || collider.Owner().IsDestroyed()) return;
  if (RefuseWhileStepping("add a collider")) return;
  auto* rb = collider.Owner().GetComponent<Rigidbody2D>();
  if (rb && rb->body) {
    collider.attachedRigidbody = rb;
    MakeFixture(collider, *rb->body);
  } else if (rb && rb->IsActiveAndEnabled()) {
    // The body is being activated with its object and takes this collider when it is made; a
    // static body of its own now would be destroyed at once, which costs Box2D a scan of every
    // proxy made this step (quadratic when a whole board is activated in one frame).
    return;
  } else {
    const Transform& t = collider.GetTransform();
    Vector2 position = t.Position().XY();
    if (!IsFinite(position)) position = {};
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(position.x, position.y);
    def.angle = t.Rotation() * math::kDeg2Rad;
    collider.ownBody = world->CreateBody(&def);
    MakeFixture(collider, *collider.ownBody);
  }
  collider.systemIndex = colliders.size();
  colliders.push_back(&collider);
}

void PhysicsSystem::Remove(Collider2D& collider) {
  if (!collider.fixture) return;
  if (RefuseWhileStepping("remove a collider")) return;
  DropContactsOf(collider);
  DestroyFixture(collider);
  std::size_t index = collider.systemIndex;
  if (index < colliders.size() && colliders[index] == &collider) {
    colliders[index] = colliders.back();
    colliders[index]->systemIndex = index;
    colliders.pop_back();
  }
}

void PhysicsSystem::MakeFixture(Collider2D& collider, b2Body& body) {
  float scale = ShapeScale(collider.GetTransform());
  if (!std::isfinite(scale)) scale = 1.0f;
  collider.appliedScale = scale;
  collider.appliedCenter = collider.offset * scale;
  b2FixtureDef def;
  def.isSensor = collider.isTrigger;
  def.density = 1.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture = collider.CreateFixture(body, def, collider.appliedCenter, scale);
  if (collider.attachedRigidbody) {
    collider.attachedRigidbody->ApplyMass();
    Watch(*collider.attachedRigidbody);  // a solid shape can now be woken by the world
  }
}

void PhysicsSystem::DestroyFixture(Collider2D& collider) {
  if (collider.ownBody) {
    world->DestroyBody(collider.ownBody);  // takes its fixture with it
  } else {
    collider.fixture->GetBody()->DestroyFixture(collider.fixture);
  }
  Rigidbody2D* rb = collider.attachedRigidbody;
  collider.fixture = nullptr;
  collider.ownBody = nullptr;
  collider.attachedRigidbody = nullptr;
  if (rb) rb->ApplyMass();
}

void PhysicsSystem::Add(Rigidbody2D& rb) {
  if (rb.body || !rb.IsActiveAndEnabled() || rb.Owner().IsDestroyed()) return;
  if (RefuseWhileStepping("add a body")) return;
  const Transform& t = rb.GetTransform();
  Vector2 position = t.Position().XY();
  if (!IsFinite(position)) position = {};
  b2BodyDef def;
  def.type = ToBox2D(rb.bodyType);
  def.position.Set(position.x, position.y);
  def.angle = t.Rotation() * math::kDeg2Rad;
  def.linearVelocity.Set(rb.velocity.x, rb.velocity.y);
  def.angularVelocity = rb.angularVelocity * math::kDeg2Rad;
  def.enabled = rb.simulated;
  rb.body = world->CreateBody(&def);
  rb.syncedPosition = position;
  rb.syncedRotation = t.Rotation();
  rb.ApplySettings();
  rb.systemIndex = bodies.size();
  bodies.push_back(&rb);
  Watch(rb);  // a new body is awake
  MoveCollidersToBody(rb.Owner(), &rb);
}

void PhysicsSystem::Remove(Rigidbody2D& rb) {
  if (!rb.body) return;
  if (RefuseWhileStepping("remove a body")) return;
  // Keep the motion so that the body resumes it when it comes back.
  b2Vec2 v = rb.body->GetLinearVelocity();
  rb.velocity = {v.x, v.y};
  rb.angularVelocity = rb.body->GetAngularVelocity() * math::kRad2Deg;
  MoveCollidersToBody(rb.Owner(), nullptr);
  Unwatch(rb);
  world->DestroyBody(rb.body);
  rb.body = nullptr;
  std::size_t index = rb.systemIndex;
  if (index < bodies.size() && bodies[index] == &rb) {
    bodies[index] = bodies.back();
    bodies[index]->systemIndex = index;
    bodies.pop_back();
  }
  // The colliders left behind become static ones of their own.
  const auto& components = rb.Owner().Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (Collider2D* c = AsCollider(components[i].get())) Add(*c);
  }
}

void PhysicsSystem::MoveCollidersToBody(GameObject& object, Rigidbody2D* target) {
  const auto& components = object.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Collider2D* c = AsCollider(components[i].get());
    if (!c || (c->fixture && c->attachedRigidbody == target)) continue;
    if (c->fixture) Remove(*c);
    if (target) Add(*c);
  }
}

void PhysicsSystem::OnObjectDestroyed(GameObject& object) {
  const auto& components = object.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i].get();
    if (Collider2D* c = AsCollider(component)) Remove(*c);
    if (Rigidbody2D* rb = AsBody(component)) Remove(*rb);
  }
}

// ----- keeping bodies and transforms in step -----

void PhysicsSystem::SyncTransforms() {
  if (world->IsLocked()) return;
  Transform::TakeChanged(Transform::Follower::Physics, moved);
  for (Transform* t : moved) QueueSyncOfTree(t->Owner());
  // In the order of the world's lists, as a pass over every body and collider would go, so
  // that Box2D sees the moves in the same order.
  std::sort(bodiesToSync.begin(), bodiesToSync.end(),
            [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->systemIndex < b->systemIndex; });
  std::sort(collidersToSync.begin(), collidersToSync.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->systemIndex < b->systemIndex; });
  for (Rigidbody2D* rb : bodiesToSync) {
    rb->syncQueued = false;
    SyncBody(*rb);
  }
  for (Collider2D* c : collidersToSync) {
    c->syncQueued = false;
    SyncCollider(*c);
  }
  bodiesToSync.clear();
  collidersToSync.clear();
}

void PhysicsSystem::QueueSyncOfTree(GameObject& object) {
  const auto& components = object.Components();
  for (std::size_t i = 0;
       (object.PlacementFollowers() & (Component::kBody | Component::kCollider)) != 0 && i < components.size(); ++i) {
    Component* component = components[i].get();
    if (component->GetPlacementFollower() == Component::kBody) {
      auto* rb = static_cast<Rigidbody2D*>(component);
      if (rb->body && !rb->syncQueued && rb->systemIndex < bodies.size() && bodies[rb->systemIndex] == rb) {
        rb->syncQueued = true;
        bodiesToSync.push_back(rb);
      }
    } else if (component->GetPlacementFollower() == Component::kCollider) {
      auto* c = static_cast<Collider2D*>(component);
      if (c->fixture && !c->syncQueued && c->systemIndex < colliders.size() && colliders[c->systemIndex] == c) {
        c->syncQueued = true;
        collidersToSync.push_back(c);
      }
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) QueueSyncOfTree(*object.GetChild(i));
}

void PhysicsSystem::SyncBody(Rigidbody2D& rb) {
  const Transform& t = rb.GetTransform();
  Vector2 position = t.Position().XY();
  float rotation = t.Rotation();
  if (position == rb.syncedPosition && rotation == rb.syncedRotation) return;
  if (!IsFinite(position) || !std::isfinite(rotation)) return;
  // Moved by hand since the last step: the body follows (and wakes, to report contacts).
  rb.body->SetTransform(b2Vec2(position.x, position.y), rotation * math::kDeg2Rad);
  if (rb.body->IsAwake() || !wakeFilter || wakeFilter(rb)) {
    rb.body->SetAwake(true);
    Watch(rb);
  }
  rb.syncedPosition = position;
  rb.syncedRotation = rotation;
}

void PhysicsSystem::SyncCollider(Collider2D& c) {
  const Transform& t = c.GetTransform();
  float scale = ShapeScale(t);
  if (scale != c.appliedScale && std::isfinite(scale)) {
    c.appliedScale = scale;
    c.RefreshShape();
  }
  if (!c.ownBody) return;
  Vector2 position = t.Position().XY();
  float angle = t.Rotation() * math::kDeg2Rad;
  b2Vec2 current = c.ownBody->GetPosition();
  if (position.x == current.x && position.y == current.y && angle == c.ownBody->GetAngle()) return;
  if (!IsFinite(position) || !std::isfinite(angle)) return;
  c.ownBody->SetTransform(b2Vec2(position.x, position.y), angle);
}

void PhysicsSystem::Watch(Rigidbody2D& rb) {
  if (rb.watched || !rb.body) return;
  rb.watched = true;
  rb.watchSlot = watched.size();
  watched.push_back(&rb);
}

void PhysicsSystem::Unwatch(Rigidbody2D& rb) {
  if (!rb.watched) return;
  rb.watched = false;
  std::size_t slot = rb.watchSlot;
  if (slot < watched.size() && watched[slot] == &rb) {
    watched[slot] = watched.back();
    watched[slot]->watchSlot = slot;
    watched.pop_back();
  }
}

namespace {
// A body with a solid shape can be woken by the world itself (a touch begins or ends); one with
// only triggers is woken by hand alone, since trigger contacts wake nobody.
bool HasSolidShape(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (!f->IsSensor()) return true;
  }
  return false;
}
}  // namespace

bool PhysicsSystem::WriteBackAfterStep() {
  // In the order of the world's list, as a pass over every body would go, so that transforms
  // change in the same order.
  auto byIndex = [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->systemIndex < b->systemIndex; };
  if (!std::is_sorted(watched.begin(), watched.end(), byIndex)) std::sort(watched.begin(), watched.end(), byIndex);
  bool movedShapes = false;
  std::size_t kept = 0;
  for (Rigidbody2D* rb : watched) {
    // A sleeping body has not moved since it fell asleep.
    if (rb->bodyType != RigidbodyType2D::Static && rb->body->IsEnabled() && rb->body->IsAwake()) {
      Transform& t = rb->GetTransform();
      b2Vec2 p = rb->body->GetPosition();
      if (p.x != rb->syncedPosition.x || p.y != rb->syncedPosition.y) {
        t.SetPosition(Vector3(p.x, p.y, t.Position().z));
        if (rb->body->GetFixtureList()) movedShapes = true;
      }
      if (!rb->freezeRotation) {
        float degrees = rb->body->GetAngle() * math::kRad2Deg;
        if (std::fabs(degrees - rb->syncedRotation) > 1e-4f) t.SetRotation(degrees);
      }
      // Remember the transform as it reads back, so that only a move by hand counts as one.
      rb->syncedPosition = t.Position().XY();
      rb->syncedRotation = t.Rotation();
    }
    // Asleep with triggers only: nothing but a call by hand wakes it, and that watches it again.
    if (rb->body->IsAwake() || HasSolidShape(*rb->body)) {
      rb->watchSlot = kept;
      watched[kept++] = rb;
    } else {
      rb->watched = false;
    }
  }
  watched.resize(kept);
  return movedShapes;
}

// ----- trigger contacts -----

void PhysicsSystem::QueueContact(Collider2D& a, Collider2D& b) { pending.push_back({&a, &b}); }

void PhysicsSystem::DropContactsOf(const Collider2D& collider) {
  for (PendingContact& contact : pending) {
    if (contact.a == &collider || contact.b == &collider) contact = {nullptr, nullptr};
  }
}

namespace {
// A contact is handed out only while both colliders are in the world and neither object is
// on its way out; handlers earlier in the delivery may have changed either.
bool Deliverable(const Collider2D* a, const Collider2D* b) {
  return a && b && a->IsInWorld() && b->IsInWorld() && !a->Owner().IsDestroyed() && !b->Owner().IsDestroyed();
}
}  // namespace

void PhysicsSystem::DeliverContacts() {
  lastStepContacts = 0;
  // Handlers cannot add contacts (the world only finds them while stepping), so the list keeps
  // its size; they may only clear entries through DropContactsOf.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (!Deliverable(pending[i].a, pending[i].b)) continue;
    ++lastStepContacts;
    Deliver(*pending[i].a, *pending[i].b);
    if (Deliverable(pending[i].a, pending[i].b)) Deliver(*pending[i].b, *pending[i].a);
  }
  pending.clear();
}

void PhysicsSystem::Deliver(Collider2D& to, Collider2D& other) {
  GameObject& object = to.Owner();
  const auto& components = object.Components();
  std::size_t count = components.size();  // components added by a handler wait for the next contact
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    if (!Deliverable(&to, &other)) return;
    Component& component = *components[i];
    if (!component.IsActiveAndEnabled()) continue;
    try {
      component.OnTriggerEnter2D(other);
    } catch (const std::exception& ex) {
      Log::Error("OnTriggerEnter2D of " + object.Name() + "/" + component.TypeName() + " failed: " + ex.what());
    }
  }
}

}  // namespace engine
