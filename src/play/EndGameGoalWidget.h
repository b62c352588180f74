#pragma once
// One goal row of the win and lose popups: the same picture as the goal bar shows, with a
// tick when the goal was reached and a cross when it was not.
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace KorrinMirthbay {

class LevelGoalWidget;

class EndGameGoalWidget : public engine::Component {
public:
  engine::Image* Image = nullptr;
  engine::Image* TickImage = nullptr;
  engine::Image* CrossImage = nullptr;

  void Initialize(bool completed, const LevelGoalWidget* goalWidget);
  const char* TypeName() const override { return "EndGameGoalWidget"; }
};

}  // namespace KorrinMirthbay
