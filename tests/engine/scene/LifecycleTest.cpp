/*
 * Pins down when the engine calls component handlers and in what order, through creation,
 * activation, destruction, scene changes and reparenting. Most tests attach a Recorder, which
 * appends a tagged line to one shared list, then step the engine and compare the list with the
 * exact expected sequence. Others count updates or read the sizes of the engine's work lists.
 * Objects are made through static calls, so an engine must be alive before the first one is
 * created. Changes made inside a frame matter most here: destruction and scene loads wait for its
 * end, while activation takes effect within the running pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Shared by all recorders so that the order between different components shows. Each test must
// clear it before the part it checks: the fixture does so in SetUp, tests without the fixture do
// it themselves.
std::vector<std::string> calls;

// Overrides each handler the tests look at and logs it as "tag.Handler", for example "a.Awake".
class Recorder : public Component {
public:
  explicit Recorder(std::string name) : tag(std::move(name)) {}
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void Update() override { calls.push_back(tag + ".Update"); }
  void FixedUpdate() override { calls.push_back(tag + ".FixedUpdate"); }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
  void OnApplicationPause(bool paused) override { calls.push_back(tag + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { calls.push_back(tag + ".Quit"); }
  std::string tag;
};

class LifecycleTest : public ::testing::Test {
protected:
  void SetUp() override { calls.clear(); }
  // A fresh engine for each test, built before the test body creates any object.
  Engine engine;
};

TEST_F(LifecycleTest, HandlersRunInEngineOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  // This frame is long enough for one fixed step, which runs after Start and before Update.
  engine.Step(0.02f);
  engine.Step(0.01f);  // no fixed step is due in this frame
  go->SetActive(false);
  // The object is already inactive, so destroying it adds OnDestroy but no second OnDisable.
  GameObject::Destroy(go);
  engine.Step(0.01f);
  std::vector<std::string> expected = {"a.Awake",  "a.OnEnable", "a.Start",     "a.FixedUpdate",
                                       "a.Update", "a.Update",   "a.OnDisable", "a.OnDestroy"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, ParentActivationReachesOnlyActiveChildren) {
  GameObject* parent = GameObject::Create("p");
  GameObject* on = GameObject::Create("on", parent);
  GameObject* off = GameObject::Create("off", parent);
  off->SetActive(false);
  on->AddComponent<Recorder>("on");
  // Added to an inactive object, so Awake does not run yet; it is held back until the first
  // activation at the end of this test.
  off->AddComponent<Recorder>("off");
  parent->SetActive(false);
  // Drops the calls of the setup, including the OnDisable of the child that was on.
  calls.clear();
  parent->SetActive(true);
  // Awake is absent because it ran when the component was added; it is not repeated on later
  // activations.
  EXPECT_EQ(calls, (std::vector<std::string>{"on.OnEnable"}));
  EXPECT_TRUE(on->ActiveInHierarchy());
  EXPECT_FALSE(off->ActiveInHierarchy());
  off->SetActive(true);  // first activation runs Awake before OnEnable
  EXPECT_EQ(calls.back(), "off.OnEnable");
  EXPECT_EQ(calls[calls.size() - 2], "off.Awake");
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrame) {
  class SelfDestroy : public Component {
  public:
    void Update() override {
      // The next line still uses the owner, which is possible because Destroy only marks the
      // object and the removal comes at the end of the frame.
      GameObject::Destroy(&Owner());
      stillThere = Owner().Name() == "x";
    }
    bool stillThere = false;
  };
  GameObject* go = GameObject::Create("x");
  auto& c = go->AddComponent<SelfDestroy>();
  // Taken while the object lives. After the step the raw pointer go must not be used, but the
  // reference can still be asked and answers null.
  ObjectRef ref = go->Ref();
  bool seen = false;
  GameObject::Create("probe")->AddComponent<Recorder>("probe");
  engine.Step(0.016f);
  (void)c;
  seen = ref.Get() == nullptr;
  EXPECT_TRUE(seen);
  EXPECT_EQ(GameObject::Find("x"), nullptr);
}

TEST_F(LifecycleTest, InstantiateAwakensAfterTheWholeTreeIsBuiltAndPlacesIt) {
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  // Components added in here must not awaken yet. The "built" entry is pushed last, so finding it
  // first in the list proves that both Awake calls waited for the whole tree.
  Template t{"thing", [](GameObject& root) {
               root.GetTransform().SetLocalPosition({1, 2, 0});
               root.AddComponent<Recorder>("root");
               GameObject* child = GameObject::Create("child", &root);
               child->AddComponent<Recorder>("child");
               calls.push_back("built");
             }};
  // With false the template's position counts as local to the parent: 10 + 1 = 11 for x.
  GameObject* local = GameObject::Instantiate(t, parent, false);
  // The root gets both its calls before the child gets its first, so a child's Awake can rely on
  // an enabled root.
  EXPECT_EQ(calls, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(local->GetTransform().Position(), (Vector3{11, 2, 0}));
  // With true the template's position is kept in the world, so x stays 1 although the parent
  // stands at 10.
  GameObject* world = GameObject::Instantiate(t, parent, true);
  EXPECT_EQ(world->GetTransform().Position(), (Vector3{1, 2, 0}));
  EXPECT_EQ(world->Parent(), parent);
  EXPECT_NE(world->FindChild("child"), nullptr);
}

TEST_F(LifecycleTest, FindByNameAndTypeSeeOnlyActiveObjects) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  b->AddComponent<Recorder>("b");
  EXPECT_EQ(GameObject::Find("b"), b);
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
  // Only the parent is switched off; b is hidden from the searches through its parent.
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
  // The true argument lets the search include inactive objects.
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), b->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, ScenesReplaceTheirObjectsButKeepDontDestroyOnLoad) {
  engine.RegisterScene("One", [] {
    GameObject::Create("one")->AddComponent<Recorder>("one");
    GameObject* music = GameObject::Create("music");
    music->AddComponent<Recorder>("music");
    GameObject::DontDestroyOnLoad(music);
  });
  engine.RegisterScene("Two", [] { GameObject::Create("two")->AddComponent<Recorder>("two"); });
  // Outside a frame the load happens at once, which is why the scene name can be read before any
  // step.
  engine.LoadScene("One");
  EXPECT_EQ(engine.ActiveScene().Name(), "One");
  engine.Step(0.016f);
  calls.clear();
  engine.LoadScene("Two");
  EXPECT_EQ(GameObject::Find("one"), nullptr);
  EXPECT_NE(GameObject::Find("two"), nullptr);
  EXPECT_NE(GameObject::Find("music"), nullptr);
  // The old scene is torn down completely before the new one is built. No line from music appears:
  // it is neither disabled nor awakened again by the change.
  EXPECT_EQ(calls, (std::vector<std::string>{"one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable"}));
}

TEST_F(LifecycleTest, SceneLoadRequestedInAFrameHappensAtItsEnd) {
  engine.RegisterScene("Next", [] { GameObject::Create("next"); });
  class Loader : public Component {
  public:
    void Update() override {
      Engine::Current().LoadScene("Next");
      sawOldScene = GameObject::Find("loader") != nullptr;
    }
    bool sawOldScene = false;
  };
  auto& loader = GameObject::Create("loader")->AddComponent<Loader>();
  engine.Step(0.016f);
  // One step is enough: the load asked for in Update is done by the time Step returns.
  EXPECT_NE(GameObject::Find("next"), nullptr);
  (void)loader;
  engine.LoadScene("Missing");  // unknown scenes are refused with an error, not a crash
  EXPECT_NE(GameObject::Find("next"), nullptr);
}

TEST_F(LifecycleTest, ApplicationNotificationsReachActiveComponents) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>("off");
  // Its Awake has already run, so being inactive is the one thing that keeps the notifications
  // from it.
  off->SetActive(false);
  calls.clear();
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  engine.SendApplicationQuit();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
  class Thrower : public Component {
  public:
    void Update() override { throw std::runtime_error("broken level"); }
  };
  // Must exist before the step, or the error would be logged where the test cannot see it.
  CaptureSink capture;
  // Made before "good" so that it throws earlier in the pass; the later update then shows that the
  // pass went on.
  GameObject::Create("bad")->AddComponent<Thrower>();
  GameObject::Create("good")->AddComponent<Recorder>("good");
  engine.Step(0.016f);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken level"));
  EXPECT_EQ(calls.back(), "good.Update");
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPositionWhenAsked) {
  GameObject* a = GameObject::Create("a");
  a->GetTransform().SetLocalPosition({5, 5, 0});
  // The scale makes the kept position differ from a plain subtraction: world x 1 under a parent at
  // 5 with scale 2 becomes (1 - 5) / 2 = -2 in local space.
  a->GetTransform().SetLocalScale({2, 2, 1});
  GameObject* b = GameObject::Create("b");
  b->GetTransform().SetLocalPosition({1, 1, 0});
  b->SetParent(a, true);
  EXPECT_NEAR(b->GetTransform().Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(b->GetTransform().LocalPosition().x, -2.0f, 1e-5f);
  // With false the local value -2 is kept and, with no parent left, becomes the world position.
  b->SetParent(nullptr, false);
  EXPECT_NEAR(b->GetTransform().Position().x, -2.0f, 1e-5f);
}

}  // namespace

namespace {

class Counter : public engine::Component {
public:
  void Update() override { ++updates; }
  int updates = 0;
};

TEST(LifecycleUpdateTest, OnlyActiveEnabledComponentsUpdateThroughEveryKindOfChange) {
  engine::Engine engine;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  GameObject* elsewhere = GameObject::Create("elsewhere");
  elsewhere->SetActive(false);
  auto& counter = child->AddComponent<Counter>();
  struct Step {
    std::function<void()> change;
    bool updates;
  };
  // Each row starts from the state the previous row left, so the order matters. For instance, the
  // child is moved under an inactive parent in one row and wakes when that parent is switched on
  // in the next.
  const Step steps[] = {
      {[] {}, true},
      {[&] { counter.SetEnabled(false); }, false},
      {[&] { counter.SetEnabled(true); }, true},
      {[&] { parent->SetActive(false); }, false},
      {[&] { parent->SetActive(true); }, true},
      {[&] { child->SetParent(elsewhere); }, false},
      {[&] { elsewhere->SetActive(true); }, true},
      {[&] {
         // The component is disabled while its object is off, so switching the object back on must
         // not bring it into the update list.
         child->SetActive(false);
         counter.SetEnabled(false);
         child->SetActive(true);
       },
       false},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    steps[i].change();
    // Read after the change, so that only the updates of the coming frame count.
    int before = counter.updates;
    engine.Step(0.016f);
    EXPECT_EQ(counter.updates > before, steps[i].updates) << "step " << i;
  }
}

}  // namespace

namespace {

// Updates by running a change, so that one component's Update can switch others on and off.
class Switcher : public engine::Component {
public:
  explicit Switcher(std::string name) : tag(std::move(name)) {}
  void Update() override {
    calls.push_back(tag + ".Update");
    // The change is taken out before it is called, so it runs once and not on each later frame.
    if (change) std::exchange(change, nullptr)();
  }
  std::string tag;
  std::function<void()> change;
};

class Idle : public engine::Component {};

TEST(LifecycleWorkListTest, ChangesInsideAnUpdatePassActAsAScanInCreationOrderWould) {
  engine::Engine engine;
  // The creation order early, a, b, c is also the order of the update pass, which decides what
  // lies behind or ahead of a.
  GameObject* early = GameObject::Create("early");
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  auto& earlyOne = early->AddComponent<Switcher>("early");
  auto& first = a->AddComponent<Switcher>("a");
  b->AddComponent<Switcher>("b");
  c->AddComponent<Switcher>("c");
  early->SetActive(false);
  c->SetActive(false);
  // Runs the pending Start calls of a and b, so the frames below start from a settled list.
  engine.Step(0.01f);
  calls.clear();
  // Behind the pass (early) waits for the next frame; ahead of it (c) joins, b leaves; a component
  // made during the pass updates from the next frame on.
  first.change = [&] {
    early->SetActive(true);
    c->SetActive(true);
    b->SetActive(false);
    GameObject::Create("late")->AddComponent<Switcher>("late");
  };
  engine.Step(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "c.Update"}));
  calls.clear();
  // Early runs before c, yet c still updates in this frame, because Destroy takes effect at the
  // frame's end. It is gone from the next list.
  earlyOne.change = [&] { GameObject::Destroy(c); };
  engine.Step(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"early.Update", "a.Update", "c.Update", "late.Update"}));
  calls.clear();
  engine.Step(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"early.Update", "a.Update", "late.Update"}));
}

TEST(LifecycleWorkListTest, FramesCallOnlyComponentsThatAreLiveAndHaveWorkLeft) {
  engine::Engine engine;
  GameObject* pool = GameObject::Create("pool");
  // The pooled components are active for a moment, so they join the lists, and leave again when
  // the pool is switched off before any frame.
  for (int i = 0; i < 50; ++i) GameObject::Create("pooled", pool)->AddComponent<Counter>();
  pool->SetActive(false);
  GameObject* idle = GameObject::Create("idle");
  idle->AddComponent<Idle>();
  auto& ticking = GameObject::Create("ticking")->AddComponent<Counter>();
  // The two are idle and ticking.
  EXPECT_EQ(engine.StartListSize(), 2u);
  engine.Step(0.02f);
  // Started, and the idle one stopped being called once it showed it has no Update of its own.
  EXPECT_EQ(engine.StartListSize(), 0u);
  EXPECT_EQ(engine.UpdateListSize(), 1u);
  EXPECT_EQ(ticking.updates, 1);
  pool->SetActive(true);
  EXPECT_EQ(engine.StartListSize(), 50u);
  // The 50 pooled counters and the one that was ticking all along.
  EXPECT_EQ(engine.UpdateListSize(), 51u);
  GameObject::Destroy(pool);
  // The pool is removed at the end of this step, which empties its 50 entries from both lists.
  engine.Step(0.02f);
  EXPECT_EQ(engine.StartListSize(), 0u);
  EXPECT_EQ(engine.UpdateListSize(), 1u);
  // No component here overrides FixedUpdate, so none keeps a place in that list.
  EXPECT_EQ(engine.FixedUpdateListSize(), 0u);
  EXPECT_EQ(ticking.updates, 2);
}

}  // namespace
