#pragma once
// The goal bar of the play screen: one widget per level goal, made at level setup from the
// widget templates, showing the goal's picture and count. Random-colour goals get their
// colour here, from the bubble factory's randomized colour pools.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

class LevelGoal;
class LevelGoalWidget;
class ObjectPool;

class LevelGoalsWidget : public engine::Component {
public:
  engine::Template CollectBubblesGoalTemplate;
  engine::Template CollectCollectablesGoalTemplate;
  engine::Template CollectLeavesGoalTemplate;
  // Indexed by the ColorBubbleType value and the CollectableBubbleType value.
  std::vector<engine::SpritePtr> BubbleSprites;
  std::vector<engine::SpritePtr> CollectableSprites;
  engine::SpritePtr LeafSprite;

  void Initialize(const std::vector<std::unique_ptr<LevelGoal>>& goals,
                  const std::vector<ObjectPool*>& randomizedColorPools);
  // Destroys every goal widget; none of them hears another event.
  void Reset();
  const std::vector<LevelGoalWidget*>& GoalWidgets() const { return goalWidgets; }
  const char* TypeName() const override { return "LevelGoalsWidget"; }

private:
  template <class W>
  W* MakeWidget(const engine::Template& tmpl, const engine::SpritePtr& picture);

  std::vector<LevelGoalWidget*> goalWidgets;
};

}  // namespace KorrinMirthbay
