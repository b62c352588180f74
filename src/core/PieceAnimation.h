#pragma once
// Animation triggers of pieces, covers and leaves ("Blink", "Explode", "Falling", "Release",
// "Reset"), set on the first animator of an object.
#include <string>

namespace engine {
class GameObject;
}

namespace KorrinMirthbay {

class PieceAnimation {
public:
  PieceAnimation() = delete;
  // Sets the trigger on the object's own animator; nothing when it has none.
  static void SetTrigger(engine::GameObject* object, const std::string& trigger);
  // The first animator on the object or its children, if it is active.
  static bool HasActiveAnimatorInChildren(const engine::GameObject& object);
  // Sets the trigger on the first animator found on the object or its children.
  static void SetTriggerInChildren(engine::GameObject& object, const std::string& trigger);
  // The object (itself or a descendant) that carries the first animator, or none.
  static engine::GameObject* FindAnimatorObject(engine::GameObject& object);
};

}  // namespace KorrinMirthbay
