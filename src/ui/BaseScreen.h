#pragma once
// The component that runs a scene's screen. It opens popups from templates by resource path,
// each above a dimming panel, and closes them last in, first out.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace KorrinMirthbay {

class ScreenTransition;

class BaseScreen : public engine::Component {
public:
  // Alpha the dimming panel behind each popup fades to.
  static constexpr float kPanelAlpha = 0.859375f;
  static constexpr float kPanelFadeSeconds = 0.2f;
  // The object name of every dimming panel.
  static constexpr const char* kPanelName = "Panel";

  // The scene's interface canvas: parent of every panel and popup.
  engine::GameObject* Canvas = nullptr;
  // Where the back key leads when no popup is open (the level map's way home), or none.
  ScreenTransition* BackTransition = nullptr;
  // Open popups, topmost last.
  std::vector<engine::ObjectRef> CurrentPopups;

  // Opens the popup whose template is registered at popupName; it appears once the template
  // has loaded (the next frame). onOpened gets the popup's T component (or null) before it is
  // pushed on the stack.
  template <class T>
  void OpenPopup(const std::string& popupName, std::function<void(T*)> onOpened = {}) {
    std::function<void(engine::GameObject&)> wrapped;
    if (onOpened) wrapped = [cb = std::move(onOpened)](engine::GameObject& popup) { cb(popup.GetComponent<T>()); };
    StartCoroutine(OpenPopupRoutine(popupName, std::move(wrapped)));
  }
  void CloseCurrentPopup();
  // Called by a closing popup: pops the topmost popup and fades its panel out.
  void ClosePopup();
  std::size_t OpenPopupCount() const { return CurrentPopups.size(); }
  // Popups asked for whose templates have not loaded yet.
  int PendingPopupCount() const { return pendingPopups; }
  // Resource paths of the open popups, bottom to top; "" for the top when none is open.
  std::vector<std::string> OpenPopupPaths() const;
  std::string TopPopupPath() const;
  bool IsPopupOpen(const std::string& popupName) const;

  // Sets up the sound front end; derived screens call it first from their own Start.
  void Start() override;
  // Reads the keys the screens act on and hands each press to OnKeyDown. Derived screens that
  // override Update call this one too.
  void Update() override;
  // The bars beside the play area of a wide window darken with the darkest panel.
  void ShadeBarsLikePanels();
  // Hooks after a popup has opened and after a panel has faded out.
  virtual void OnOpenPopup() {}
  virtual void OnOpenClose() {}
  // A key pressed this frame; Escape and the back key go on to OnBackPressed.
  virtual void OnKeyDown(engine::Key key);
  // Escape or the back key: closes the topmost popup through its own back handling; with none
  // open, takes BackTransition (once). Screens override it where "back" means more (pause, quit).
  virtual void OnBackPressed();
  // The back press given to the topmost popup, if one is open; false when there is none (or a
  // popup is still loading, which also takes the press, so that a quick double press cannot
  // stack two popups).
  bool BackToTopPopup();
  const char* TypeName() const override { return "BaseScreen"; }

private:
  engine::Routine OpenPopupRoutine(std::string popupName, std::function<void(engine::GameObject&)> onOpened);
  std::vector<engine::ObjectRef> currentPanels;
  int pendingPopups = 0;
  bool leaving = false;
  // The resource path each open popup was opened from, in the order of CurrentPopups.
  std::vector<std::string> currentPaths;
};

}  // namespace KorrinMirthbay
