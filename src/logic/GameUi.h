#pragma once
// Front of the score display: the match engine hands every new score here.
#include <cstdint>

#include "engine/scene/Component.h"
#include "logic/IGameUi.h"

namespace KorrinMirthbay {

class ScoreWidget;

class GameUi : public engine::Component, public IGameUi {
public:
  KorrinMirthbay::ScoreWidget* ScoreWidget = nullptr;

  void UpdateScore(std::int32_t score) override;
  const char* TypeName() const override { return "GameUi"; }
};

}  // namespace KorrinMirthbay
