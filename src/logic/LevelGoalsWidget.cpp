/*
 * Turns the level's goals into widgets: Initialize tests each goal for its kind, picks a picture,
 * and has MakeWidget instantiate the matching template and record the result. A random-colour goal
 * first borrows a bubble from its slot's pool to learn the colour, and stores that colour in the
 * goal. Reset silences and destroys the recorded widgets.
 */
#include "logic/LevelGoalsWidget.h"

#include <string>

#include "bubbles/ColorBubble.h"
#include "core/ObjectPool.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/CollectBubblesGoal.h"
#include "level/CollectCollectablesGoal.h"
#include "level/CollectLeavesGoal.h"
#include "level/CollectRandomBubblesGoal.h"
#include "logic/CollectBubblesGoalWidget.h"
#include "logic/CollectCollectablesGoalWidget.h"
#include "logic/CollectLeavesGoalWidget.h"

namespace KorrinMirthbay {

namespace {

// A negative or too large index gives no sprite, so a type without a picture in the list leaves
// the template's own image in place.
engine::SpritePtr At(const std::vector<engine::SpritePtr>& sprites, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return nullptr;
  return sprites[static_cast<std::size_t>(index)];
}

// The picture a bubble shows: the sprite of its first child.
engine::SpritePtr PictureOf(engine::GameObject& bubble) {
  if (bubble.ChildCount() == 0) return nullptr;
  auto* renderer = bubble.GetChild(0)->GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->GetSprite() : nullptr;
}

void ShowAmount(LevelGoalWidget& widget, std::int32_t amount) {
  if (widget.Text) widget.Text->SetText(std::to_string(amount));
}

}  // namespace

template <class W>
W* LevelGoalsWidget::MakeWidget(const engine::Template& tmpl, const engine::SpritePtr& picture) {
  engine::GameObject* object = engine::GameObject::Instantiate(tmpl, &Owner(), false);
  W* widget = object->GetComponent<W>();
  // A template without a W component is logged and its fresh object destroyed. The null result
  // makes the caller skip this goal and go on with the next one.
  if (!widget) {
    engine::Log::Error("The goal widget template \"" + tmpl.Name + "\" has no goal widget of its kind");
    engine::GameObject::Destroy(object);
    return nullptr;
  }
  if (widget->Image && picture) widget->Image->SetSprite(picture);
  goalWidgets.push_back(widget);
  return widget;
}

void LevelGoalsWidget::Initialize(const std::vector<std::unique_ptr<LevelGoal>>& goals,
                                  const std::vector<ObjectPool*>& randomizedColorPools) {
  // Only forgets the earlier pointers. Reset is what destroys the widgets, so it has to run before
  // a second Initialize or the old ones stay in the bar.
  goalWidgets = {};
  for (const auto& goal : goals) {
    if (auto* bubbles = GoalAs<CollectBubblesGoal>(goal.get())) {
      if (auto* w = MakeWidget<CollectBubblesGoalWidget>(CollectBubblesGoalTemplate,
                                                         At(BubbleSprites, ToInt(bubbles->Type)))) {
        w->Initialize(bubbles->Type, bubbles->Amount);
        ShowAmount(*w, bubbles->Amount);
      }
    } else if (auto* random = GoalAs<CollectRandomBubblesGoal>(goal.get())) {
      // The slot number selects a pool: with 3 pools, slots 0 to 2 are valid and slot 3 gets none.
      // A negative value becomes a huge unsigned index and fails the same bounds check.
      const auto index = static_cast<std::size_t>(ToInt(random->Type));
      ObjectPool* pool = index < randomizedColorPools.size() ? randomizedColorPools[index] : nullptr;
      engine::GameObject* bubble = pool ? pool->GetObject() : nullptr;
      auto* color = bubble ? bubble->GetComponent<ColorBubble>() : nullptr;
      if (!color) {
        // A random slot beyond the level's colours cannot be collected; say so rather than
        // guess a colour the board never shows.
        engine::Log::Error("Goal " + random->ToString() + " has no colour: the level offers " +
                           std::to_string(randomizedColorPools.size()) + " colours");
        // The borrowed object goes back even when it is no ColorBubble; a non-null bubble implies
        // a non-null pool.
        if (bubble) pool->ReturnObject(bubble);
        continue;
      }
      // Written into the goal itself, so that goal and widget agree on the colour.
      random->ConcreteType = color->Type;
      // Colour and picture are both read while the bubble is still borrowed; after ReturnObject
      // the pool may hand it to someone else.
      engine::SpritePtr picture = PictureOf(*bubble);
      pool->ReturnObject(bubble);
      if (auto* w = MakeWidget<CollectBubblesGoalWidget>(CollectBubblesGoalTemplate, picture)) {
        w->Initialize(random->ConcreteType, random->Amount);
        ShowAmount(*w, random->Amount);
      }
    } else if (auto* collectables = GoalAs<CollectCollectablesGoal>(goal.get())) {
      if (auto* w = MakeWidget<CollectCollectablesGoalWidget>(CollectCollectablesGoalTemplate,
                                                              At(CollectableSprites, ToInt(collectables->Type)))) {
        w->Initialize(collectables->Type, collectables->Amount);
      }
    } else if (auto* leaves = GoalAs<CollectLeavesGoal>(goal.get())) {
      if (auto* w = MakeWidget<CollectLeavesGoalWidget>(CollectLeavesGoalTemplate, LeafSprite)) {
        w->Initialize(leaves->Amount);
        ShowAmount(*w, leaves->Amount);
      }
    }
  }
}

void LevelGoalsWidget::Reset() {
  for (LevelGoalWidget* widget : goalWidgets) {
    // Unsubscribes before Destroy, so that no event reaches the widget whenever its OnDestroy
    // comes to run.
    widget->StopListening();
    engine::GameObject::Destroy(&widget->Owner());
  }
  goalWidgets.clear();
}

}  // namespace KorrinMirthbay
