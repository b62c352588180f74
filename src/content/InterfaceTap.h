#pragma once
// Finds interface elements by object name the way a player sees them, and taps them: for
// scripts, the headless player and tests, which press buttons by name ("ReplayButton").
#include <functional>
#include <string>

#include "engine/platform/Math.h"

namespace engine {
class GameObject;
}

namespace KorrinMirthbay::content {

class InterfaceTap {
public:
  InterfaceTap() = delete;
  // The active interface element of that name drawn last (on top), or null.
  static engine::GameObject* Topmost(const std::string& name);
  // Its centre in screen pixels, origin bottom-left.
  static engine::Vector2 CentreOf(engine::GameObject& element);
  // Presses and releases at the centre of Topmost(name), running stepFrame after each, and
  // returns true; false (with nothing pressed) when there is no such element.
  static bool Tap(const std::string& name, const std::function<void()>& stepFrame);
};

}  // namespace KorrinMirthbay::content
