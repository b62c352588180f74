#pragma once
// Interface rectangles to world points: the held-bubble slots are laid out in the interface
// and the bubbles sit in the world under them.
#include "engine/platform/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace KorrinMirthbay {

class CanvasUtils {
public:
  CanvasUtils() = delete;
  // The world point under the centre of the rectangle's four world corners (the bottom-left
  // corner plus half the width and half the height), through the main camera.
  static engine::Vector2 CanvasToWorldPoint(engine::RectTransform& rect);
  static engine::Vector2 CanvasToWorldPoint(engine::RectTransform& rect, const engine::Camera* camera);
};

}  // namespace KorrinMirthbay
