#pragma once
// The colour fade between scenes: the display fades to a colour, the next scene loads under
// it, and the fade lifts again. It lives on a canvas kept across the scene load.
#include <string>

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Coroutine.h"

namespace engine {
class Image;
}

namespace KorrinMirthbay {

class Transition : public engine::Component {
public:
  // Sorting order of the fade canvas: above every other interface.
  static constexpr int kCanvasSortingOrder = 10000;

  static void LoadLevel(const std::string& level, float duration, engine::Color fadeColor);
  // The object "TransitionCanvas" while a fade runs, else null.
  static engine::GameObject* CanvasObject();

  void Awake() override;
  const char* TypeName() const override { return "Transition"; }

  engine::GameObject* overlay = nullptr;

private:
  engine::Routine Fade(std::string level, float duration, engine::Color fadeColor);
  static engine::ObjectRef canvasObject;
};

}  // namespace KorrinMirthbay
