#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

struct TriggerCall {
  std::string self;
  std::string other;
  bool worldLocked;
};

std::vector<TriggerCall> triggerCalls;

// Records every trigger contact, and whether Box2D was still inside its step at the time.
class TriggerRecorder : public Component {
public:
  void OnTriggerEnter2D(Collider2D& other) override {
    triggerCalls.push_back({Owner().Name(), other.Owner().Name(), PhysicsSystem::Find()->IsStepping()});
  }
};

// Advances its object by hand every physics step, the way a shot bubble flies.
class HandMover : public Component {
public:
  explicit HandMover(Vector2 step) : perStep(step) {}
  void FixedUpdate() override { GetTransform().Translate(Vector3(perStep)); }
  Vector2 perStep;
};

class PhysicsTest : public ::testing::Test {
protected:
  void SetUp() override { triggerCalls.clear(); }

  GameObject* Circle(const std::string& name, Vector2 at, float radius, bool trigger = true,
                     int layer = LayerMask::kDefault) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform().SetPosition(Vector3(at));
    go->AddComponent<CircleCollider2D>(radius, trigger);
    go->AddComponent<TriggerRecorder>();
    return go;
  }

  Rigidbody2D& Body(GameObject* go, float gravityScale = 0.0f, Vector2 velocity = {}) {
    auto& rb = go->AddComponent<Rigidbody2D>();
    rb.SetGravityScale(gravityScale);
    rb.SetVelocity(velocity);
    return rb;
  }

  int CallsOf(const std::string& name) const {
    int n = 0;
    for (const auto& call : triggerCalls) n += call.self == name ? 1 : 0;
    return n;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kStep);
  }

  Engine engine;
  PhysicsSystem& physics = engine.AddSystem<PhysicsSystem>();
};

TEST_F(PhysicsTest, MovingTriggerEntersStaticTriggerOnceOnBothSidesAfterTheStep) {
  GameObject* shot = Circle("shot", {0, 0}, 0.3f);
  Body(shot, 0.0f, {5.0f, 0.0f});
  Circle("target", {2.05f, 0}, 0.3f);

  int firstContactStep = -1;
  for (int i = 0; i < 40; ++i) {
    engine.Step(kStep);
    if (firstContactStep < 0 && !triggerCalls.empty()) firstContactStep = i;
  }
  ASSERT_EQ(triggerCalls.size(), 2u);  // one begin per pair, although the circles overlap for many steps
  EXPECT_EQ(CallsOf("shot"), 1);
  EXPECT_EQ(CallsOf("target"), 1);
  for (const auto& call : triggerCalls) EXPECT_FALSE(call.worldLocked);
  // 0.1 per step: at 1.4 the circles are 0.05 apart, at 1.5 they overlap (the 15th step).
  EXPECT_EQ(firstContactStep, 14);
  EXPECT_NEAR(shot->GetTransform().Position().x, 40 * kStep * 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, BodyMovedByHandEachStepReachesTheTrigger) {
  GameObject* shot = Circle("shot", {0, 0}, 0.3f);
  Body(shot);
  shot->AddComponent<HandMover>(Vector2{0.0f, 0.28f});  // 14 units/s, just under a radius per step
  Circle("bubble", {0, 3}, 0.3f);
  Steps(10);
  EXPECT_EQ(CallsOf("shot"), 1);
  EXPECT_EQ(CallsOf("bubble"), 1);
  EXPECT_NEAR(shot->GetTransform().Position().y, 2.8f, 1e-4f);  // the hand move is not undone
}

TEST_F(PhysicsTest, StaticTriggerFollowsItsTransformBetweenSteps) {
  GameObject* shot = Circle("shot", {0, 0}, 0.3f);
  Body(shot);
  GameObject* bubble = Circle("bubble", {5, 5}, 0.3f);
  Steps(2);
  EXPECT_TRUE(triggerCalls.empty());
  bubble->GetTransform().SetPosition(Vector3(0.2f, 0.0f));  // as a tween would move it
  Steps(1);
  EXPECT_EQ(CallsOf("bubble"), 1);
}

// Resting pieces sleep; moves by hand, also of a parent, still reach the world and wake them.
TEST_F(PhysicsTest, SleepingBodiesAndMovedParentsStillMeetEveryTrigger) {
  GameObject* board = GameObject::Create("board");
  GameObject* resting = Circle("resting", {0, 0}, 0.3f);
  resting->SetParent(board);
  Body(resting).SetSleepingAllowed(true);
  GameObject* neighbour = Circle("neighbour", {3, 0}, 0.3f);
  neighbour->SetParent(board);
  Body(neighbour).SetSleepingAllowed(true);
  GameObject* staticOne = Circle("static", {0, 3}, 0.3f);
  staticOne->SetParent(board);
  Steps(60);  // both bodies fall asleep
  EXPECT_TRUE(triggerCalls.empty());

  // The parent moves: every child follows, the static collider included.
  board->GetTransform().SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 3}), staticOne->GetComponent<CircleCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({13, 0}), neighbour->GetComponent<CircleCollider2D>());
  Steps(60);

  // A sleeping body moved by hand onto another sleeping one wakes and reports the contact.
  resting->GetTransform().SetPosition({12.8f, 0, 0});
  Steps(1);
  EXPECT_EQ(CallsOf("resting"), 1);
  EXPECT_EQ(CallsOf("neighbour"), 1);
  // A moving shot meets a sleeping piece.
  Steps(60);
  GameObject* shot = Circle("shot", {10, 1}, 0.3f);
  Body(shot);
  shot->AddComponent<HandMover>(Vector2{0.0f, 0.28f});
  Steps(10);
  EXPECT_EQ(CallsOf("static"), 1);
  EXPECT_EQ(CallsOf("shot"), 1);
}

// The game's pair filter: refused pairs make no contact at all (nothing for the world to visit
// each step), while every pair it lets through meets as before.
TEST_F(PhysicsTest, ContactFilterDropsRefusedPairsAndKeepsTheOthers) {
  physics.SetContactFilter([](const Collider2D& a, const Collider2D& b) {
    return a.Owner().Name().rfind("piece", 0) != 0 || b.Owner().Name().rfind("piece", 0) != 0;
  });
  for (int i = 0; i < 3; ++i) Body(Circle("piece" + std::to_string(i), {0.5f * i, 0}, 0.3f)).SetSleepingAllowed(true);
  Steps(5);
  EXPECT_EQ(physics.ContactCount(), 0);
  EXPECT_TRUE(triggerCalls.empty());

  GameObject* shot = Circle("shot", {0.5f, -3}, 0.3f);
  Body(shot);
  shot->AddComponent<HandMover>(Vector2{0.0f, 0.25f});
  Steps(12);
  EXPECT_EQ(CallsOf("shot"), 3);
  EXPECT_EQ(CallsOf("piece0") + CallsOf("piece1") + CallsOf("piece2"), 3);

  // Without the filter, pairs found from then on make contacts again.
  physics.SetContactFilter(nullptr);
  triggerCalls.clear();
  Body(Circle("piece3", {10, 0}, 0.3f));
  Body(Circle("piece4", {10.4f, 0}, 0.3f));
  Steps(2);
  EXPECT_EQ(CallsOf("piece3"), 1);
  EXPECT_EQ(CallsOf("piece4"), 1);
}

// The wake filter: sleeping bodies it keeps asleep follow their transforms and still meet an
// awake shot; the others wake when moved, as every body did without a filter.
TEST_F(PhysicsTest, WakeFilterKeepsRefusedBodiesAsleepAndTheyStillMeetAShot) {
  physics.SetWakeFilter([](const Rigidbody2D& body) { return body.Owner().Name().rfind("piece", 0) != 0; });
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 3; ++i) {
    pieces.push_back(Circle("piece" + std::to_string(i), {0.8f * i, 0}, 0.3f));
    Body(pieces.back()).SetSleepingAllowed(true);
  }
  GameObject* other = Circle("other", {5, 0}, 0.3f);
  Body(other).SetSleepingAllowed(true);
  Steps(40);  // long enough for all of them to fall asleep
  auto awake = [&](GameObject* go) {
    for (b2Body* b = physics.World().GetBodyList(); b; b = b->GetNext()) {
      if (b->GetPosition().x == go->GetTransform().Position().x &&
          b->GetPosition().y == go->GetTransform().Position().y)
        return b->IsAwake();
    }
    ADD_FAILURE() << "no body at " << go->Name();
    return false;
  };
  for (GameObject* piece : pieces) ASSERT_FALSE(awake(piece));
  ASSERT_FALSE(awake(other));

  for (GameObject* go : {pieces[0], pieces[1], pieces[2], other}) go->GetTransform().Translate({0.0f, 1.0f, 0.0f});
  Steps(1);
  for (GameObject* piece : pieces) EXPECT_FALSE(awake(piece)) << piece->Name();
  EXPECT_TRUE(awake(other));
  EXPECT_FLOAT_EQ(Physics2D::Raycast({0.8f, -2}, {0, 1}, 10.0f, LayerMask::kAllLayers).point.y, 0.7f);

  GameObject* shot = Circle("shot", {0.8f, -3}, 0.3f);
  Body(shot);
  shot->AddComponent<HandMover>(Vector2{0.0f, 0.25f});
  Steps(14);
  EXPECT_EQ(CallsOf("shot"), 1);
  EXPECT_EQ(CallsOf("piece1"), 1);
}

// Sleeping bodies are not read back after a step, but every way of waking one brings it back:
// a velocity given by hand, and for a solid shape a touch by another body inside the step.
TEST_F(PhysicsTest, SleepingBodiesMoveAgainWhenWokenByHandOrByATouch) {
  GameObject* trigger = Circle("trigger", {0, 5}, 0.3f);
  Body(trigger).SetSleepingAllowed(true);
  GameObject* solid = Circle("solid", {0, 0}, 0.3f, false);
  Body(solid).SetSleepingAllowed(true);
  Steps(40);  // both asleep

  trigger->GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
  GameObject* ball = Circle("ball", {-2, 0}, 0.3f, false);
  Body(ball, 0.0f, {5.0f, 0.0f});
  Steps(25);
  EXPECT_NEAR(trigger->GetTransform().Position().x, 0.5f, 1e-3f);
  EXPECT_GT(solid->GetTransform().Position().x, 0.05f);  // pushed: the touch woke it
  EXPECT_EQ(solid->GetTransform().Position().x, solid->GetComponent<Rigidbody2D>()->Position().x);
}

struct GravityCase {
  float gravityScale;
  float expectedDrop;  // ½ g t² after 1 s
};

class PhysicsGravityTest : public PhysicsTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(PhysicsGravityTest, BodyFallsByHalfGTSquared) {
  GameObject* go = Circle("falling", {0, 10}, 0.3f, false);
  Body(go, GetParam().gravityScale);
  Steps(50);
  float drop = 10.0f - go->GetTransform().Position().y;
  // Box2D integrates velocity first, so it runs one step ahead of the exact curve (about 2 %).
  EXPECT_NEAR(drop, GetParam().expectedDrop, 0.03f * GetParam().expectedDrop + 1e-5f);
  EXPECT_FLOAT_EQ(go->GetTransform().Position().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsGravityScales, PhysicsGravityTest,
                         ::testing::Values(GravityCase{1.0f, 4.905f}, GravityCase{0.0f, 0.0f},
                                           GravityCase{4.0f, 19.62f}),
                         [](const ::testing::TestParamInfo<GravityCase>& row) {
                           return "Scale" + std::to_string(static_cast<int>(row.param.gravityScale));
                         });

TEST_F(PhysicsTest, ColliderOffMeansNoContactAndBackOnMeansContact) {
  GameObject* shot = Circle("shot", {0, 0}, 0.3f);
  Body(shot);
  GameObject* bubble = Circle("bubble", {0.2f, 0}, 0.3f);
  auto* collider = bubble->GetComponent<CircleCollider2D>();
  collider->SetEnabled(false);
  Steps(3);
  EXPECT_TRUE(triggerCalls.empty());
  EXPECT_FALSE(Physics2D::Raycast({-2, 0}, {1, 0}, 10.0f, LayerMask::kAllLayers).collider == collider);

  collider->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(CallsOf("bubble"), 1);
  // Off and on again while overlapping counts as a new contact.
  collider->SetEnabled(false);
  collider->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(CallsOf("bubble"), 2);
  EXPECT_EQ(CallsOf("shot"), 2);
}

TEST_F(PhysicsTest, GravityKeepsActingOnABodyWhoseColliderIsOff) {
  GameObject* go = Circle("piece", {0, 0}, 0.3f);
  Body(go, 1.0f);
  go->GetComponent<CircleCollider2D>()->SetEnabled(false);
  Steps(10);
  EXPECT_LT(go->GetTransform().Position().y, -0.1f);
}

TEST_F(PhysicsTest, DeactivatedObjectLeavesTheWorldAndComesBack) {
  GameObject* shot = Circle("shot", {0, 0}, 0.3f);
  Body(shot);
  GameObject* bubble = Circle("bubble", {3, 0}, 0.3f);
  bubble->SetActive(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
  EXPECT_FALSE(Physics2D::OverlapPoint({3, 0}));

  bubble->SetActive(true);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, bubble->GetComponent<CircleCollider2D>());
  shot->GetTransform().SetPosition(Vector3(2.9f, 0.0f));
  Steps(1);
  EXPECT_EQ(CallsOf("bubble"), 1);
}

TEST_F(PhysicsTest, RaycastReturnsTheFirstCircleInLineWithItsSurfacePoint) {
  // Made far to near, so that the world's own order is not the answer.
  for (int x : {5, 2, 4, 1, 3}) Circle("c" + std::to_string(x), {static_cast<float>(x), 0}, 0.25f);
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.Object()->Name(), "c1");
  EXPECT_NEAR(hit.point.x, 0.75f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 0.75f, 1e-4f);

  // Diagonal: a circle of radius 1 at (3, 4) is met 4 units out, at (2.4, 3.2).
  Circle("diagonal", {30, 40}, 10.0f);
  RaycastHit2D diagonal = Physics2D::Raycast({0, 0}, {3, 4}, 100.0f);
  ASSERT_TRUE(diagonal);
  EXPECT_EQ(diagonal.Object()->Name(), "diagonal");
  EXPECT_NEAR(diagonal.point.x, 24.0f, 1e-3f);
  EXPECT_NEAR(diagonal.point.y, 32.0f, 1e-3f);
  EXPECT_NEAR(diagonal.normal.x, -0.6f, 1e-4f);
  EXPECT_NEAR(diagonal.normal.y, -0.8f, 1e-4f);
  EXPECT_NEAR(diagonal.distance, 40.0f, 1e-3f);
  EXPECT_NEAR(diagonal.fraction, 0.4f, 1e-5f);
}

TEST_F(PhysicsTest, RaycastHonoursLayersDistanceAndWhereTheRayStarts) {
  GameObject* wall = Circle("wall", {1, 0}, 0.25f, false, LayerMask::kWall);
  Circle("bubble", {3, 0}, 0.25f, true, LayerMask::kBubble);
  Circle("other", {5, 0}, 0.25f, true, LayerMask::kDefault);

  struct Case {
    Vector2 origin;
    float distance;
    int mask;
    const char* expected;  // nullptr: no hit
  };
  const Case cases[] = {
      {{0, 0}, Physics2D::kInfinity, LayerMask::kAllLayers, "wall"},
      {{0, 0}, Physics2D::kInfinity, LayerMask::GetMask("Bubble"), "bubble"},
      {{0, 0}, Physics2D::kInfinity, LayerMask::GetMask("Bubble", "Wall"), "wall"},
      {{0, 0}, Physics2D::kInfinity, LayerMask::GetMask("Default"), "other"},
      {{0, 0}, Physics2D::kInfinity, LayerMask::GetMask("UI"), nullptr},
      {{0, 0}, 0.5f, LayerMask::kAllLayers, nullptr},  // stops short of the wall
      {{0, 0}, 0.76f, LayerMask::kAllLayers, "wall"},
      {{1, 0}, Physics2D::kInfinity, LayerMask::kAllLayers, "bubble"},  // starts inside the wall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("origin x ") + std::to_string(c.origin.x) + " mask " + std::to_string(c.mask));
    RaycastHit2D hit = Physics2D::Raycast(c.origin, {1, 0}, c.distance, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit);
    } else {
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit.Object()->Name(), c.expected);
    }
  }
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).Layer(), LayerMask::NameToLayer("Wall"));
  // A layer changed after the collider was made is the one queries see.
  wall->SetLayer(LayerMask::kUI);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10.0f, LayerMask::GetMask("Wall", "Bubble")).Object()->Name(), "bubble");
}

TEST_F(PhysicsTest, ZeroDirectionRaycastAndOverlapPointFindTheContainingCollider) {
  GameObject* a = Circle("a", {0, 0}, 1.0f);
  GameObject* b = Circle("b", {1.5f, 0}, 1.0f, true, LayerMask::kBubble);
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.1f}), a->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.0f}), b->GetComponent<Collider2D>());  // both contain it; b is nearer
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.0f}, LayerMask::GetMask("Default")), a->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.5f}), nullptr);

  RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.1f}, {0, 0});
  EXPECT_EQ(hit.collider, a->GetComponent<Collider2D>());
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 1.5f}, {0, 0}));
}

TEST_F(PhysicsTest, ColliderOffsetAndScaleMoveAndGrowTheShape) {
  GameObject* go = Circle("scaled", {0, 0}, 0.5f);
  auto* circle = go->GetComponent<CircleCollider2D>();
  circle->SetOffset({1, 0});
  go->GetTransform().SetLocalScale({2, 2, 1});
  // Centre at 2 × offset, radius 2 × 0.5.
  RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 1.0f, 1e-4f);
  EXPECT_NEAR(circle->WorldCenter().x, 2.0f, 1e-5f);
  circle->SetRadius(1.0f);
  EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}).point.x, 0.0f, 1e-4f);
}

// Destroys its own object on its first contact.
class SelfDestroyer : public Component {
public:
  void OnTriggerEnter2D(Collider2D&) override { GameObject::Destroy(&Owner()); }
};

TEST_F(PhysicsTest, DestroyingAnObjectInsideTheContactHandlerIsSafe) {
  // The shot lands on two bubbles in the same step; its first contact destroys it.
  GameObject* shot = Circle("shot", {0, 0}, 0.3f);
  Body(shot);
  shot->AddComponent<SelfDestroyer>();
  Circle("left", {-0.2f, 0}, 0.3f);
  Circle("right", {0.2f, 0}, 0.3f);
  ObjectRef ref = shot->Ref();
  Steps(1);
  EXPECT_EQ(CallsOf("shot"), 1);  // the second contact waited for an object on its way out
  EXPECT_LE(CallsOf("left") + CallsOf("right"), 1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 0.25f}));
  std::size_t calls = triggerCalls.size();
  Steps(2);
  EXPECT_EQ(triggerCalls.size(), calls);
}

// Switches the other collider off when it is touched, as a pop does.
class OtherSwitcher : public Component {
public:
  void OnTriggerEnter2D(Collider2D& other) override {
    other.SetEnabled(false);
    other.SetEnabled(true);
    Owner().GetComponent<Collider2D>()->SetEnabled(false);
  }
};

TEST_F(PhysicsTest, HandlersMaySwitchCollidersDuringDelivery) {
  GameObject* shot = Circle("shot", {0, 0}, 0.3f);
  Body(shot);
  GameObject* bubble = Circle("bubble", {0.3f, 0}, 0.3f);
  bubble->AddComponent<OtherSwitcher>();
  Steps(3);
  EXPECT_FALSE(bubble->GetComponent<CircleCollider2D>()->IsInWorld());
  EXPECT_TRUE(shot->GetComponent<CircleCollider2D>()->IsInWorld());
  EXPECT_EQ(CallsOf("bubble"), 1);
}

TEST_F(PhysicsTest, RigidbodyAddedOrRemovedCarriesTheColliders) {
  GameObject* go = Circle("piece", {0, 0}, 0.3f, false);
  auto* collider = go->GetComponent<CircleCollider2D>();
  auto& rb = Body(go, 1.0f);
  EXPECT_EQ(collider->AttachedRigidbody(), &rb);
  Steps(10);
  float y = go->GetTransform().Position().y;
  EXPECT_LT(y, 0.0f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, y}), collider);  // the shape moved with the body

  rb.SetEnabled(false);
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
  EXPECT_TRUE(collider->IsInWorld());
  Steps(5);
  EXPECT_FLOAT_EQ(go->GetTransform().Position().y, y);  // static now
  EXPECT_EQ(Physics2D::OverlapPoint({0, y}), collider);
}

TEST_F(PhysicsTest, FailingHandlerIsLoggedAndTheOtherSideStillHearsOfTheContact) {
  class Thrower : public Component {
  public:
    void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
  };
  CaptureSink log;
  GameObject* shot = Circle("shot", {0, 0}, 0.3f);
  Body(shot);
  shot->AddComponent<Thrower>();
  Circle("bubble", {0.3f, 0}, 0.3f);
  Steps(1);
  EXPECT_EQ(CallsOf("bubble"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("Bubble")), "Bubble");
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::GetMask("Wall", "Bubble"), (1 << LayerMask::kWall) | (1 << LayerMask::kBubble));
  ASSERT_TRUE(LayerMask::SetLayerName(9, "Effects"));
  EXPECT_EQ(LayerMask::GetMask("Effects"), 1 << 9);
  EXPECT_FALSE(LayerMask::SetLayerName(10, "Effects"));  // a name names one layer
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
  CaptureSink log;
  EXPECT_EQ(LayerMask::GetMask("Nope", "Wall"), 1 << LayerMask::kWall);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(PhysicsLateSystemTest, ObjectsBuiltBeforeThePhysicsSystemJoinItsWorld) {
  Engine engine;
  GameObject* go = GameObject::Create("early");
  go->AddComponent<CircleCollider2D>(0.5f, true);
  go->AddComponent<Rigidbody2D>().SetGravityScale(1.0f);
  engine.AddSystem<PhysicsSystem>();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), go->GetComponent<CircleCollider2D>());
  EXPECT_NE(go->GetComponent<CircleCollider2D>()->AttachedRigidbody(), nullptr);
  engine.Step(0.1f);
  EXPECT_LT(go->GetTransform().Position().y, 0.0f);
}

}  // namespace
