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
#include "content/MetaPopupTemplates.h"
#include "content/PlayScene.h"
#include "content/PopupTemplates.h"
#include "core/ObjectPool.h"
#include "core/ProgressKeys.h"
#include "core/SoundPlayer.h"
#include "core/SoundSystem.h"
#include "economy/CoinsSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/scene/Templates.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
#include "ui/AlertPopup.h"
#include "ui/Popup.h"
#include "ui/SettingsPopup.h"
#include "ui/SpriteSwapper.h"
#include "ui/StartGamePopup.h"
#include "ui/ToggleSwitch.h"

namespace KorrinMirthbay::content {
namespace {

// A level the player cannot win: one shot, and the one fish sits alone in the far corner.
const char* kLosingLevel =
    "MODE 1\nSIZE 10/2\nLIMIT 0/1\nCOLOR LIMIT 1\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
    "61 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n";

// Fixture for one whole attempt. A test writes the save it needs, calls Start or LoseTheOnlyShot,
// then taps buttons and steps time by hand. Popups and button actions take time to play out, so a
// check usually follows a StepFor long enough for the change it looks for.
class EndFlowSceneTest : public HeadlessPlaySceneTest {
protected:
  // Builds the game in the order it depends on: engine, popup templates, then the level. With
  // goalsPopup false the attempt begins during this call, so its life is already gone on return (3
  // becomes 2 in the win test).
  void Start(const std::string& levelText, bool goalsPopup = true) {
    StartEngine();
    PopupTemplates::RegisterAll();
    // The shops come with the meta game; stand-ins show that the right one was asked for.
    for (const char* path : {"Popups/Life", "Popups/BuyCoinsPopup"}) {
      // A bare Popup is enough here: the tests compare its path in the list of open popups and
      // close it again.
      engine::Templates::Register(path, {path, [](engine::GameObject& root) { root.AddComponent<Popup>(); }});
    }
    LevelInfo info = FileUtils::ProcessSrcDataFromString(levelText, "test level");
    PlaySceneOptions options;
    options.Coins = &coins;
    options.Level = std::move(info);
    options.GoalsPopup = goalsPopup;
    // The level text carries no number, so it is played as level 4: stars and score are stored
    // under 4, and a win unlocks 5. A test that wants another number sets it after Start and
    // restarts the game.
    ProgressKeys::LastSelectedLevel().Set(4);
    LoadPlayScene(std::move(options));
  }

  // Tests that need several fresh games call this themselves, so it must work more than once and
  // with no scene loaded.
  void TearDown() override {
    HeadlessPlaySceneTest::TearDown();
    engine::Templates::Clear();
  }

  // Taps the named button and gives its action (0.1 s later) time to run.
  void Tap(const std::string& name) {
    // A failed ASSERT leaves only this helper. The calling test runs on, so later failures may
    // just follow from this one.
    ASSERT_TRUE(InterfaceTap::Tap(name, [this] { player->Step(); })) << "no " << name;
    StepFor(0.3);
  }
  // Paths run from the lowest popup to the topmost: Win before Play means Play lies above Win.
  std::vector<std::string> Popups() const { return screen->OpenPopupPaths(); }
  // Plays the losing level up to the out-of-bubbles offer.
  void LoseTheOnlyShot() {
    // The start takes one life, so callers see one fewer than they saved. Waiting 1.6 s outlasts
    // the goals popup's 1.5 s, during which a shot is refused. The shot then goes straight up,
    // away from the fish in the corner, and the last 0.6 s lets the offer open.
    Start(kLosingLevel);
    StepFor(1.6);
    ASSERT_TRUE(player->WaitUntilShotAllowed());
    ASSERT_TRUE(player->Shoot(90.0f));
    player->WaitUntilSettled();
    StepFor(0.6);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Popups/OutOfBubblesPopup"});
  }

  // The scene is given this object's address, so it must live as long as the scene does. gtest
  // runs TearDown before it destroys fixture members.
  CoinsSystem coins{&config};
};

TEST_F(EndFlowSceneTest, TheGoalsPopupTakesTheColourHandOverAndStartsTheGameAfterOneAndAHalfSeconds) {
  ProgressKeys::NumLives().Set(3);
  ProgressKeys::NumAvailableColors().Set(1);
  ProgressKeys::AvailableColors(0).Set(1);
  Start(kLosingLevel);
  StepFor(0.2);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Popups/LevelGoalsPopup"});
  // Both keys are deleted, not zeroed, so a later attempt cannot pick up the same colours again.
  EXPECT_FALSE(ProgressKeys::NumAvailableColors().Exists());
  EXPECT_FALSE(ProgressKeys::AvailableColors(0).Exists());
  // 0.2 + 1.2 = 1.4 s is just short of the popup's 1.5 s. The 0.2 s stepped further down makes 1.6
  // s, just past it.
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

// Escape, the back key and a tap close the goals popup early; each starts the attempt once.
TEST_F(EndFlowSceneTest, TheGoalsPopupClosedAnyWayStartsTheAttemptOnce) {
  for (const char* how : {"escape", "back", "tap"}) {
    SCOPED_TRACE(how);
    TearDown();
    // A new store wipes the save, so nothing the previous round wrote carries over into this one.
    store = engine::MemoryStore();
    ProgressKeys::NumLives().Set(3);
    Start(kLosingLevel);
    StepFor(0.3);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Popups/LevelGoalsPopup"});
    if (std::string(how) == "tap") {
      ASSERT_TRUE(InterfaceTap::Tap("Hint", [this] { player->Step(); }));
    } else {
      engine::Input::FeedKey(std::string(how) == "escape" ? engine::Key::Escape : engine::Key::Back);
    }
    StepFor(0.1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(screen->GameLogic->GameStarted);
    EXPECT_EQ(ProgressKeys::NumLives().Get(), 2);
    // 0.3 + 0.1 + 2.0 = 2.4 s in all, beyond the 1.5 s timer. The timer of a popup already closed
    // must not start the attempt, and charge for it, a second time.
    StepFor(2.0);  // past the popup's own timer
    EXPECT_EQ(ProgressKeys::NumLives().Get(), 2) << "one life per attempt";
    EXPECT_TRUE(player->WaitUntilShotAllowed(1.0));
    EXPECT_TRUE(player->Shoot(90.0f)) << "shots are taken";
  }
}

// One shot pops the fish with two blue bubbles; four bubbles are left for the bonus, which
// alone lifts the score (30) to three stars (70).
const char* kWinningLevel =
    "MODE 4\nSIZE 10/2\nLIMIT 0/5\nCOLOR LIMIT 1\nSTARS 20/50/70\nPOWERUPS 0/0/0/0\n"
    "0 0 0 0 1 61 0 0 0 0\n0 0 0 0 0 0 0 0 0\n";

// From the winning shot to the win popup, frame by frame: the stars, the best score, the next
// level and the unlock are in the save all together from the verdict on, or not at all; closing
// the game at any of those moments keeps them and costs no life.
TEST_F(EndFlowSceneTest, AWinIsStoredWholeAtTheVerdictAndTheWinPopupShowsIt) {
  // The save starts at the level being played, so a 5 in this key can only come from this win.
  ProgressKeys::NextLevel().Set(4);
  ProgressKeys::NumLives().Set(3);
  Start(kWinningLevel, false);
  ASSERT_EQ(ProgressKeys::NumLives().Get(), 2);
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  ASSERT_TRUE(player->Shoot(90.0f));
  int frames = 0;
  int storedAt = -1;
  // The cap of 900 frames turns a win popup that never opens into a failed check below instead of
  // an endless loop.
  while (Popups().empty() && frames < 60 * 15) {
    player->Step();
    ++frames;
    // Counts how many of the four entries of a win are in the save. Anything from 1 to 3 would be
    // a half-written win, which closing the game at that frame would make permanent.
    const int present = int(ProgressKeys::LevelStars(4).Exists()) + int(ProgressKeys::LevelScore(4).Exists()) +
                        int(ProgressKeys::NextLevel().Get() == 5) + int(ProgressKeys::UnlockedNextLevel().Get() == 1);
    ASSERT_TRUE(present == 0 || present == 4) << present << " of 4 at frame " << frames;
    if (present == 4 && storedAt < 0) {
      storedAt = frames;
      // The shot's 30 points pass only the first threshold of 20/50/70, which is one star. The
      // four leftover bubbles add 40, and 30 + 40 = 70 reaches the third. Three stars at this
      // frame therefore mean the bonus was counted before it was played out.
      EXPECT_EQ(ProgressKeys::LevelStars(4).Get(), 3) << "the leftover bonus counts at the verdict";
      EXPECT_EQ(ProgressKeys::LevelScore(4).Get(), 70);
      // This only sends the quit notice. The engine keeps running, so the loop can go on to the
      // win popup.
      engine->SendApplicationQuit();
      EXPECT_EQ(ProgressKeys::NumLives().Get(), 2) << "closing on a won level costs nothing";
    }
  }
  ASSERT_EQ(Popups(), std::vector<std::string>{"Popups/Win"});
  ASSERT_GE(storedAt, 0);
  EXPECT_GT(frames - storedAt, 60) << "stored at the verdict, well before the popup";
  StepFor(0.1);
  auto* win = engine::GameObject::FindObjectOfType<WinPopup>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->Score(), 70);
  EXPECT_EQ(win->StarsShown(), 3);
  // The stored score was worked out ahead at the verdict, while this one grew as the bonus played.
  // The two must meet at 70.
  EXPECT_EQ(screen->GameLogic->GetGameState().Score, 70) << "the sequence paid the bonus out on screen";
  engine->SendApplicationQuit();
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 2);
}

// "Next" opens the next level's start popup above the win popup; closing it comes back, and
// without a life the lives shop comes instead. After the last level there is no "Next".
TEST_F(EndFlowSceneTest, NextOnTheWinPopupOpensTheNextLevelsStartPopup) {
  ProgressKeys::NumLives().Set(2);
  Start(kWinningLevel, false);
  MetaPopupTemplates::Register(&config, &coins);
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  ASSERT_TRUE(player->Shoot(90.0f));
  for (int frame = 0; frame < 60 * 15 && Popups().empty(); ++frame) player->Step();
  ASSERT_EQ(Popups(), std::vector<std::string>{"Popups/Win"});
  StepFor(0.3);
  ASSERT_NE(engine::GameObject::Find("NextButton"), nullptr);
  Tap("NextButton");
  ASSERT_EQ(Popups(), (std::vector<std::string>{"Popups/Win", "Popups/Play"}));
  auto* start = engine::GameObject::FindObjectOfType<StartGamePopup>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->NumLevel(), 5) << "the level after the one won (4)";
  start->OnCloseButtonPressed();
  StepFor(0.6);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Popups/Win"}) << "back on the win popup";

  // Changed while the win popup is already open: "Next" goes by the lives at the moment of the
  // press, not by those the popup opened with.
  ProgressKeys::NumLives().Set(0);
  Tap("NextButton");
  EXPECT_EQ(Popups(), (std::vector<std::string>{"Popups/Win", "Popups/Life"}));

  // Won as the last shipped level: nowhere to go on to.
  int lastShipped = 1;
  while (FileUtils::FileExists("Levels/" + std::to_string(lastShipped + 1))) ++lastShipped;
  // The second half needs a game with no win in it, so both the scene and the save are replaced.
  TearDown();
  store = engine::MemoryStore();
  Start(kWinningLevel, false);
  // This has to follow Start, which sets the key to 4. The restart then makes the running game
  // play as the last level.
  ProgressKeys::LastSelectedLevel().Set(lastShipped);
  screen->GameLogic->RestartGame();
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  ASSERT_TRUE(player->Shoot(90.0f));
  for (int frame = 0; frame < 60 * 15 && Popups().empty(); ++frame) player->Step();
  ASSERT_EQ(Popups(), std::vector<std::string>{"Popups/Win"});
  StepFor(0.3);
  EXPECT_EQ(InterfaceTap::Topmost("NextButton"), nullptr);
}

TEST_F(EndFlowSceneTest, ClosingTheGameCostsALifeOnlyMidAttempt) {
  ProgressKeys::NumLives().Set(4);
  LoseTheOnlyShot();
  // 4 saved lives less the one taken at the start. The quit notice below takes another, as the
  // attempt is still undecided while the offer is open.
  ASSERT_EQ(ProgressKeys::NumLives().Get(), 3);
  engine->SendApplicationQuit();
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 2) << "the continue is still on offer: the attempt goes on";
  ASSERT_TRUE(InterfaceTap::Tap("QuitButton", [this] { player->Step(); }));
  // Covers the button's 0.1 s delay and the half second before the lose popup opens.
  StepFor(0.8);
  ASSERT_EQ(Popups(), std::vector<std::string>{"Popups/Lose"});
  engine->SendApplicationQuit();
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 2) << "the lose popup: decided, nothing more to take";
}

TEST_F(EndFlowSceneTest, ContinueWithExactlyThePriceSpendsItAllAndPlayGoesOn) {
  // One coin short is the closest refusal, and the exact price further down is the smallest
  // balance that must pass. Together they pin the comparison on both sides.
  ProgressKeys::NumCoins().Set(config.ExtraBubblesCost - 1);
  LoseTheOnlyShot();
  Tap("BuyButton");
  EXPECT_EQ(Popups(), (std::vector<std::string>{"Popups/OutOfBubblesPopup", "Popups/BuyCoinsPopup"}))
      << "too few coins opens the coin shop above the offer";
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), config.ExtraBubblesCost - 1);
  // Closes only the topmost popup. The offer stayed open under the shop, so its button can be
  // tapped again without another loss.
  screen->CloseCurrentPopup();
  StepFor(0.3);

  ProgressKeys::NumCoins().Set(config.ExtraBubblesCost);
  Tap("BuyButton");
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 0);
  EXPECT_TRUE(Popups().empty());
  EXPECT_FALSE(screen->GameLogic->GameLost);
  // The only bubble of the level has been shot, so what is left is exactly the bought amount.
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), config.NumExtraBubbles);
  EXPECT_TRUE(player->WaitUntilShotAllowed(2.0));
}

// A save whose balance was never created has the starting coins, not none.
TEST_F(EndFlowSceneTest, ContinueOnASaveWithNoStoredBalanceSpendsTheStartingCoins) {
  LoseTheOnlyShot();
  // Deleted after the loss, so that the purchase itself is what meets the missing key. The result
  // is the starting coins less the price, which also shows that the balance gets written back.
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
  // Tapped directly because the Tap helper would add 0.3 s and blur the timing measured below.
  ASSERT_TRUE(InterfaceTap::Tap("QuitButton", [this] { player->Step(); }));
  // The button acts after 0.1 s and the popup follows 0.5 s later, at about 0.6 s. This stops at
  // 0.55 s, and the next 0.1 s passes the mark at 0.65 s.
  StepFor(0.1 + 0.45);
  EXPECT_TRUE(Popups().empty()) << "the lose popup waits half a second";
  StepFor(0.1);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Popups/Lose"});

  Tap("ReplayButton");
  EXPECT_EQ(Popups(), (std::vector<std::string>{"Popups/Lose", "Popups/Life"}));
  EXPECT_TRUE(screen->GameLogic->GameLost) << "nothing restarted";

  // Removes the lives shop and uncovers the lose popup, which is still waiting with its replay
  // button.
  screen->CloseCurrentPopup();
  StepFor(0.3);
  ProgressKeys::NumLives().Set(2);
  Tap("ReplayButton");
  EXPECT_TRUE(Popups().empty());
  EXPECT_FALSE(screen->GameLogic->GameLost || screen->GameLogic->GameWon);
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 1) << "a replay is a new attempt";
  // The level's limit of one bubble is back, so the replay starts with a full hand and not with
  // the used-up one.
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), 1);
}

TEST_F(EndFlowSceneTest, PauseRestartWithoutLivesOffersLivesAboveThePausedLevel) {
  ProgressKeys::NumLives().Set(1);
  Start(kLosingLevel);
  StepFor(1.6);
  // The only life went when the attempt started, so a restart has none left to pay with.
  ASSERT_EQ(ProgressKeys::NumLives().Get(), 0);
  Tap("PauseButton");
  EXPECT_EQ(Popups(), std::vector<std::string>{"Popups/Pause"});
  EXPECT_TRUE(screen->IsInputLocked);
  Tap("RestartButton");
  // Restart asks for confirmation first. Accepting without a life leaves the pause popup open
  // under the shop, and with it the input lock, so the level cannot be played behind them.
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
  // The restart is charged like any new attempt: 3 becomes 2.
  EXPECT_EQ(ProgressKeys::NumLives().Get(), 2);
}

TEST_F(EndFlowSceneTest, PauseSwitchesStoreTheSettingAndTheSoundSliderAtZeroSilencesEffects) {
  // The two settings start out opposite, so one tap each must turn music on and sound off. A
  // switch wired to the other key would show up.
  ProgressKeys::MusicEnabled().Set(0);
  ProgressKeys::SoundEnabled().Set(1);
  Start(kLosingLevel);
  engine->AddSystem<engine::AudioSystem>();
  // Only the one clip used below is registered, so PlayingSounds can count it without real audio.
  testing::MakeSilentSoundSystem(*engine, {"Explode"});
  StepFor(1.6);
  Tap("PauseButton");
  Tap("MusicButton");
  EXPECT_EQ(ProgressKeys::MusicEnabled().Get(), 1);
  Tap("SoundButton");
  EXPECT_EQ(ProgressKeys::SoundEnabled().Get(), 0);
  // With the 0.3 s the Tap helper has already run, this puts 0.6 s between the two presses.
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
  // The same call that gave 0 now gives 1, so the earlier silence came from the setting and not
  // from a missing clip.
  SoundPlayer::PlaySoundFx("Explode");
  EXPECT_EQ(testing::PlayingSounds("Explode"), 1);

  // Finds the last level by counting up from 1 for as long as the next number has a file. A gap in
  // the numbering would end the count early.
  int lastShipped = 1;
  while (FileUtils::FileExists("Levels/" + std::to_string(lastShipped + 1))) ++lastShipped;
  // The first, a middle and the last level stand for the whole range: a reset that stops short
  // would leave one of them behind.
  for (int n : {1, 30, lastShipped}) {
    ProgressKeys::LevelStars(n).Set(2);
    ProgressKeys::LevelScore(n).Set(400);
  }
  ProgressKeys::NextLevel().Set(12);
  ProgressKeys::NumCoins().Set(77);
  // The reset asks first; "No" keeps everything.
  Tap("ResetProgressButton");
  // Two templates have similar names: Popups/Alert asks the question here, and Popups/AlertPopup
  // is the notice shown once the reset is done.
  ASSERT_EQ(screen->TopPopupPath(), "Popups/Alert");
  EXPECT_EQ(ProgressKeys::NextLevel().Get(), 12) << "nothing goes before the answer";
  Tap("CancelButton");
  EXPECT_EQ(screen->TopPopupPath(), "Popups/Settings");
  EXPECT_EQ(ProgressKeys::LevelStars(1).Get(), 2);
  // "Yes" clears every level and says so.
  Tap("ResetProgressButton");
  Tap("AcceptButton");
  EXPECT_EQ(ProgressKeys::NextLevel().Get(), 0);
  EXPECT_EQ(ProgressKeys::LastSelectedLevel().Get(), 0);
  for (int n : {1, 30, lastShipped}) {
    // The entries must be gone and not merely zero, since a stored zero would still count as
    // existing.
    EXPECT_FALSE(ProgressKeys::LevelStars(n).Exists()) << "every shipped level: " << n;
    EXPECT_FALSE(ProgressKeys::LevelScore(n).Exists()) << "every shipped level: " << n;
  }
  EXPECT_EQ(ProgressKeys::NumCoins().Get(), 77) << "coins are not progress";
  EXPECT_EQ(screen->TopPopupPath(), "Popups/AlertPopup");
  auto* done = engine::GameObject::FindObjectOfType<AlertPopup>();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->textLabel->GetText(), engine::Tr(SettingsPopup::ResetDoneText).Resolve());
}

TEST_F(EndFlowSceneTest, ARandomColourGoalTakesTheColourOfItsSlotInTheLevelsColourPools) {
  Start(kLosingLevel, false);
  const std::vector<ObjectPool*>& pools = screen->BubbleFactory->RandomizedColorBubbleTemplates;
  ASSERT_FALSE(pools.empty());
  // Noted before the widgets are built, to show at the end that no bubble was kept out of the
  // pool.
  const std::size_t idle = pools[0]->IdleCount();
  CollectRandomBubblesGoal random;
  random.Type = RandomBubbleType::Random1;
  random.Amount = 4;
  CollectRandomBubblesGoal beyond;
  beyond.Type = RandomBubbleType::Random6;
  std::vector<std::unique_ptr<LevelGoal>> goals;
  // The list owns copies. The resolved colour is written into the copy, so the check below reads
  // goals[0] and not the local object.
  goals.push_back(random.Clone());
  goals.push_back(beyond.Clone());
  // Clears the widget first, so that the count below covers these two goals only.
  screen->LevelGoalsWidget->Reset();
  screen->LevelGoalsWidget->Initialize(goals, pools);
  // Random1 stands for the first pool, index 0, whose bubbles are blue here. Random6 would need a
  // sixth pool, which this level does not have.
  EXPECT_EQ(static_cast<CollectRandomBubblesGoal&>(*goals[0]).ConcreteType, ColorBubbleType::Blue);
  ASSERT_EQ(screen->LevelGoalsWidget->GoalWidgets().size(), 1u) << "a slot beyond the level's colours makes no widget";
  EXPECT_EQ(screen->LevelGoalsWidget->GoalWidgets()[0]->Text->GetText(), "4");
  EXPECT_EQ(pools[0]->IdleCount(), idle) << "the bubble taken to learn the colour went back";
}

}  // namespace
}  // namespace KorrinMirthbay::content
