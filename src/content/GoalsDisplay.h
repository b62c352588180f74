#pragma once
// The goal widget of the top bar: the fish still to collect, counted down as they are freed,
// and a tick once the goal is met.
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {
class GameLogic;
}

namespace KorrinMirthbay::content {

class GoalsDisplay : public engine::Component {
public:
  KorrinMirthbay::GameLogic* GameLogic = nullptr;
  engine::Text* CountText = nullptr;
  engine::Image* Check = nullptr;

  void SetTarget(std::int32_t amount);
  void Update() override;
  std::int32_t Remaining() const { return shown; }
  const char* TypeName() const override { return "GoalsDisplay"; }

private:
  void Show(std::int32_t remaining);
  std::int32_t target = 0;
  std::int32_t shown = -1;
};

}  // namespace KorrinMirthbay::content
