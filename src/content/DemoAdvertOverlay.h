#pragma once
// The demo network's advert: a full-screen overlay in the game's own look, with the mascot
// juggling bubbles, a "Demo advert" label so nobody mistakes it for a real one, a countdown in
// the corner on game time, and a close button. Closing after the countdown has run out earns
// the reward; closing earlier earns nothing. The overlay survives scene loads, so an advert is
// always closed by the player and never lost with a scene.
//
// Like an advert of a real network, which plays in a window of its own, it takes the keys
// while it is up: the screens below do not see them, and Escape or the back key act as its
// close button.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace KorrinMirthbay {
class AnimatedButton;
class BaseScreen;
}  // namespace KorrinMirthbay

namespace KorrinMirthbay::content {

class DemoAdvertOverlay : public engine::Component {
public:
  static constexpr const char* ObjectName = "DemoAdvert";
  static constexpr const char* CloseButtonName = "AdvertCloseButton";
  // Above every screen and popup.
  static constexpr int SortingOrder = 1000;

  // Opens an overlay; onClosed hears whether the countdown had run out when it was closed.
  static DemoAdvertOverlay& Open(float countdownSeconds, std::function<void(bool watchedToTheEnd)> onClosed);

  float Countdown = 5.0f;
  std::function<void(bool)> OnClosed;
  engine::Text* CountdownText = nullptr;
  engine::Text* HintText = nullptr;
  engine::Image* CloseImage = nullptr;
  engine::RectTransform* Mascot = nullptr;
  std::array<engine::RectTransform*, 3> Bubbles{};

  float Elapsed() const { return elapsed; }
  bool Finished() const { return elapsed >= Countdown - 1e-4f; }
  // Closes the overlay and reports it, once.
  void Close();

  void Start() override;
  // Runs the countdown and the juggling on game time, and answers the back key.
  void Update() override;
  // Gives the keys back to the screens, from the frame after the overlay went.
  void OnDestroy() override;
  const char* TypeName() const override { return "DemoAdvertOverlay"; }

private:
  void ShowCountdown();
  void Juggle();
  void SuspendScreenKeys();
  float elapsed = 0.0f;
  int shownSeconds = -1;
  bool closed = false;
  // Screens whose key handling waits while the advert is up.
  std::vector<std::pair<engine::ObjectRef, BaseScreen*>> suspendedScreens;
};

}  // namespace KorrinMirthbay::content
