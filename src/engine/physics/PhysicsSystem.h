#pragma once
// The 2D physics world (Box2D) as an engine system. Add it once, after the input system and
// before any scene is built:
//
//   engine.AddSystem<InputSystem>();
//   engine.AddSystem<PhysicsSystem>();
//
// Each fixed 0.02 s step it matches static and kinematic bodies (and hand-moved dynamic ones)
// to their transforms, steps the world, writes dynamic bodies back to their transforms, and then
// delivers the trigger contacts that began during the step: OnTriggerEnter2D on every active,
// enabled component of both objects, once per newly overlapping pair. Handlers may switch
// colliders off, deactivate or destroy objects: a queued contact whose collider has left the
// world, or whose object is being destroyed, is dropped. The world is never changed while Box2D
// is stepping.
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/scene/EngineSystem.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

class PhysicsSystem : public EngineSystem {
public:
  static constexpr float kDefaultGravityY = -9.81f;

  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The running engine's physics system, or null when it has none.
  static PhysicsSystem* Find();

  void FixedStep(float dt) override;
  void OnObjectDestroyed(GameObject& object) override;

  Vector2 Gravity() const;
  void SetGravity(Vector2 gravity);
  b2World& World() { return *world; }
  const b2World& World() const { return *world; }
  // True while Box2D is inside its step; nothing may add or remove bodies then.
  bool IsStepping() const;
  // Matches bodies and colliders to transforms moved since the last step. Runs before every
  // step, and before every query so that rays see objects where tweens have just put them.
  void SyncTransforms();
  // Trigger contacts that began in the last step and were handed out.
  int LastStepContactCount() const { return lastStepContacts; }
  // Box2D contacts alive now, touching or not (each costs the world a visit per step).
  int ContactCount() const;

  // Decides whether two shapes whose bounds have come to overlap make a contact at all. It is
  // asked once per pair, inside the step, when the pair is found; a refused pair is asked again
  // only after one of the two has left the world or moved away and back. A game refuses the
  // pairs that can never matter (pieces resting side by side), which then cost the world
  // nothing per step. Without a filter every pair makes a contact.
  using ContactFilter = std::function<bool(const Collider2D&, const Collider2D&)>;
  void SetContactFilter(ContactFilter filter) { contactFilter = std::move(filter); }

  // Decides whether a sleeping body moved by hand wakes up. A body wakes so that it reports its
  // contacts, which only a body that something awake cannot meet has no need of; a game keeps
  // its resting pieces asleep while a scroll carries them, so that the world does not solve a
  // whole board until it dozes off again. Without a filter every moved body wakes.
  using WakeFilter = std::function<bool(const Rigidbody2D&)>;
  void SetWakeFilter(WakeFilter filter) { wakeFilter = std::move(filter); }

  // Called by the components as they enter and leave the world.
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  // Lists a body that may be awake (made, moved by hand, given a velocity or new settings), so
  // that the step after reads it back; the others are asleep and are not visited.
  void Watch(Rigidbody2D& body);
  // Called by the contact listener during the step.
  void QueueContact(Collider2D& a, Collider2D& b);

private:
  class ContactListener;
  class PairFilter;
  struct PendingContact {
    Collider2D* a;
    Collider2D* b;
  };

  void AdoptExistingComponents();
  bool RefuseWhileStepping(const char* what) const;
  void MakeFixture(Collider2D& collider, b2Body& body);
  void DestroyFixture(Collider2D& collider);
  void MoveCollidersToBody(GameObject& object, Rigidbody2D* target);
  // Lists the bodies and colliders of this world in the object and its descendants.
  void QueueSyncOfTree(GameObject& object);
  void SyncCollider(Collider2D& collider);
  void SyncBody(Rigidbody2D& body);
  void Unwatch(Rigidbody2D& body);
  // True when the step moved a body that has a shape.
  bool WriteBackAfterStep();
  void DeliverContacts();
  void Deliver(Collider2D& to, Collider2D& other);
  void DropContactsOf(const Collider2D& collider);

  std::unique_ptr<b2World> world;
  std::unique_ptr<ContactListener> listener;
  std::unique_ptr<PairFilter> pairFilter;
  ContactFilter contactFilter;
  WakeFilter wakeFilter;
  std::vector<Collider2D*> colliders;
  std::vector<Rigidbody2D*> bodies;
  // The bodies that can have moved in a step: those awake after the last one, those woken by
  // hand since, and those with a solid shape (which the world itself wakes on touching).
  std::vector<Rigidbody2D*> watched;
  std::vector<PendingContact> pending;
  // Reused by SyncTransforms: transforms moved since the last sync, and what they carry.
  std::vector<Transform*> moved;
  std::vector<Rigidbody2D*> bodiesToSync;
  std::vector<Collider2D*> collidersToSync;
  int lastStepContacts = 0;
};

}  // namespace engine
