// The level map and the level start, built as the game builds them, headless on a memory store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestPaths.h"
#include "content/GameArt.h"
#include "content/InterfaceTap.h"
#include "content/MetaScenes.h"
#include "content/PopupTemplates.h"
#include "content/SceneNames.h"
#include "core/BackgroundMusic.h"
#include "core/BubbleTypes.h"
#include "core/ProgressKeys.h"
#include "economy/BuyLivesPopup.h"
#include "economy/CoinsSystem.h"
#include "economy/GetCoinsPopup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/scene/Templates.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "level/CollectRandomBubblesGoal.h"
#include "level/LevelInfo.h"
#include "logic/GameConfiguration.h"
#include "logic/WidgetSounds.h"
#include "ui/AlertPopup.h"
#include "ui/AnimatedButton.h"
#include "ui/LevelAvatar.h"
#include "ui/LevelButton.h"
#include "ui/LevelScreen.h"
#include "ui/StartGamePopup.h"
#include "ui/TapRefusal.h"

namespace KorrinMirthbay::content {
namespace {

// Runs the level map and home scenes on one memory store, one configuration and one coin system
// per test. Progress keys written before OpenMap decide what the map shows. Open can run again
// within a test to rebuild the engine for another display, while the store and its progress carry
// on.
class LevelMapSceneTest : public ::testing::Test {
protected:
  void SetUp() override { Open(440.0f); }
  // A 1080 x 1920 display: a phone at 440 dots per inch, a 10-inch tablet at 220.
  void Open(float dpi) {
    // The old engine has to go first: assigning the new one straight over it would construct the
    // second while the first still lived. In SetUp there is nothing to reset and this does
    // nothing.
    engine.reset();
    // Templates are registered through static calls and do not go away with the engine, so they
    // are emptied before the popups are registered again below.
    engine::Templates::Clear();
    engine::Resources::SetDataDirectory(testpaths::DataDirectory());
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{1080, 1920, dpi});
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::None;
    systems.Audio = false;
    engine::InstallStandardSystems(*engine, systems);
    PopupTemplates::RegisterMessagePopups();
    // The scenes receive plain pointers to the fixture's configuration and coins, which therefore
    // have to outlive the engine.
    MetaScenes::Register(*engine, MetaSceneOptions{&config, &coins});
  }
  void TearDown() override {
    // The engine is taken down here, while the store, configuration and coins still exist and
    // before the templates are cleared.
    engine.reset();
    engine::Templates::Clear();
  }
  // Loads the map and runs a single frame before looking for the screen. Tests that time something
  // after this call have to count that frame, about 0.017 s, as already spent.
  LevelScreen& OpenMap() {
    engine->LoadScene(kLevelMapSceneName);
    engine->Step(1.0f / 60.0f);
    auto* screen = engine::GameObject::FindObjectOfType<LevelScreen>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  void StepFor(double seconds) {
    // Steps whole frames until the engine clock has passed the wanted time, so 0.1 s takes six
    // frames. The small margin in the loop keeps a rounding error in the summed frame times from
    // adding a seventh.
    const double until = engine::Time::Now() + seconds;
    while (engine::Time::Now() < until - 1e-6) engine->Step(1.0f / 60.0f);
  }
  // Looks the button up by its name under the map content, with levels counted from 1. The map
  // must be open and the level must have a button, as the results are used without a check.
  static LevelButton& Button(int level) {
    engine::GameObject* object =
        engine::GameObject::Find("MapView")->FindChild("MapContent/LevelButton" + std::to_string(level));
    return *object->GetComponent<LevelButton>();
  }
  static engine::Vector2 Position(engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->AnchoredPosition();
  }
  // The avatar's distance above a button, in canvas units along y (x must match).
  static float AvatarAbove(LevelScreen& screen, int level) {
    const engine::Vector2 avatar = Position(*screen.avatar);
    const engine::Vector2 button = Position(Button(level).Owner());
    EXPECT_NEAR(avatar.x, button.x, 1e-3f) << level;
    return avatar.y - button.y;
  }
  // A star counts only when its object is active and it carries the lit sprite, so a hidden star
  // or one with another sprite adds nothing.
  static int YellowStars(const LevelButton& button) {
    int count = 0;
    for (engine::GameObject* star : {button.star1, button.star2, button.star3}) {
      if (star->ActiveSelf() && star->GetComponent<engine::Image>()->GetSprite() == GameArt::Get().Sprite("ui/star_on"))
        ++count;
    }
    return count;
  }

  // The order of these members matters: each is built after the ones it refers to, and they are
  // destroyed in reverse. The installation refers to the store and the coins point at the
  // configuration.
  engine::MemoryStore store;
  engine::Prefs::Installation storeInstall{store};
  // Read while the fixture is constructed, before SetUp has set the data directory, hence the full
  // path.
  GameConfiguration config = GameConfiguration::LoadFromFile(testpaths::DataDirectory() + "/GameConfiguration.json");
  CoinsSystem coins{&config};
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(LevelMapSceneTest, FreshInstallShowsLevelOneCurrentAndTheRestLocked) {
  LevelScreen& screen = OpenMap();
  const int levels = MetaScenes::CountShippedLevels();
  // The loop below looks at level 2 and at the last level, so at least two must be shipped.
  ASSERT_GE(levels, 2);
  EXPECT_EQ(Button(1).buttonImage->GetSprite(), Button(1).currentButtonSprite);
  EXPECT_TRUE(Button(1).numLevelTextPink->Owner().ActiveSelf());
  EXPECT_FALSE(Button(1).numLevelTextBlue->Owner().ActiveSelf());
  // The first locked level and the last one stand for the whole locked range.
  for (int level : {2, levels}) {
    EXPECT_TRUE(Button(level).IsLocked()) << level;
    EXPECT_TRUE(Button(level).lockObject->ActiveSelf());
    EXPECT_FALSE(Button(level).star1->ActiveSelf());
  }
  EXPECT_FLOAT_EQ(AvatarAbove(screen, 1), screen.AvatarLift);
  EXPECT_TRUE(screen.avatar->GetComponent<LevelAvatar>()->IsFloating());
  EXPECT_TRUE(screen.scrollRect->Vertical);
  // Pressing a locked level opens nothing; it shakes and says no.
  engine->AddSystem<engine::AudioSystem>();
  // The fixture starts the engine without audio. The audio system is added for this test alone, so
  // that the refusal sound can be counted without being heard.
  testing::MakeSilentSoundSystem(*engine, {TapRefusal::SoundName});
  // The resting position is noted before the press; a shake in progress shows as a different x a
  // moment later.
  const float x = Button(2).GetTransform().LocalPosition().x;
  Button(2).OnButtonPressed();
  StepFor(0.1);
  EXPECT_EQ(screen.OpenPopupCount(), 0u);
  EXPECT_NE(Button(2).GetTransform().LocalPosition().x, x);
  EXPECT_EQ(testing::PlayingSounds(TapRefusal::SoundName), 1);
}

TEST_F(LevelMapSceneTest, AfterANewUnlockTheAvatarWalksFromTheWonLevelAfterHalfASecond) {
  // Levels 1 to 4 are won and level 5 is newly unlocked, with level 4 the last one played. The
  // keys are written before the map opens, since the avatar's starting place and walk follow from
  // them.
  ProgressKeys::NextLevel().Set(5);
  ProgressKeys::UnlockedNextLevel().Set(1);
  ProgressKeys::LastSelectedLevel().Set(4);
  LevelScreen& screen = OpenMap();
  EXPECT_FLOAT_EQ(AvatarAbove(screen, 4), screen.AvatarLift);
  EXPECT_FALSE(screen.scrollRect->Vertical) << "no scrolling while the avatar walks";
  // With the frame run by OpenMap this comes to about 0.47 s, just short of the half second of
  // waiting.
  StepFor(0.45);
  EXPECT_FLOAT_EQ(AvatarAbove(screen, 4), screen.AvatarLift) << "it waits half a second";
  // Now about 0.67 s in: the wait is over and the walk is under way, so scrolling must still be
  // off.
  StepFor(0.2);
  EXPECT_FALSE(screen.scrollRect->Vertical);
  StepFor(0.8);
  // About 1.47 s in, the walk must have ended. The height gets two units of slack because the
  // avatar floats again by now, while AvatarAbove still holds x to a thousandth.
  EXPECT_NEAR(AvatarAbove(screen, 5), screen.AvatarLift, 2.0f);
  EXPECT_TRUE(screen.scrollRect->Vertical);
  EXPECT_TRUE(screen.avatar->GetComponent<LevelAvatar>()->IsFloating());
  for (int level = 1; level <= 4; ++level)
    EXPECT_EQ(Button(level).buttonImage->GetSprite(), Button(level).playedButtonSprite);
}

TEST_F(LevelMapSceneTest, EveryLevelWonPutsTheAvatarAboveTheLastButton) {
  const int levels = MetaScenes::CountShippedLevels();
  // One past the last level, a number that has no button of its own, so the map has to fall back
  // to the last button.
  ProgressKeys::NextLevel().Set(levels + 1);
  LevelScreen& screen = OpenMap();
  // Addresses are compared, so the target must be that very button and not merely one with the
  // same level number.
  EXPECT_EQ(screen.TargetButton(), &Button(levels));
  EXPECT_FLOAT_EQ(AvatarAbove(screen, levels), screen.AvatarLift);
  EXPECT_EQ(Button(levels).buttonImage->GetSprite(), Button(levels).playedButtonSprite);
}

TEST_F(LevelMapSceneTest, TheSceneryBandsMeetAndTheLastOneRunsToTheTopOfTheMap) {
  OpenMap();
  engine::GameObject* content = engine::GameObject::Find("MapView")->FindChild("MapContent");
  const float height = content->GetComponent<engine::RectTransform>()->SizeDelta().y;
  std::vector<std::pair<float, float>> bands;  // bottom and top of each band, in order
  for (std::size_t i = 0; i < content->ChildCount(); ++i) {
    engine::GameObject* child = content->GetChild(i);
    // Keeps only children whose name begins with the prefix; the level buttons are children of the
    // same content.
    if (child->Name().rfind("Band_", 0) != 0) continue;
    auto* rect = child->GetComponent<engine::RectTransform>();
    const float y = rect->AnchoredPosition().y, h = rect->SizeDelta().y;
    // The anchored position is taken as the band's middle: a band at y 500 with height 1000 runs
    // from 0 to 1000.
    bands.emplace_back(y - h * 0.5f, y + h * 0.5f);
  }
  const int levels = MetaScenes::CountShippedLevels();
  // Integer division rounded up: 15 levels give 29 / 15 = 1 band, 16 levels give 30 / 15 = 2.
  ASSERT_EQ(bands.size(), static_cast<std::size_t>((levels + 14) / 15))
      << "one band per fifteen levels, none without levels";
  EXPECT_FLOAT_EQ(bands.front().first, 0.0f);
  for (std::size_t i = 1; i < bands.size(); ++i) EXPECT_FLOAT_EQ(bands[i].first, bands[i - 1].second) << i;
  EXPECT_FLOAT_EQ(bands.back().second, height);
  EXPECT_GT(bands.back().second, Position(Button(levels).Owner()).y) << "the last level lies in the last band";
}

TEST_F(LevelMapSceneTest, StarsOnTheMapAndInTheStartPopup) {
  // Levels 1 to 3 count as won, but only 2 and 3 get stored stars, which leaves level 1 as the
  // case of a win without any.
  ProgressKeys::NextLevel().Set(4);
  ProgressKeys::LevelStars(2).Set(1);
  ProgressKeys::LevelStars(3).Set(2);
  LevelScreen& screen = OpenMap();
  EXPECT_EQ(YellowStars(Button(1)), 0) << "a won level without stored stars shows none";
  EXPECT_EQ(YellowStars(Button(2)), 1);
  EXPECT_EQ(YellowStars(Button(3)), 2);

  Button(1).OnButtonPressed();
  StepFor(0.1);
  auto* popup = engine::GameObject::FindObjectOfType<StartGamePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->levelText->GetText(), "Level 1");
  for (engine::Image* star : {popup->star1Image, popup->star2Image, popup->star3Image}) {
    EXPECT_NE(star->GetSprite(), popup->enabledStarSprite) << "and none in its start popup";
  }
  EXPECT_GT(ProgressKeys::NumAvailableColors().Get(), 0) << "the colours are handed over";
  EXPECT_FALSE(screen.avatar->ActiveSelf()) << "the avatar hides behind popups";
  popup->Close();
  StepFor(0.3);
  EXPECT_TRUE(screen.avatar->ActiveSelf());
}

TEST_F(LevelMapSceneTest, ARandomGoalShowsTheColourTheLevelWillUse) {
  OpenMap();
  Button(1).OnButtonPressed();
  StepFor(0.1);
  auto* popup = engine::GameObject::FindObjectOfType<StartGamePopup>();
  ASSERT_NE(popup, nullptr);
  LevelInfo info;
  info.AvailableColors = {ColorBubbleType::Red, ColorBubbleType::Blue, ColorBubbleType::Green, ColorBubbleType::White};
  auto goal = std::make_unique<CollectRandomBubblesGoal>();
  goal->Type = RandomBubbleType::Random2;
  goal->Amount = 7;
  info.Goals.clear();
  info.Goals.push_back(std::move(goal));
  // Removes the entries that the real level 1 put in the popup, from the last to the first, so the
  // remaining indices stay valid even if a child leaves the group at once.
  for (std::size_t i = popup->goalGroup->ChildCount(); i > 0; --i)
    engine::GameObject::Destroy(popup->goalGroup->GetChild(i - 1));
  // Gives the destroyed entries a frame to leave the group; otherwise the count after Fill could
  // include them.
  engine->Step(1.0f / 60.0f);
  popup->Fill(1, info);
  ASSERT_EQ(popup->goalGroup->ChildCount(), 1u);
  // The handed-over colours are numbered from 0, so Random2 takes the one at index 1. The stored
  // value is the colour's number and serves directly as the index into the popup's sprites.
  const auto handedOver = static_cast<std::size_t>(ProgressKeys::AvailableColors(1).Get());
  engine::GameObject* entry = popup->goalGroup->GetChild(0);
  EXPECT_EQ(entry->GetComponentInChildren<engine::Image>()->GetSprite(), popup->ColorBubbleSprites[handedOver]);
  EXPECT_EQ(entry->GetComponentInChildren<engine::Text>()->GetText(), "7");
}

TEST_F(LevelMapSceneTest, WithoutLivesOrWithoutALevelTheButtonOffersSomethingElse) {
  LevelScreen& screen = OpenMap();
  // Set after the map is already open, so the button has to check the lives when it is pressed.
  ProgressKeys::NumLives().Set(0);
  Button(1).OnButtonPressed();
  StepFor(0.1);
  EXPECT_NE(engine::GameObject::FindObjectOfType<BuyLivesPopup>(), nullptr);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<StartGamePopup>(), nullptr);
  screen.CloseCurrentPopup();
  StepFor(0.3);

  // Lives are given back first, because without them the press would offer lives again and never
  // reach the missing level.
  ProgressKeys::NumLives().Set(5);
  LevelButton& current = Button(1);
  current.NumLevel = 100000;  // a button whose level text is not shipped
  current.OnButtonPressed();
  StepFor(0.1);
  auto* alert = engine::GameObject::FindObjectOfType<AlertPopup>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->textLabel->GetText(), "This level does not exist.");
}

TEST_F(LevelMapSceneTest, TheHomeScreenMakesTheMusicOnceForTheWholeGame) {
  // Going home a second time is the telling step: a count of 2 would mean the music was made
  // again, and 0 that it was lost in a scene change.
  for (const char* scene : {kHomeSceneName, kLevelMapSceneName, kHomeSceneName}) {
    engine->LoadScene(scene);
    engine->Step(1.0f / 60.0f);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<BackgroundMusic>().size(), 1u) << scene;
  }
}

TEST_F(LevelMapSceneTest, OnATabletTheHomeButtonsSitLowerAndTheMapReachesHigher) {
  struct Edges {
    float buttons = 0.0f, viewTop = 0.0f, viewBottom = 0.0f;
  };
  // Rebuilds the engine for one pixel density and returns plain numbers, since the next call
  // destroys the objects they were read from. The pixel size stays 1080 x 1920, a diagonal of
  // about 2203 pixels: 5 inches at 440 dots per inch and 10 at 220.
  auto measure = [this](float dpi) {
    Open(dpi);
    Edges e;
    engine->LoadScene(kHomeSceneName);
    engine->Step(1.0f / 60.0f);
    e.buttons = engine::GameObject::Find("Canvas")
                    ->FindChild("HomeButtons")
                    ->GetComponent<engine::RectTransform>()
                    ->WorldBounds()
                    .y;
    OpenMap();
    const engine::Rect view = engine::GameObject::Find("MapView")->GetComponent<engine::RectTransform>()->WorldBounds();
    e.viewTop = view.y + view.height;
    e.viewBottom = view.y;
    return e;
  };
  const Edges phone = measure(440.0f);
  const Edges tablet = measure(220.0f);
  // The canvas is the reference size here, so canvas units are pixels.
  EXPECT_NEAR(phone.buttons - tablet.buttons, 40.0f, 0.5f);
  // The top edge rises by 300 while the bottom stays put, so the view grows taller and does not
  // just move.
  EXPECT_NEAR(tablet.viewTop - phone.viewTop, 300.0f, 0.5f);
  EXPECT_NEAR(tablet.viewBottom, phone.viewBottom, 0.5f) << "no strip without map at the bottom";
}

// The "+" beside the lives and the coins takes a fingertip on a phone 412 CSS pixels wide (44 of
// them at least): a press in a corner of its square, off the drawn "+", opens its shop, and the
// square covers none of the screen's other buttons.
TEST_F(LevelMapSceneTest, TheBuyButtonsTakeAFingertipAndCoverNoOtherButton) {
  auto bounds = [](engine::GameObject& object) { return object.GetComponent<engine::RectTransform>()->WorldBounds(); };
  // The comparisons are strict, so two squares that only share an edge do not overlap.
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  auto popupOpen = [](const std::string& button) {
    return button == "BuyLivesButton" ? engine::GameObject::FindObjectOfType<BuyLivesPopup>() != nullptr
                                      : engine::GameObject::FindObjectOfType<GetCoinsPopup>() != nullptr;
  };
  ProgressKeys::NumLives().Set(2);  // with full lives there is nothing to buy
  for (const char* scene : {kHomeSceneName, kLevelMapSceneName}) {
    for (const std::string button : {"BuyLivesButton", "BuyCoinsButton"}) {
      // Opposite corners, lower left and upper right, test both ends of both axes with two
      // presses.
      for (const engine::Vector2 corner : {engine::Vector2{-1, -1}, engine::Vector2{1, 1}}) {
        // Loaded afresh for each corner, so that a popup opened by the previous press cannot
        // satisfy this check.
        engine->LoadScene(scene);
        StepFor(0.1);
        engine::GameObject* target = InterfaceTap::Topmost(button);
        ASSERT_NE(target, nullptr) << scene << " " << button;
        // The screen is 1080 pixels wide here, as the phone's 412 CSS pixels.
        const engine::Rect square = bounds(*target);
        // In pixels of this screen, 44 CSS pixels are 44 * 1080 / 412, about 115.3, for the
        // shorter side.
        EXPECT_GE(std::min(square.width, square.height) * 412.0f / 1080.0f, 44.0f) << scene << " " << button;
        engine::GameObject::Find("Canvas")->ForEachInTree([&](engine::GameObject& other) {
          if (&other == target || !other.GetComponent<AnimatedButton>() || other.Name().starts_with("LevelButton"))
            return;
          EXPECT_FALSE(overlap(square, bounds(other))) << button << " covers " << other.Name() << " on " << scene;
        });
        const engine::Vector2 centre = square.Center();
        // Three pixels inside the corner: on a square 120 wide the press lands 57 from the centre.
        const engine::Vector2 at{centre.x + corner.x * (square.width * 0.5f - 3.0f),
                                 centre.y + corner.y * (square.height * 0.5f - 3.0f)};
        engine::Input::FeedPress(at.x, at.y);
        // A frame runs between press and release, so the engine sees the finger down before it
        // goes up.
        engine->Step(1.0f / 60.0f);
        engine::Input::FeedRelease(at.x, at.y);
        StepFor(0.3);
        EXPECT_TRUE(popupOpen(button)) << "a press at " << at.x << ", " << at.y << " on " << scene << " " << button;
      }
    }
  }
}

}  // namespace
}  // namespace KorrinMirthbay::content
