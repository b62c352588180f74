#pragma once
// Keeps the lowest row of a tall board at a constant height: after every shot the board moves
// by the change of its lowest occupied row, until its top row comes down to 70 % of the screen
// height and is pinned there. The end of each scroll releases the input lock.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Coroutine.h"
#include "logic/IGameScroll.h"

namespace engine {
class Camera;
}

namespace KorrinMirthbay {

class GameScreen;
class Level;

class GameScroll : public engine::Component, public IGameScroll {
public:
  static constexpr float ScrollDelay = 0.5f;

  // Every collaborator in one aggregate, so that a scene wires the scroll in one place; Start
  // reports in the log the ones a scene forgot.
  struct References {
    KorrinMirthbay::GameScreen* GameScreen = nullptr;
    engine::Camera* MainCamera = nullptr;
  };
  void Wire(const References& references);
  // The names of the collaborators not wired yet, in field order; empty when complete.
  std::vector<std::string> MissingReferences() const;
  void Start() override;

  // Collaborators, wired when the scene is built.
  KorrinMirthbay::GameScreen* gameScreen = nullptr;
  engine::Camera* mainCamera = nullptr;

  // topRowLowered: how far the layout brought the board down to keep its top row below the
  // top bar, from where its lowest rows would hang it.
  void SetGameInfo(Level& lvl, float tileH, std::vector<std::vector<engine::Vector2>>& positions,
                   engine::GameObject* line, std::vector<engine::GameObject*>& levelLeaves, float topRowLowered = 0.0f);
  void Reset() { isScrollDisabled = false; }
  void PerformScroll() override;
  void UpdateScroll();
  void ScrollLevel(int rows);
  void FixBubblePositions(float temptativePosY);

  bool IsScrollDisabled() const { return isScrollDisabled; }
  bool IsScrollPending() const { return updateScrollRoutine != 0; }
  std::int32_t PrevLevelGround() const { return prevLevelGround; }
  // World y of the pin line, 70 % of the screen height.
  float LimitY() const;
  const char* TypeName() const override { return "GameScroll"; }

private:
  engine::Routine ScrollRoutine();
  void AddToStoredHeight(float d);
  void MoveBy(engine::GameObject* object, float d, bool unlockAtEnd);
  // Where the top row goes when the lowest rows would hang it at hungTopY: below the top bar
  // once it shows in the window, and no higher than the board's lowering so far allows.
  float ShownTopRowY(float hungTopY) const;

  std::int32_t prevLevelGround = 0;
  float hungTopY = 0.0f;  // the top row's height by the lowest row alone, before the top bar's limit
  float lowered = 0.0f;   // how far below hungTopY the board is shown
  bool isScrollDisabled = false;
  engine::RoutineId updateScrollRoutine = 0;
  Level* level = nullptr;
  float tileHeight = 0.598f;
  std::vector<std::vector<engine::Vector2>>* tilePositions = nullptr;
  engine::GameObject* topLine = nullptr;
  std::vector<engine::GameObject*>* leaves = nullptr;
};

}  // namespace KorrinMirthbay
