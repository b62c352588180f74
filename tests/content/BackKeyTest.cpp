/*
 * Runs the game's content without graphics or sound and checks what the back key does on the home
 * screen and the level map. SetUp builds the engine and loads the start scene; the tests then feed
 * keys and step the engine by hand, since scenes, popups and fades need frames to take effect.
 * Escape and Back are both used as the back key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestPaths.h"
#include "content/GameContent.h"
#include "content/SceneNames.h"
#include "economy/CoinsSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/scene/Templates.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "logic/GameConfiguration.h"
#include "ui/ConfirmationPopup.h"
#include "ui/HomeScreen.h"
#include "ui/LevelScreen.h"

namespace KorrinMirthbay::content {
namespace {

// The whole game's content, headless, starting on the home screen.
class BackKeyTest : public ::testing::Test {
protected:
  const engine::Resources::DataDirectoryScope dataDirectory{testpaths::DataDirectory()};
  void SetUp() override {
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{540, 960, 160.0f});
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::None;
    systems.Audio = false;
    engine::InstallStandardSystems(*engine, systems);
    GameContentOptions content;
    content.Configuration = &config;
    content.Coins = &coins;
    InstallGameContent(*engine, content);
    LoadStartScene(*engine, content);
    Step(0.5);
  }
  void TearDown() override {
    // The engine goes first, taking the scene with it, and only then are the shared templates
    // cleared, so that the next test installs its content afresh.
    engine.reset();
    engine::Templates::Clear();
  }
  void Step(double seconds) {
    // Seconds become whole frames at 60 a second, so 0.5 runs 30 of them; a fraction of a frame is
    // dropped.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) engine->Step(1.0f / 60.0f);
  }
  void Press(engine::Key key) {
    engine::Input::FeedKey(key);
    Step(0.5);
  }
  template <class Screen>
  Screen* Find() {
    return engine::GameObject::FindObjectOfType<Screen>();
  }

  // Order matters from here on: the installation refers to the store, the coins refer to the
  // configuration, and the engine comes last so that it is destroyed before them.
  engine::MemoryStore store;
  engine::Prefs::Installation storeInstall{store};
  engine::Random::SeedScope seed{1};
  GameConfiguration config = GameConfiguration::LoadFromFile(testpaths::DataDirectory() + "/GameConfiguration.json");
  CoinsSystem coins{&config};
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(BackKeyTest, OnTheHomeScreenBackAsksToQuitAndOnlyYesQuits) {
  HomeScreen* home = Find<HomeScreen>();
  ASSERT_NE(home, nullptr);
  Press(engine::Key::Escape);
  ASSERT_EQ(home->TopPopupPath(), HomeScreen::QuitPath);
  Press(engine::Key::Back);
  EXPECT_EQ(home->OpenPopupCount(), 0u) << "back again answers no";
  EXPECT_FALSE(engine->QuitRequested());

  Press(engine::Key::Escape);
  // The question opened last is at the back of the list. Its yes handler is called directly,
  // without a tap.
  auto* question = home->CurrentPopups.back().Get()->GetComponent<ConfirmationPopup>();
  ASSERT_NE(question, nullptr);
  question->OnAcceptButtonPressed();
  EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(BackKeyTest, OnTheLevelMapBackClosesThePopupThenLeadsHome) {
  engine->LoadScene(kLevelMapSceneName);
  Step(0.5);
  LevelScreen* map = Find<LevelScreen>();
  ASSERT_NE(map, nullptr);
  map->OnInfoButtonPressed();
  Step(0.5);
  ASSERT_EQ(map->OpenPopupCount(), 1u);
  Press(engine::Key::Escape);
  EXPECT_EQ(map->OpenPopupCount(), 0u);
  EXPECT_EQ(engine->ActiveScene().Name(), kLevelMapSceneName) << "closing a popup stays on the map";
  // Fed directly and not through Press(), whose half second could outlast the fade. Six frames
  // later the second key arrives, and the 1.5 s after it let the change of scene finish.
  engine::Input::FeedKey(engine::Key::Escape);
  Step(0.1);
  engine::Input::FeedKey(engine::Key::Escape);  // a second press during the fade changes nothing
  Step(1.5);
  EXPECT_EQ(engine->ActiveScene().Name(), kHomeSceneName);
  EXPECT_NE(Find<HomeScreen>(), nullptr);
}

}  // namespace
}  // namespace KorrinMirthbay::content
