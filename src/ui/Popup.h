#pragma once
// Base of every popup: the root component of a popup template. Derived popups that override
// Awake or Start call the base versions first.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class BaseScreen;

// A list of actions bound when the popup's template is built.
class PopupEvent {
public:
  void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
  void Invoke() const {
    auto copy = listeners;
    for (auto& l : copy) l();
  }
  std::size_t ListenerCount() const { return listeners.size(); }

private:
  std::vector<std::function<void()>> listeners;
};

class Popup : public engine::Component {
public:
  // Seconds the "Close" animation plays before the popup object goes.
  static constexpr float kCloseAnimationSeconds = 0.5f;

  BaseScreen* ParentScreen = nullptr;
  PopupEvent OnOpen;
  PopupEvent OnClose;

  void Awake() override;
  void Start() override;
  // Raises OnClose, takes the popup off its screen's stack, then removes it (after its
  // closing animation when it has an animator).
  virtual void Close();
  // Escape or the back key while this popup is on top: closes it. A popup that must not be
  // dismissed that way (a choice the player has to make) overrides it.
  virtual void OnBackPressed() { Close(); }
  const char* TypeName() const override { return "Popup"; }

  bool HasAnimator() const { return hasAnimator; }

protected:
  // The popup's own animation controller plays its "Close" animation.
  bool hasAnimator = false;
};

}  // namespace KorrinMirthbay
