#include "PlaySceneFixture.h"
#include "bubbles/Bubble.h"
#include "content/PopupTemplates.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Templates.h"
#include "logic/GameLogic.h"
#include "play/GameScroll.h"
#include "play/InputDetector.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"

namespace KorrinMirthbay::content {
namespace {

TEST_F(PlaySceneTest, TheSceneWiresEveryComponentCompletely) {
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
  EXPECT_NEAR(screen->TotalWidth(), 5.4418f, 1e-4f);
  EXPECT_NEAR(p[0][0].x, -2.44881f, 1e-4f);
  EXPECT_NEAR(p[0][9].x, 2.44881f, 1e-4f);
  EXPECT_NEAR(p[1][0].x, -2.14981f, 1e-4f);
  EXPECT_NEAR(engine::Camera::Main()->OrthographicSize(), 4.93390f, 1e-4f);
  EXPECT_NEAR(p[0][0].y - p[1][0].y, 0.5083f, 1e-4f);
  // The top line sits 0.6 tile above row 0.
  EXPECT_NEAR(screen->TopLine()->GetTransform().Position().y, p[0][0].y + 0.598f * 0.6f, 1e-4f);
}

TEST_F(PlaySceneTest, DeadZoneBoundsAreInvalidAndAnAimAboveLaunches) {
  Start(TenColumnLevel(4, 20));
  for (float angle : {0.0f, 20.0f, 30.0f, 150.0f, 160.0f, 180.0f})
    EXPECT_FALSE(GetShooter().IsAimAngleValid(angle)) << angle;
  for (float angle : {30.5f, 90.0f, 149.5f}) EXPECT_TRUE(GetShooter().IsAimAngleValid(angle)) << angle;
  EXPECT_FLOAT_EQ(Shooter::AimAngle({0.0f, 1.0f}), 90.0f);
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
  engine::Templates::Clear();
}

TEST_F(PlaySceneTest, ReleaseAfterAnAbandonedAimLaunchesNothing) {
  Start(TenColumnLevel(4, 20));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  engine::Vector3 slot = Queue().PrimarySlot();
  engine::Vector2 above = player->WorldToScreen({slot.x, slot.y + 2.0f});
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
  while (engine::Time::Now() < shotAt + 0.38) {
    EXPECT_EQ(Queue().CurrentBubble(), nullptr);
    player->Step();
  }
  StepFor(0.3);  // 0.4 s delay plus the 0.2 s path
  EXPECT_EQ(Queue().CurrentBubble(), next);
  EXPECT_NEAR(next->GetTransform().Position().x, Queue().PrimarySlot().x, 1e-4f);
  EXPECT_EQ(Queue().NumBubblesLeft(), 1);
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  EXPECT_FALSE(player->PressSwap());
  EXPECT_EQ(Queue().PrimaryBubble(), next);
}

TEST_F(PlaySceneTest, OrbIsFullAfterFiveBatches) {
  Start(TenColumnLevel(4, 20));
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
  for (const auto& m : marks) {
    while (engine::Time::Now() < start + m[0] - 0.03) player->Step();
    EXPECT_EQ(Queue().NumBubblesLeft(), static_cast<int>(m[1])) << m[0];
    StepFor(0.06);
    EXPECT_EQ(Queue().NumBubblesLeft(), static_cast<int>(m[2])) << m[0];
  }
  EXPECT_FALSE(Queue().HasBubblesLeftToShoot());
  StepFor(0.8);
  EXPECT_FALSE(Queue().IsPlayingEndGameSequence());
}

TEST_F(PlaySceneTest, ThreeScrollRequestsMakeOneScrollHalfASecondAfterTheLast) {
  Start(TenColumnLevel(6, 20));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  // Clear the lowest row by hand: the ground rises one row and the board moves down once.
  Level& level = *screen->GetLevel();
  for (auto& slot : level.Tiles[5]) {
    if (slot) slot->Owner().SetActive(false);
    slot = nullptr;
  }
  float rowY = screen->TilePositions()[0][0].y;
  GameScroll& scroll = *screen->GameScroll;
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
  auto run = [this] {
    Start(FileUtils::ReadTextResource("Levels/1").value_or(""));
    for (float a : {90.0f, 80.0f, 100.0f}) {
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
  EXPECT_NEAR(banner->GetTransform().LocalScale().x, 1.0f, 1e-4f);
  screen->CloseLevelCompletedAnimation();
  StepFor(0.05);
  EXPECT_EQ(engine::GameObject::Find("LevelCompleted"), nullptr);
}

}  // namespace
}  // namespace KorrinMirthbay::content
