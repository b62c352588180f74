/*
 * Plays levels headless through the fixture and checks the play scene: its wiring, the board's
 * layout and scrolling, aiming, the bubble queue, the end sequence and the input locks. Start
 * builds a level on a screen; the tests then move time with StepFor or player->Step and read
 * results from the screen, its queue and its shooter. Input goes through the player helper, fed
 * presses and keys, or direct calls on the shooter. Tests that compare several set-ups call
 * TearDown before the next Start. Expected positions are world units, worked out from a tile of
 * 0.598 and a row step of 0.5083.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "PlaySceneFixture.h"
#include "TestPaths.h"
#include "content/PopupTemplates.h"
#include "core/ObjectPool.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "level/Bubble.h"
#include "logic/GameLogic.h"
#include "logic/ScoreText.h"
#include "play/GameScroll.h"
#include "play/InputDetector.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"

namespace KorrinMirthbay::content {
namespace {

TEST_F(PlaySceneTest, TheSceneWiresEveryComponentCompletely) {
  // Captured before Start, so that warnings logged while the scene is being built are seen by the
  // check at the end.
  engine::CaptureSink log;
  Start(TenColumnLevel(4, 20));
  ASSERT_NE(screen->GameLogic, nullptr);
  ASSERT_NE(screen->GameScroll, nullptr);
  EXPECT_EQ(screen->MissingReferences(), std::vector<std::string>{});
  EXPECT_EQ(screen->GameLogic->MissingReferences(), std::vector<std::string>{});
  EXPECT_EQ(Queue().MissingReferences(), std::vector<std::string>{});
  EXPECT_EQ(GetShooter().MissingReferences(), std::vector<std::string>{});
  EXPECT_EQ(screen->GameScroll->MissingReferences(), std::vector<std::string>{});
  auto* input = screen->Owner().GetComponent<InputDetector>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->MissingReferences(), std::vector<std::string>{});
  EXPECT_EQ(screen->MainCamera(), engine::Camera::Main());
  EXPECT_NE(screen->Fox(), nullptr);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "started without"));
}

TEST_F(PlaySceneTest, TenColumnBoardIsLaidOutWithTheFixedFigures) {
  Start(TenColumnLevel(4, 20));
  auto& p = screen->TilePositions();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].size(), 10u);
  EXPECT_EQ(p[1].size(), 9u);
  // Columns lie 0.54418 apart, and ten of them make the width of 5.4418. Row 1 has one tile fewer
  // and starts half a tile, 0.299, further right: -2.44881 + 0.299 = -2.14981.
  EXPECT_NEAR(screen->TotalWidth(), 5.4418f, 1e-4f);
  EXPECT_NEAR(p[0][0].x, -2.44881f, 1e-4f);
  EXPECT_NEAR(p[0][9].x, 2.44881f, 1e-4f);
  EXPECT_NEAR(p[1][0].x, -2.14981f, 1e-4f);
  EXPECT_NEAR(engine::Camera::Main()->OrthographicSize(), 4.93390f, 1e-4f);
  EXPECT_NEAR(p[0][0].y - p[1][0].y, 0.5083f, 1e-4f);
  // The top line sits 0.6 tile above row 0.
  EXPECT_NEAR(screen->TopLine()->GetTransform().Position().y, p[0][0].y + 0.598f * 0.6f, 1e-4f);
}

// The top row of a board that shows it starts below the top bar, the board lowered no further
// than that takes; a board too tall to show it keeps its lowest rows where they hang, with the
// top row above the window. Never is the top row under the bar, whatever the screen's shape.
TEST_F(PlaySceneTest, TheTopRowStartsBelowTheTopBarOrAboveTheWindow) {
  struct Case {
    int width, height;
    std::string level;
  };
  std::string levelOne;
  {
    std::ifstream in(testpaths::DataDirectory() + "/Levels/1.txt");
    levelOne.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_FALSE(levelOne.empty());
  const std::vector<Case> cases = {
      {432, 768, levelOne},
      {1080, 1920, levelOne},
      {1080, 2400, levelOne},
      {1536, 2048, levelOne},
      {1080, 1920, TenColumnLevel(1, 20)},
      {1080, 1920, TenColumnLevel(6, 20)},
      {1080, 1920, TenColumnLevel(8, 20)},
      {1080, 1920, TenColumnLevel(9, 20)},
      {432, 768, TenColumnLevel(30, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                 c.level.substr(c.level.find("SIZE"), 11));
    // Runs before the first Start as well as between cases, so the fixture's TearDown has to cope
    // with a scene that was never started.
    TearDown();
    Start(c.level, c.width, c.height);
    const engine::Camera& camera = *engine::Camera::Main();
    const float pixels = static_cast<float>(camera.PixelHeight());
    // The bar takes 230 of every 1920 pixels of height: on a 768 pixel screen that is 92, so its
    // lower edge is at pixel 676.
    const float barY = camera.ScreenToWorldPoint({0.0f, pixels * (1.0f - 230.0f / 1920.0f), 0.0f}).y;
    const float windowTopY = camera.ScreenToWorldPoint({0.0f, pixels, 0.0f}).y;
    const float hangLine = camera.ScreenToWorldPoint({0.0f, pixels * 0.6f, 0.0f}).y;
    const auto& p = screen->TilePositions();
    // Tile positions are centres; half a tile up gives the edge the bar must not cover.
    const float topEdge = p[0][0].y + 0.598f * 0.5f;
    // A board that was not lowered has its lowest row one row step above the line at 60% of the
    // height.
    const bool hangs = std::abs(p.back()[0].y - (hangLine + 0.5083f)) < 1e-3f;
    // One tile below the top edge is the row's lower edge. If that is at or above the window's
    // top, none of the row shows and the board must still hang by its lowest row.
    if (topEdge - 0.598f >= windowTopY) {
      EXPECT_TRUE(hangs) << "a board with its top row above the window is not moved";
    } else {
      EXPECT_LE(topEdge, barY + 1e-4f) << "the top row is under the top bar";
      // A board that shows its top row has two allowed places: hanging unmoved, or touching the
      // bar exactly. Anything lower would bring it closer to the shooter than needed.
      EXPECT_TRUE(hangs || std::abs(topEdge - barY) < 1e-3f) << "lowered further than the bar takes";
    }
  }
  // Level 1 on the game's screen shape shows its top row.
  TearDown();
  Start(levelOne, 432, 768);
  const engine::Camera& camera = *engine::Camera::Main();
  EXPECT_LT(screen->TilePositions()[0][0].y,
            camera.ScreenToWorldPoint({0.0f, static_cast<float>(camera.PixelHeight()), 0.0f}).y);
}

TEST_F(PlaySceneTest, TheTopRowStaysBelowTheTopBarAsTheBoardScrolls) {
  constexpr float kStep = 0.5083f;
  Start(TenColumnLevel(6, 20));
  GameScroll& scroll = *screen->GameScroll;
  auto& p = screen->TilePositions();
  const float top = p[0][0].y;
  const engine::Camera& camera = *engine::Camera::Main();
  // Where the top row would be without the bar: the lowest of six rows hangs one step above the
  // line and the top row five steps above that, six in all.
  const float hung = camera.ScreenToWorldPoint({0.0f, camera.PixelHeight() * 0.6f, 0.0f}).y + 6 * kStep;
  ASSERT_LT(top, hung - 0.1f) << "the board starts lowered";
  scroll.ScrollLevel(2);  // the board grew two rows downwards: its top row may not rise under the bar
  EXPECT_NEAR(p[0][0].y, top, 1e-4f);
  scroll.ScrollLevel(-2);  // and shrank again: back where it was, no drift towards the shooter
  EXPECT_NEAR(p[0][0].y, top, 1e-4f);
  scroll.ScrollLevel(-3);  // three rows fewer than at the start: the lowest row leads again
  // Three plain steps down from the lowered place would end below this, so the distance the bar
  // had pushed the board down is given back here.
  EXPECT_NEAR(p[0][0].y, hung - 3 * kStep, 1e-4f);
  // ScrolledHeight holds the net distance really moved since the start, not the requested rows
  // times the step.
  EXPECT_NEAR(ProgressKeys::ScrolledHeight().Get(), hung - 3 * kStep - top, 1e-4f);

  // A tall board whose top row comes into view brings it below the bar at once.
  TearDown();
  Start(TenColumnLevel(9, 20));
  const float pixels = static_cast<float>(engine::Camera::Main()->PixelHeight());
  const float barY = engine::Camera::Main()->ScreenToWorldPoint({0.0f, pixels * (1.0f - 230.0f / 1920.0f), 0.0f}).y;
  ASSERT_GT(screen->TilePositions()[0][0].y, barY);
  screen->GameScroll->ScrollLevel(-1);
  // 0.299 is half a tile: it is the row's upper edge, not its centre, that lands on the bar's
  // edge.
  EXPECT_NEAR(screen->TilePositions()[0][0].y + 0.299f, barY, 1e-4f);
}

// Pieces of the interface that sit side by side never cover each other: the fox and the
// booster counts, the orb and the shot counter beside it, and a goal's tick and its count.
TEST_F(PlaySceneTest, ThePiecesOfTheInterfaceKeepClearOfEachOther) {
  // The first match in tree order counts, so reordering the canvas could change which Amount or
  // Count is measured. A missing name fails the test but yields an empty rectangle, so the other
  // pairs are still checked.
  auto bounds = [](const std::string& name) {
    engine::GameObject* found = nullptr;
    engine::GameObject::Find("Canvas")->ForEachInTree([&](engine::GameObject& object) {
      if (!found && object.Name() == name) found = &object;
    });
    EXPECT_NE(found, nullptr) << name;
    return found ? found->GetComponent<engine::RectTransform>()->WorldBounds() : engine::Rect{};
  };
  // Strict comparisons let pieces share an edge: a box from 0 to 2 and one starting at 2 do not
  // overlap.
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"Fox", "Amount"},  // the first booster's, nearest the fox
      {"Fox", PlayScene::EnergyOrbName},
      {"Fox", "BubbleCounter"},
      {"Fox", "PrimaryBubbleSlot"},
      {"Tick", "Count"},
  };
  for (const auto& [width, height] : {std::pair{432, 768}, std::pair{1080, 1920}}) {
    TearDown();
    Start(TenColumnLevel(4, 20), width, height);
    for (const auto& [a, b] : pairs)
      EXPECT_FALSE(overlap(bounds(a), bounds(b))) << a << " covers " << b << " at " << width << " x " << height;
  }
}

// Points scored under the translucent top bar float up below it, not through the score.
TEST_F(PlaySceneTest, ScoreTextsRiseBelowTheTopBar) {
  Start(TenColumnLevel(4, 20));
  const engine::Camera& camera = *engine::Camera::Main();
  const float pixels = static_cast<float>(camera.PixelHeight());
  const float barY = camera.ScreenToWorldPoint({0.0f, pixels * (1.0f - 230.0f / 1920.0f), 0.0f}).y;
  engine::GameObject* text = screen->GameLogic->ScoreTextPool->GetObject();
  text->GetTransform().SetPosition({0.0f, barY + 0.4f, 0.0f});
  text->GetComponent<ScoreText>()->Initialize(10);
  float highest = text->GetTransform().Position().y;
  // Seventy frames are about 1.17 s. The highest point of all of them counts, since the end
  // position alone would miss a text that had been too high earlier.
  for (int frame = 0; frame < 70; ++frame) {
    StepFor(1.0 / 60.0);
    highest = std::max(highest, text->GetTransform().Position().y);
  }
  EXPECT_LE(highest + ScoreText::HalfHeight, barY + 1e-4f);
}

// With super aim, the dots end where the shot really stops: aims that turn at a wall once or
// twice, and aims that run along a wall into the board's side.
TEST_F(PlaySceneTest, SuperAimDotsEndWhereTheShotStops) {
  Start(TenColumnLevel(5, 40));
  Shooter& shooter = GetShooter();
  shooter.ApplySuperAim();
  for (float degrees : {31.0f, 34.0f, 38.0f, 45.0f, 55.0f, 66.0f, 114.0f, 125.0f, 135.0f, 142.0f, 146.0f, 149.0f}) {
    SCOPED_TRACE(degrees);
    ASSERT_TRUE(player->WaitUntilShotAllowed());
    const engine::Vector3 from = shooter.GetTransform().Position();
    const float radians = degrees * engine::math::kDeg2Rad;
    // A press two units from the shooter along the angle gives that aim: at 45 degrees it lies
    // about 1.41 to the right and 1.41 up.
    const engine::Vector2 press =
        player->WorldToScreen({from.x + 2.0f * std::cos(radians), from.y + 2.0f * std::sin(radians)});
    shooter.HandleTouchDown();
    shooter.HandleTouchMove(press);
    // The prediction has to be copied before the release, while the aim still shows it.
    std::vector<engine::Vector2> shown;
    for (engine::GameObject* dot : shooter.Dots()) {
      if (dot->ActiveSelf()) shown.push_back(dot->GetTransform().Position().XY());
    }
    ASSERT_FALSE(shown.empty());
    shooter.HandleTouchUp();
    Bubble* shot = Queue().LastShotBubble();
    ASSERT_NE(shot, nullptr);
    // Bounded, so that a shot that never stops fails the assertion below instead of hanging the
    // test.
    for (int frame = 0; frame < 600 && shot->IsShooting(); ++frame) player->Step();
    ASSERT_FALSE(shot->IsShooting());
    const engine::Vector2 stoppedAt = shot->GetTransform().Position().XY();
    // The flight only climbs, so a dot above the stop lies past it.
    for (engine::Vector2 dot : shown) EXPECT_LE(dot.y, stoppedAt.y + 1e-3f) << "a dot past the stop";
    // Fewer dots than the shooter owns means the path ended before they ran out, so the last one
    // must lie within one gap of the stop. With all the dots in use the path may go on beyond
    // them, and this check does not apply.
    if (shown.size() < shooter.Dots().size()) {
      EXPECT_LE(engine::Vector2::Distance(shown.back(), stoppedAt), Shooter::DotGap + 1e-3f)
          << "the dots end short of the stop";
    }
    // The next aim is tried on the board this shot leaves behind, so everything has to come to
    // rest first.
    player->WaitUntilSettled();
  }
}

TEST_F(PlaySceneTest, DeadZoneBoundsAreInvalidAndAnAimAboveLaunches) {
  Start(TenColumnLevel(4, 20));
  // The bounds themselves are refused: 30 and 150 are invalid, while 30.5 and 149.5 below are
  // accepted.
  for (float angle : {0.0f, 20.0f, 30.0f, 150.0f, 160.0f, 180.0f})
    EXPECT_FALSE(GetShooter().IsAimAngleValid(angle)) << angle;
  for (float angle : {30.5f, 90.0f, 149.5f}) EXPECT_TRUE(GetShooter().IsAimAngleValid(angle)) << angle;
  EXPECT_FLOAT_EQ(Shooter::AimAngle({0.0f, 1.0f}), 90.0f);
  // A zero vector has no direction; it yields 0 degrees, which falls in the dead zone.
  EXPECT_FLOAT_EQ(Shooter::AimAngle({0.0f, 0.0f}), 0.0f);

  ASSERT_TRUE(player->WaitUntilShotAllowed());
  EXPECT_FALSE(player->Shoot(20.0f));
  EXPECT_FALSE(player->Shoot(160.0f));
  EXPECT_EQ(Queue().NumBubblesLeft(), 20);
  // Straight up into the board: the launch leaves from the slot itself.
  float slotY = Queue().PrimarySlot().y;
  EXPECT_TRUE(player->Shoot(90.0f));
  EXPECT_EQ(Queue().NumBubblesLeft(), 19);
  EXPECT_NEAR(GetShooter().HitPoint().y, slotY, 1e-3f);
}

TEST_F(PlaySceneTest, PressOnTheNextBubbleSwapsInsteadOfAiming) {
  Start(TenColumnLevel(4, 20));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  engine::GameObject* held = Queue().PrimaryBubble();
  engine::GameObject* next = Queue().SecondaryBubble();
  engine::Vector2 p = player->WorldToScreen(next->GetTransform().Position().XY());
  // The press is fed as raw input, so it takes the route of a player's touch. Touching the next
  // bubble turns the shooter's input off, so the release swaps the two and does not launch the
  // held one.
  engine::Input::FeedPress(p.x, p.y);
  player->Step();
  EXPECT_FALSE(GetShooter().IsInputEnabled());
  engine::Input::FeedRelease(p.x, p.y);
  StepFor(0.5);
  EXPECT_EQ(Queue().PrimaryBubble(), next);
  EXPECT_EQ(Queue().SecondaryBubble(), held);
  EXPECT_EQ(Queue().NumBubblesLeft(), 20);
  EXPECT_TRUE(player->PressSwap());  // the swap icon swaps them back
  EXPECT_EQ(Queue().PrimaryBubble(), held);
}

TEST_F(PlaySceneTest, SpaceSwapsTheHeldBubbleAndEscapeOpensAndClosesThePause) {
  Start(TenColumnLevel(4, 20));
  PopupTemplates::RegisterPauseAndSettingsPopups();
  PopupTemplates::RegisterMessagePopups();
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  engine::GameObject* held = Queue().PrimaryBubble();
  engine::GameObject* next = Queue().SecondaryBubble();
  engine::Input::FeedKey(engine::Key::Space);
  StepFor(0.5);
  EXPECT_EQ(Queue().PrimaryBubble(), next);
  EXPECT_EQ(Queue().SecondaryBubble(), held);

  engine::Input::FeedKey(engine::Key::Escape);
  StepFor(0.3);
  EXPECT_EQ(screen->TopPopupPath(), "Popups/Pause");
  EXPECT_TRUE(screen->IsInputLocked);
  engine::Input::FeedKey(engine::Key::Space);
  StepFor(0.5);
  EXPECT_EQ(Queue().PrimaryBubble(), next) << "no swap under a popup";
  // Back on the pause popup continues the game: the input lock goes with it.
  engine::Input::FeedKey(engine::Key::Back);
  StepFor(0.6);
  EXPECT_EQ(screen->OpenPopupCount(), 0u);
  EXPECT_TRUE(screen->CanPlayerShoot());
  // Drops the templates registered above, so that later tests in the same process do not find
  // them.
  engine::Templates::Clear();
}

TEST_F(PlaySceneTest, ReleaseAfterAnAbandonedAimLaunchesNothing) {
  Start(TenColumnLevel(4, 20));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  engine::Vector3 slot = Queue().PrimarySlot();
  engine::Vector2 above = player->WorldToScreen({slot.x, slot.y + 2.0f});
  // Half a unit below the slot the aim points downwards, outside the valid angles, so moving there
  // takes the aim back.
  engine::Vector2 below = player->WorldToScreen({slot.x, slot.y - 0.5f});
  engine::Input::FeedPress(above.x, above.y);
  player->Step();
  engine::Input::FeedMove(above.x, above.y);
  player->Step();
  EXPECT_FALSE(GetShooter().DotsHidden());
  engine::Input::FeedMove(below.x, below.y);
  player->Step();
  EXPECT_TRUE(GetShooter().DotsHidden());
  engine::Input::FeedRelease(below.x, below.y);
  StepFor(0.5);
  EXPECT_EQ(Queue().NumBubblesLeft(), 20);
  EXPECT_FALSE(screen->IsInputLocked);
}

TEST_F(PlaySceneTest, NextBubbleArrivesAfterTheSpawnDelayAndSwapIsRefusedWithOneLeft) {
  Start(TenColumnLevel(4, 2));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  engine::GameObject* next = Queue().SecondaryBubble();
  double shotAt = engine::Time::Now();
  ASSERT_TRUE(player->Shoot(90.0f));
  shotAt += 2 * HeadlessPlayer::FrameSeconds;  // the release frame
  // Watches up to 0.38 s, just short of the 0.4 s delay, so that an early arrival is caught on the
  // frame it happens.
  while (engine::Time::Now() < shotAt + 0.38) {
    EXPECT_EQ(Queue().CurrentBubble(), nullptr);
    player->Step();
  }
  StepFor(0.3);  // 0.4 s delay plus the 0.2 s path
  EXPECT_EQ(Queue().CurrentBubble(), next);
  EXPECT_NEAR(next->GetTransform().Position().x, Queue().PrimarySlot().x, 1e-4f);
  EXPECT_EQ(Queue().NumBubblesLeft(), 1);
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  // With one bubble left there is nothing to swap it with.
  EXPECT_FALSE(player->PressSwap());
  EXPECT_EQ(Queue().PrimaryBubble(), next);
}

TEST_F(PlaySceneTest, OrbIsFullAfterFiveBatches) {
  Start(TenColumnLevel(4, 20));
  // Four fills leave the orb below full with its particles off, the fifth brings it to exactly 1,
  // and a sixth must not push it past that.
  for (int i = 0; i < 4; ++i) Queue().FillEnergyOrb();
  EXPECT_LT(Queue().EnergyOrbFillLevel(), 1.0f);
  EXPECT_FALSE(Queue().EnergyOrbParticles->IsPlaying());
  Queue().FillEnergyOrb();
  EXPECT_EQ(Queue().EnergyOrbFillLevel(), 1.0f);
  EXPECT_TRUE(Queue().EnergyOrbParticles->IsPlaying());
  Queue().FillEnergyOrb();
  EXPECT_EQ(Queue().EnergyOrbFillLevel(), 1.0f);
}

TEST_F(PlaySceneTest, EndOfLevelSequenceCountsDownAtOneSecondThenEveryThreeQuarters) {
  Start(TenColumnLevel(4, 4));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  double start = engine::Time::Now();
  Queue().PlayEndOfGameSequence();
  EXPECT_TRUE(Queue().IsPlayingEndGameSequence());
  // (time after the start, count expected just before, count just after)
  const double marks[][3] = {{1.0, 4, 3}, {1.75, 3, 2}, {2.5, 2, 1}, {3.25, 1, 0}};
  // Each mark is looked at from 0.03 s before to about 0.03 s after. The first comes at 1 s and
  // the others 0.75 s apart: 1.75, 2.5 and 3.25.
  for (const auto& m : marks) {
    while (engine::Time::Now() < start + m[0] - 0.03) player->Step();
    EXPECT_EQ(Queue().NumBubblesLeft(), static_cast<int>(m[1])) << m[0];
    StepFor(0.06);
    EXPECT_EQ(Queue().NumBubblesLeft(), static_cast<int>(m[2])) << m[0];
  }
  EXPECT_FALSE(Queue().HasBubblesLeftToShoot());
  // The flag is read about 0.8 s after the last bubble is counted, not at the moment the count
  // reaches 0.
  StepFor(0.8);
  EXPECT_FALSE(Queue().IsPlayingEndGameSequence());
}

TEST_F(PlaySceneTest, ThreeScrollRequestsMakeOneScrollHalfASecondAfterTheLast) {
  // Tall enough that its top row stays above the window after one step down.
  Start(TenColumnLevel(10, 20));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  // Clear the lowest row by hand: the ground rises one row and the board moves down once.
  Level& level = *screen->GetLevel();
  // Tiles[9] is the tenth and lowest row. Both the object and its slot are cleared: hiding the
  // bubbles alone would leave the row occupied in the level.
  for (auto& slot : level.Tiles[9]) {
    if (slot) slot->Owner().SetActive(false);
    slot = nullptr;
  }
  float rowY = screen->TilePositions()[0][0].y;
  GameScroll& scroll = *screen->GameScroll;
  // The requests come at 0, 0.2 and 0.4 s. Each one restarts the half second, so the scroll is due
  // at about 0.9 s and not at 0.5 s, half a second after the first.
  for (int i = 0; i < 3; ++i) {
    scroll.PerformScroll();
    StepFor(0.2);
  }
  EXPECT_TRUE(screen->IsInputLocked);
  StepFor(0.25);  // 0.45 s after the third request: not yet
  EXPECT_FLOAT_EQ(ProgressKeys::ScrolledHeight().Get(), 0.0f);
  StepFor(0.1);
  EXPECT_NEAR(ProgressKeys::ScrolledHeight().Get(), -0.5083f, 1e-4f);
  EXPECT_NEAR(screen->TilePositions()[0][0].y, rowY - 0.5083f, 1e-4f);
  StepFor(0.15);
  EXPECT_FALSE(screen->IsInputLocked);
}

TEST_F(PlaySceneTest, TopRowReachingThePinLineIsPinnedThere) {
  Start(TenColumnLevel(6, 20));
  GameScroll& scroll = *screen->GameScroll;
  scroll.ScrollLevel(-12);
  EXPECT_TRUE(scroll.IsScrollDisabled());
  auto& p = screen->TilePositions();
  EXPECT_NEAR(p[0][0].y, scroll.LimitY(), 1e-4f);
  EXPECT_NEAR(p[2][0].y, scroll.LimitY() - 2 * 0.5083f, 1e-4f);
  // The tile positions have changed before any frame passes, as checked above; the bubbles are
  // given 0.2 s to follow them.
  StepFor(0.2);
  Bubble* row2 = screen->GetLevel()->Tiles[2][0];
  ASSERT_NE(row2, nullptr);
  EXPECT_NEAR(row2->GetTransform().Position().y, scroll.LimitY() - 2 * 0.5083f, 1e-4f);
  // Pinned: a further request only unlocks.
  scroll.PerformScroll();
  StepFor(0.6);
  EXPECT_NEAR(p[0][0].y, scroll.LimitY(), 1e-4f);
  EXPECT_FALSE(screen->IsInputLocked);
}

TEST_F(PlaySceneTest, InputLockHoldsWhileAVoidChainRuns) {
  Start(TenColumnLevel(4, 20));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  screen->LockInput();
  screen->GameLogic->IsChainingVoids = true;
  // An unlock asked for during the chain must not let the player shoot; the test asks again once
  // the flag is down.
  screen->UnlockInput();
  EXPECT_FALSE(screen->CanPlayerShoot());
  screen->GameLogic->IsChainingVoids = false;
  screen->UnlockInput();
  EXPECT_TRUE(screen->CanPlayerShoot());
}

TEST_F(PlaySceneTest, TabletTest) {
  EXPECT_TRUE(GameScreen::IsTablet(1536, 2048, 264.0f));
  EXPECT_FALSE(GameScreen::IsTablet(1080, 1920, 440.0f));
}

TEST_F(PlaySceneTest, SimulatedShotsAreRepeatable) {
  // Each run tears its scene down after taking the report, so the second starts afresh. Anything
  // carried over that affects play would show up as a difference between the reports.
  auto run = [this] {
    Start(FileUtils::ReadTextResource("Levels/1").value_or(""));
    for (float a : {90.0f, 80.0f, 100.0f}) {
      // A shot that is not allowed is skipped here and shows up later as a shot count other than
      // 3.
      if (player->WaitUntilShotAllowed()) player->Shoot(a);
    }
    player->WaitUntilSettled();
    nlohmann::json report = player->Report();
    TearDown();
    return report;
  };
  nlohmann::json first = run();
  nlohmann::json second = run();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first["shots"], 3);
  EXPECT_GT(first["score"].get<int>(), 0);
  // Each shot uses up one bubble, so adding the three back gives the level's own number.
  EXPECT_EQ(first["numBubblesLeft"].get<int>() + 3, FileUtils::LoadLevel(1)->NumBubbles);
}

}  // namespace
}  // namespace KorrinMirthbay::content

namespace KorrinMirthbay::content {
namespace {

TEST_F(PlaySceneTest, LevelCompletedBannerSpringsInOverTheBoardAndGoesWhenClosed) {
  Start(TenColumnLevel(4, 4));
  screen->OpenLevelCompletedAnimation();
  engine::GameObject* banner = engine::GameObject::Find("LevelCompleted");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->Parent(), screen->Canvas);
  StepFor(0.6);
  // By 0.6 s the spring must have settled at full size, not still be swinging around it.
  EXPECT_NEAR(banner->GetTransform().LocalScale().x, 1.0f, 1e-4f);
  screen->CloseLevelCompletedAnimation();
  StepFor(0.05);
  EXPECT_EQ(engine::GameObject::Find("LevelCompleted"), nullptr);
}

}  // namespace
}  // namespace KorrinMirthbay::content
