// Fingers play the game exactly as the mouse does: the same presses aim, shoot and tap.
#include <SDL.h>

#include <functional>
#include <string>

#include "PlaySceneFixture.h"
#include "content/InterfaceTap.h"
#include "content/PopupTemplates.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"

namespace KorrinMirthbay::content {
namespace {

enum class Phase { Down, Move, Up };

// One way of pressing, moving and lifting the primary pointer at a screen point.
struct PointerDriver {
  const char* name;
  std::function<void(Phase, engine::Vector2)> send;
};

// SDL's own events as a touch screen sends them: each finger event comes with the mouse
// events SDL makes from it, which the game must not count a second time.
void SendSdlTouch(Phase phase, engine::Vector2 screen) {
  engine::InputSystem* input = engine::InputSystem::Find();
  const engine::Engine& e = engine::Engine::Current();
  const float w = static_cast<float>(e.ScreenWidth());
  const float h = static_cast<float>(e.ScreenHeight());
  SDL_Event mouse{};
  mouse.type = phase == Phase::Down ? SDL_MOUSEBUTTONDOWN : phase == Phase::Up ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION;
  if (phase == Phase::Move) {
    mouse.motion.which = SDL_TOUCH_MOUSEID;
    mouse.motion.x = static_cast<int>(screen.x);
    mouse.motion.y = static_cast<int>(h - screen.y);
  } else {
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = static_cast<int>(screen.x);
    mouse.button.y = static_cast<int>(h - screen.y);
  }
  SDL_Event finger{};
  finger.type = phase == Phase::Down ? SDL_FINGERDOWN : phase == Phase::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 5;
  finger.tfinger.x = screen.x / w;
  finger.tfinger.y = 1.0f - screen.y / h;
  input->HandleSdlEvent(mouse);
  input->HandleSdlEvent(finger);
}

const PointerDriver kDrivers[] = {
    {"Mouse",
     [](Phase phase, engine::Vector2 p) {
       if (phase == Phase::Down) engine::Input::FeedPress(p.x, p.y);
       if (phase == Phase::Move) engine::Input::FeedMove(p.x, p.y);
       if (phase == Phase::Up) engine::Input::FeedRelease(p.x, p.y);
     }},
    {"FedFinger",
     [](Phase phase, engine::Vector2 p) {
       if (phase == Phase::Down) engine::Input::FeedTouchBegin(0, p.x, p.y);
       if (phase == Phase::Move) engine::Input::FeedTouchMove(0, p.x, p.y);
       if (phase == Phase::Up) engine::Input::FeedTouchEnd(0, p.x, p.y);
     }},
    {"SdlFingerWithMouseDoubles", SendSdlTouch},
};

class TouchPlayTest : public PlaySceneTest, public ::testing::WithParamInterface<PointerDriver> {
protected:
  engine::Vector2 AimPoint(float degrees) {
    const engine::Vector3 slot = Queue().PrimarySlot();
    const float r = 2.5f;
    return player->WorldToScreen({slot.x + r * std::cos(degrees * engine::math::kDeg2Rad),
                                  slot.y + r * std::sin(degrees * engine::math::kDeg2Rad)});
  }
  // Press, drag and lift at one point, a frame each, then let the shot land.
  void ShootAt(const PointerDriver& driver, engine::Vector2 p) {
    driver.send(Phase::Down, p);
    player->Step();
    driver.send(Phase::Move, p);
    player->Step();
    driver.send(Phase::Up, p);
    player->Step();
    player->WaitUntilSettled();
  }
};

TEST_P(TouchPlayTest, AimsAndShootsLikeTheMouseAndTapsButtonsOnce) {
  Start(TenColumnLevel(4, 20));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  ShootAt(GetParam(), AimPoint(70.0f));
  const engine::Vector2 hit = GetShooter().HitPoint();
  const auto board = HeadlessPlayer::BoardCodes(*screen->GetLevel());
  EXPECT_EQ(Queue().NumBubblesLeft(), 19);

  // The same shot with the mouse, on a fresh start of the same level and seed.
  TearDown();
  Start(TenColumnLevel(4, 20));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  ShootAt(kDrivers[0], AimPoint(70.0f));
  EXPECT_EQ(GetShooter().HitPoint(), hit);
  EXPECT_EQ(HeadlessPlayer::BoardCodes(*screen->GetLevel()), board);

  // A tap on the pause button opens the pause popup, once.
  PopupTemplates::RegisterPauseAndSettingsPopups();
  PopupTemplates::RegisterMessagePopups();
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  engine::GameObject* pause = InterfaceTap::Topmost(PlayScene::PauseButtonName);
  ASSERT_NE(pause, nullptr);
  const engine::Vector2 at = InterfaceTap::CentreOf(*pause);
  GetParam().send(Phase::Down, at);
  player->Step();
  GetParam().send(Phase::Up, at);
  StepFor(0.5);
  EXPECT_EQ(screen->TopPopupPath(), "Popups/Pause");
  EXPECT_EQ(screen->OpenPopupCount(), 1u);
  engine::Templates::Clear();
}

INSTANTIATE_TEST_SUITE_P(Pointers, TouchPlayTest, ::testing::ValuesIn(kDrivers),
                         [](const ::testing::TestParamInfo<PointerDriver>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(PlaySceneTest, ASecondFingerNeitherAimsNorShoots) {
  Start(TenColumnLevel(4, 20));
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  const engine::Vector3 slot = Queue().PrimarySlot();
  const engine::Vector2 left = player->WorldToScreen({slot.x - 1.5f, slot.y + 2.5f});
  const engine::Vector2 right = player->WorldToScreen({slot.x + 1.5f, slot.y + 2.5f});
  // The first finger lands below the held bubble: no aim. A second finger then aims above.
  const engine::Vector2 below = player->WorldToScreen({slot.x, slot.y - 0.5f});
  engine::Input::FeedTouchBegin(0, below.x, below.y);
  player->Step();
  engine::Input::FeedTouchBegin(1, left.x, left.y);
  player->Step();
  engine::Input::FeedTouchMove(1, right.x, right.y);
  player->Step();
  EXPECT_TRUE(GetShooter().DotsHidden());
  engine::Input::FeedTouchEnd(0, below.x, below.y);
  player->Step();
  engine::Input::FeedTouchMove(1, left.x, left.y);
  player->Step();
  engine::Input::FeedTouchEnd(1, left.x, left.y);
  StepFor(1.0);
  EXPECT_TRUE(GetShooter().DotsHidden());
  EXPECT_EQ(Queue().NumBubblesLeft(), 20);
}

}  // namespace
}  // namespace KorrinMirthbay::content
