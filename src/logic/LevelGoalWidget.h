#pragma once
// One goal of the goal bar: the goal's picture, its count, and a tick once it is reached.
// The three kinds follow their collection events from the moment they are first enabled
// until they are destroyed or told to stop listening.
#include <cstdint>
#include <string>

#include "core/EventManager.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class LevelGoalWidget : public engine::Component {
public:
  engine::Image* Image = nullptr;
  engine::Image* TickImage = nullptr;
  engine::Text* Text = nullptr;

  // Registers for the widget's event the first time it is enabled.
  void OnEnable() override;
  void OnDestroy() override { StopListening(); }
  // Leaves the event bus at once (the widget is about to go).
  void StopListening() { subscription.Reset(); }
  bool IsListening() const { return subscription.Active(); }
  bool TickShown() const;
  const char* TypeName() const override { return "LevelGoalWidget"; }

protected:
  virtual EventManager::Subscription Subscribe() = 0;
  void ShowTick(bool shown);
  void ShowText(const std::string& text);
  // Shows the tick and plays "ReachedGoal" if it was not shown yet.
  void Reach();

private:
  EventManager::Subscription subscription;
  bool subscribed = false;
};

}  // namespace KorrinMirthbay
