/*
 * Runs an object pool inside a hand-stepped engine and checks ownership, order of reuse, counts
 * and timed returns. GetObject hands out an idle instance or makes one from Template, ReturnObject
 * deactivates it and queues it, and Reset takes back what is still out. IdleCount and CreatedCount
 * tell reuse apart from fresh creation.
 */
#include <gtest/gtest.h>

#include "core/AutoKillPooled.h"
#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "engine/scene/Engine.h"

using namespace KorrinMirthbay;
using engine::GameObject;

namespace {

class PoolFixture : public ::testing::Test {
protected:
  engine::Engine engine;
  GameObject* poolObject = GameObject::Create("pool");
  ObjectPool& pool = poolObject->AddComponent<ObjectPool>();
  void SetUp() override {
    pool.Template = engine::Template{"piece", [](GameObject&) {}};
  }
};

TEST_F(PoolFixture, AnEmptyPoolMakesAnInstanceThatBelongsToIt) {
  GameObject* a = pool.GetObject();
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), poolObject);
  ASSERT_NE(a->GetComponent<PooledObject>(), nullptr);
  EXPECT_EQ(a->GetComponent<PooledObject>()->Pool, &pool);
}

TEST_F(PoolFixture, ReturnsAreHandedOutOldestFirstAndOnlyOnce) {
  GameObject* a = pool.GetObject();
  GameObject* b = pool.GetObject();
  pool.ReturnObject(a);
  pool.ReturnObject(b);
  // A second return of an idle instance must not queue it twice, or two callers would share it.
  pool.ReturnObject(a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(pool.IdleCount(), 2u);
  EXPECT_EQ(pool.GetObject(), a);
  EXPECT_EQ(pool.GetObject(), b);
  EXPECT_EQ(pool.CreatedCount(), 2);
}

TEST_F(PoolFixture, InitializeAddsIdleInstancesAndResetTakesBackActiveOnes) {
  pool.InitialSize = 5;
  pool.Initialize();
  EXPECT_EQ(pool.IdleCount(), 5u);
  for (int i = 0; i < 3; ++i) pool.GetObject();
  EXPECT_EQ(pool.IdleCount(), 2u);
  pool.Reset();
  EXPECT_EQ(pool.IdleCount(), 5u);
  EXPECT_EQ(pool.CreatedCount(), 5);
}

TEST_F(PoolFixture, AutoKillStartsAFreshCountOnEachActivation) {
  pool.Template = engine::Template{"fx", [](GameObject& root) { root.AddComponent<AutoKillPooled>().Delay = 2.0f; }};
  GameObject* fx = pool.GetObject();
  for (int i = 0; i < 19; ++i) engine.Step(0.1f);
  // 19 steps make 1.9 s; the twentieth reaches the 2 s delay.
  EXPECT_TRUE(fx->ActiveSelf());
  engine.Step(0.1f);
  EXPECT_FALSE(fx->ActiveSelf());
  EXPECT_EQ(pool.GetObject(), fx);
  // Time left over from the first activation would switch the object off early here.
  for (int i = 0; i < 19; ++i) engine.Step(0.1f);
  EXPECT_TRUE(fx->ActiveSelf());
  engine.Step(0.1f);
  EXPECT_FALSE(fx->ActiveSelf());
}

}  // namespace
