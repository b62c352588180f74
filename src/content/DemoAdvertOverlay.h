#pragma once
// The demo network's advert: a full-screen overlay in the game's own look, with the mascot
// juggling bubbles, a "Demo advert" label so nobody mistakes it for a real one, a countdown in
// the corner on game time, and a close button. Closing after the countdown has run out earns
// the reward; closing earlier earns nothing. The overlay survives scene loads, so an advert is
// always closed by the player and never lost with a scene.
#include <array>
#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace KorrinMirthbay {
class AnimatedButton;
}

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
  // Runs the countdown and the juggling on game time.
  void Update() override;
  const char* TypeName() const override { return "DemoAdvertOverlay"; }

private:
  void ShowCountdown();
  void Juggle();
  float elapsed = 0.0f;
  int shownSeconds = -1;
  bool closed = false;
};

}  // namespace KorrinMirthbay::content
