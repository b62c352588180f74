#pragma once
// What the win and lose popups share: the score of the attempt, one row per goal with a tick
// or a cross, a close button that leaves the level, and a replay button that starts the
// level again (for a life) or offers lives when there are none.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "ui/Popup.h"

namespace engine {
class Text;
}

namespace KorrinMirthbay {

class GameState;
class LevelGoal;
class LevelGoalsWidget;

class EndGamePopup : public Popup {
public:
  // Canvas units between the centres of two goal rows.
  static constexpr float GoalRowSpacing = 170.0f;

  engine::Text* scoreText = nullptr;
  engine::GameObject* goalGroup = nullptr;
  engine::Template endGameGoalWidgetTemplate;
  // The popup's own sound, played as it opens when sound is on (none by default).
  std::string OpenSound;

  void Start() override;
  void SetScore(std::int32_t score);
  void SetGoals(const std::vector<std::unique_ptr<LevelGoal>>& goals, const GameState& state,
                const LevelGoalsWidget* goalsWidget);
  void OnCloseButtonPressed();
  // Back leaves the finished level as the close button does; the board behind is over.
  void OnBackPressed() override { OnCloseButtonPressed(); }
  void OnReplayButtonPressed();
  std::int32_t Score() const { return score; }
  const char* TypeName() const override { return "EndGamePopup"; }

protected:
  std::int32_t score = 0;

private:
  bool leaving = false;
};

}  // namespace KorrinMirthbay
