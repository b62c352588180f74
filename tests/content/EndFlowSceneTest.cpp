// One attempt at a level in the real play scene, with every popup template of the game: the
// goals popup, the end popups, pause and settings, stepped by hand.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "PlaySceneFixture.h"
#include "bubbles/BubbleFactory.h"
#include "content/HeadlessPlayer.h"
#include "content/InterfaceTap.h"
#include "content/PlayScene.h"
#include "content/PopupTemplates.h"
#include "core/ObjectPool.h"
#include "core/ProgressKeys.h"
#include "core/SoundPlayer.h"
#include "core/SoundSystem.h"
#include "economy/CoinsSystem.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/StandardSystems.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "level/CollectRandomBubblesGoal.h"
#include "level/FileUtils.h"
#include "logic/GameConfiguration.h"
#include "logic/GameLogic.h"
#include "logic/LevelGoalWidget.h"
#include "logic/LevelGoalsWidget.h"
#include "logic/WidgetSounds.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"
#include "play/WinPopup.h"
#include "ui/Popup.h"
#include "ui/SettingsPopup.h"
#include "ui/SpriteSwapper.h"
#include "ui/ToggleSwitch.h"

namespace KorrinMirthbay::content {
namespace {

// A level the player cannot win: one shot, and the one fish sits alone in the far corner.
const char* kLosingLevel =
    "MODE 1\nSIZE 10/2\nLIMIT 0/1\nCOLOR LIMIT 1\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
    "61 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n";

class EndFlowSceneTest : public HeadlessPlaySceneTest {
protected:
  void Start(const std::string& levelText, bool goalsPopup = true) {
    StartEngine();
    PopupTemplates::RegisterAll();
    // The shops come with the meta game; stand-ins show that the right one was asked for.
    for (const char* path : {"Popups/Life", "Popups/BuyCoinsPopup"}) {
      engine::Templates::Register(path, {path, [](engine::GameObject& root) { root.AddComponent<Popup>(); }});
    }
    LevelInfo info = FileUtils::ProcessSrcDataFromString(levelText, "test level");
    PlaySceneOptions options;
    options.Coins = &coins;
    options.Level = std::move(info);
    options.GoalsPopup = goalsPopup;
    ProgressKeys::LastSelectedLevel().Set(4);
    LoadPlayScene(std::move(options));
  }

  void TearDown() override {
    HeadlessPlaySceneTest::TearDown();
    engine::Templates::Clear();
  }

  // Taps the named button and gives its action (0.1 s later) time to run.
  void Tap(const std::string& name) {
    ASSERT_TRUE(InterfaceTap::Tap(name, [this] { player->Step(); })) << "no " << name;
    StepFor(0.3);
  }
  std::vector<std::string> Popups() const { return screen->OpenPopupPaths(); }
  // Plays the losing level up to the out-of-bubbles offer.
  void LoseTheOnlyShot() {
    Start(kLosingLevel);
    StepFor(1.6);
    ASSERT_TRUE(player->WaitUntilShotAllowed());
    ASSERT_TRUE(player->Shoot(90.0f));
    player->WaitUntilSettled();
    StepFor(0.6);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Popups/OutOfBubblesPopup"});
  }

  CoinsSystem coins{&config};
};

TEST_F(EndFlowSceneTest, TheGoalsPopupTakesTheColourHandOverAndStartsTheGameAfterOneAndAHalfSeconds) {
  ProgressKeys::NumLives().Set(3);
  ProgressKeys::NumAvailableColors().Set(1);
  ProgressKeys::AvailableColors(0).Set(1);
  Start(kLosingLevel);
  StepFor(0.2);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Popups/LevelGoalsPopup"});
  EXPECT_FALSE(ProgressKeys::NumAvailableColors().Exists());
  EXPECT_FALSE(ProgressKeys::AvailableColors(0).Exists());
  StepFor(1.2);
  EXPECT_FALSE(screen->GameLogic->GameStarted);
  EXPECT_FALSE(player->Shoot(90.0f)) << "no shot while the goals show";
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 3);
  StepFor(0.2);
  EXPECT_TRUE(Popups().empty());
  EXPECT_TRUE(screen->GameLogic->GameStarted);
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 2) << "the attempt's life goes when it starts";
  ASSERT_TRUE(player->WaitUntilShotAllowed(1.0));
}

TEST_F(EndFlowSceneTest, WinStoresTheStarsAndBestScoreOfTheTable) {
  struct Case {
    std::int32_t score;
    std::int32_t previousBest;
    std::int32_t shown;
    std::int32_t stored;
  };
  // Thresholds 100, 200, 300.
  const Case cases[] = {
      {250, 0, 2, 2}, {250, 1, 2, 2}, {250, 2, 2, 2}, {250, 3, 2, 3}, {150, 0, 1, 1}, {150, 1, 1, 1},
      {150, 2, 1, 2}, {150, 3, 1, 3}, {50, 0, 0, 0},  {50, 1, 0, 1},  {50, 2, 0, 2},  {50, 3, 0, 3},
      {300, 0, 3, 3}, {300, 1, 3, 3}, {300, 2, 3, 3}, {300, 3, 3, 3},
  };
  Start(kLosingLevel, false);
  for (const Case& c : cases) {
    if (c.previousBest > 0)
      ProgressKeys::LevelStars(4).Set(c.previousBest);
    else
      ProgressKeys::LevelStars(4).Delete();
    screen->GameLogic->GetGameState().Score = c.score;
    screen->OpenWinPopup();
    StepFor(0.1);
    auto* win = engine::GameObject::FindObjectOfType<WinPopup>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->StarsShown(), c.shown) << c.score << " over " << c.previousBest;
    EXPECT_EQ(win->Score(), c.score);
    EXPECT_EQ(ProgressKeys::LevelStars(4).Get(), c.stored) << c.score << " over " << c.previousBest;
    EXPECT_EQ(ProgressKeys::LevelStars(4).Exists(), c.stored > 0) << "a starless win stores nothing";
    screen->CloseCurrentPopup();
    StepFor(0.6);
  }
  // The best score only moves up; the popup still shows this attempt's score.
  EXPECT_EQ(ProgressKeys::LevelScore(4).Get(), 300);
  screen->GameLogic->GetGameState().Score = 120;
  screen->OpenWinPopup();
  StepFor(0.1);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<WinPopup>()->Score(), 120);
  EXPECT_EQ(ProgressKeys::LevelScore(4).Get(), 300);
}

TEST_F(EndFlowSceneTest, ContinueWithExactlyThePriceSpendsItAllAndPlayGoesOn) {
  ProgressKeys::NumCoins().Set(config.ExtraBubblesCost - 1);
  LoseTheOnlyShot();
  Tap("BuyButton");
  EXPECT_EQ(Popups(), (std::vector<std::string>{"Popups/OutOfBubblesPopup", "Popups/BuyCoinsPopup"}))
      << "too few coins opens the coin shop above the offer";
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), config.ExtraBubblesCost - 1);
  screen->CloseCurrentPopup();
  StepFor(0.3);

  ProgressKeys::NumCoins().Set(config.ExtraBubblesCost);
  Tap("BuyButton");
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 0);
  EXPECT_TRUE(Popups().empty());
  EXPECT_FALSE(screen->GameLogic->GameLost);
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), config.NumExtraBubbles);
  EXPECT_TRUE(player->WaitUntilShotAllowed(2.0));
}

// A save whose balance was never created has the starting coins, not none.
TEST_F(EndFlowSceneTest, ContinueOnASaveWithNoStoredBalanceSpendsTheStartingCoins) {
  LoseTheOnlyShot();
  ProgressKeys::NumCoins().Delete();
  Tap("BuyButton");
  EXPECT_TRUE(Popups().empty()) << "no coin shop for a player holding the starting coins";
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), config.InitialCoins - config.ExtraBubblesCost);
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), config.NumExtraBubbles);
}

TEST_F(EndFlowSceneTest, QuitOpensTheLosePopupHalfASecondLaterAndReplayWithoutLivesOffersLives) {
  ProgressKeys::NumLives().Set(1);
  LoseTheOnlyShot();
  ASSERT_EQ(ProgressKeys::NumLives().Get(), 0);
  ASSERT_TRUE(InterfaceTap::Tap("QuitButton", [this] { player->Step(); }));
  StepFor(0.1 + 0.45);
  EXPECT_TRUE(Popups().empty()) << "the lose popup waits half a second";
  StepFor(0.1);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Popups/Lose"});

  Tap("ReplayButton");
  EXPECT_EQ(Popups(), (std::vector<std::string>{"Popups/Lose", "Popups/Life"}));
  EXPECT_TRUE(screen->GameLogic->GameLost) << "nothing restarted";

  screen->CloseCurrentPopup();
  StepFor(0.3);
  ProgressKeys::NumLives().Set(2);
  Tap("ReplayButton");
  EXPECT_TRUE(Popups().empty());
  EXPECT_FALSE(screen->GameLogic->GameLost || screen->GameLogic->GameWon);
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 1) << "a replay is a new attempt";
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), 1);
}

TEST_F(EndFlowSceneTest, PauseRestartWithoutLivesOffersLivesAboveThePausedLevel) {
  ProgressKeys::NumLives().Set(1);
  Start(kLosingLevel);
  StepFor(1.6);
  ASSERT_EQ(ProgressKeys::NumLives().Get(), 0);
  Tap("PauseButton");
  EXPECT_EQ(Popups(), std::vector<std::string>{"Popups/Pause"});
  EXPECT_TRUE(screen->IsInputLocked);
  Tap("RestartButton");
  Tap("AcceptButton");
  EXPECT_EQ(Popups(), (std::vector<std::string>{"Popups/Pause", "Popups/Life"}));
  EXPECT_TRUE(screen->IsInputLocked);

  screen->CloseCurrentPopup();
  StepFor(0.3);
  ProgressKeys::NumLives().Set(3);
  Tap("RestartButton");
  Tap("AcceptButton");
  EXPECT_TRUE(Popups().empty());
  EXPECT_FALSE(screen->IsInputLocked);
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 2);
}

TEST_F(EndFlowSceneTest, PauseSwitchesStoreTheSettingAndTheSoundSliderAtZeroSilencesEffects) {
  ProgressKeys::MusicEnabled().Set(0);
  ProgressKeys::SoundEnabled().Set(1);
  Start(kLosingLevel);
  engine->AddSystem<engine::AudioSystem>();
  testing::MakeSilentSoundSystem(*engine, {"Explode"});
  StepFor(1.6);
  Tap("PauseButton");
  Tap("MusicButton");
  EXPECT_EQ(ProgressKeys::MusicEnabled().Get(), 1);
  Tap("SoundButton");
  EXPECT_EQ(ProgressKeys::SoundEnabled().Get(), 0);
  StepFor(0.3);  // a button takes one press per half second
  Tap("SoundButton");
  EXPECT_EQ(ProgressKeys::SoundEnabled().Get(), 1);
  Tap("ContinueButton");
  EXPECT_FALSE(screen->IsInputLocked);

  screen->OpenPopup<engine::Component>("Popups/Settings");
  StepFor(0.3);
  auto* settings = engine::GameObject::FindObjectOfType<SettingsPopup>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->soundSwitch->IsOn());
  // A tap anywhere on the row flips the switch, from either state, and its icon follows.
  auto* icon = settings->soundSwitch->icon->Owner().GetComponent<engine::Image>();
  Tap("SoundSwitch");
  EXPECT_EQ(ProgressKeys::SoundEnabled().Get(), 0);
  EXPECT_FALSE(settings->soundSwitch->IsOn());
  EXPECT_EQ(icon->GetSprite(), settings->soundSwitch->icon->disabledSprite);
  SoundPlayer::PlaySoundFx("Explode");
  EXPECT_EQ(testing::PlayingSounds("Explode"), 0) << "effects are silent";
  StepFor(0.6);
  Tap("SoundSwitchTrack");  // the switch end of the row, right of its centre
  EXPECT_EQ(ProgressKeys::SoundEnabled().Get(), 1);
  EXPECT_EQ(icon->GetSprite(), settings->soundSwitch->icon->enabledSprite);
  SoundPlayer::PlaySoundFx("Explode");
  EXPECT_EQ(testing::PlayingSounds("Explode"), 1);

  int lastShipped = 1;
  while (FileUtils::FileExists("Levels/" + std::to_string(lastShipped + 1))) ++lastShipped;
  for (int n : {1, 30, lastShipped}) ProgressKeys::LevelStars(n).Set(2);
  ProgressKeys::NextLevel().Set(12);
  Tap("ResetProgressButton");
  EXPECT_EQ(ProgressKeys::NextLevel().Get(), 0);
  EXPECT_EQ(ProgressKeys::LastSelectedLevel().Get(), 0);
  for (int n : {1, 30, lastShipped}) EXPECT_FALSE(ProgressKeys::LevelStars(n).Exists()) << "every shipped level: " << n;
}

TEST_F(EndFlowSceneTest, ARandomColourGoalTakesTheColourOfItsSlotInTheLevelsColourPools) {
  Start(kLosingLevel, false);
  const std::vector<ObjectPool*>& pools = screen->BubbleFactory->RandomizedColorBubbleTemplates;
  ASSERT_FALSE(pools.empty());
  const std::size_t idle = pools[0]->IdleCount();
  CollectRandomBubblesGoal random;
  random.Type = RandomBubbleType::Random1;
  random.Amount = 4;
  CollectRandomBubblesGoal beyond;
  beyond.Type = RandomBubbleType::Random6;
  std::vector<std::unique_ptr<LevelGoal>> goals;
  goals.push_back(random.Clone());
  goals.push_back(beyond.Clone());
  screen->LevelGoalsWidget->Reset();
  screen->LevelGoalsWidget->Initialize(goals, pools);
  EXPECT_EQ(static_cast<CollectRandomBubblesGoal&>(*goals[0]).ConcreteType, ColorBubbleType::Blue);
  ASSERT_EQ(screen->LevelGoalsWidget->GoalWidgets().size(), 1u) << "a slot beyond the level's colours makes no widget";
  EXPECT_EQ(screen->LevelGoalsWidget->GoalWidgets()[0]->Text->GetText(), "4");
  EXPECT_EQ(pools[0]->IdleCount(), idle) << "the bubble taken to learn the colour went back";
}

}  // namespace
}  // namespace KorrinMirthbay::content
