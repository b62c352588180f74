#pragma once
// A burst of coin pictures that rush out from a point, pause, and fly to a counter.
#include "engine/platform/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Coroutine.h"

namespace engine {
class Image;
}

namespace KorrinMirthbay {

class UICurrencyCollect : public engine::Component {
public:
  int maxIcon = 10;
  int minIcon = 3;
  int maxCurrency = 100;
  float range = 150.0f;
  float timeToBoom = 0.4f;
  float timeToStop = 0.2f;
  float timeToCollect = 0.5f;
  engine::Image* coinTemplate = nullptr;
  engine::Transform* topos = nullptr;
  int coins = 0;

  engine::SpritePtr sprite() const;
  void setSprite(engine::SpritePtr value);
  engine::Vector3 startPos() const { return _startPos; }
  void setStartPos(engine::Vector3 value) { _startPos = value; }
  bool isPlaying() const { return ani != 0; }

  void Start() override;
  void BoombToCollectCurrency(int count, engine::Vector3 to);
  void StopAni();
  // Pictures an amount maps to: count / maxCurrency x maxIcon (integers), within [minIcon, maxIcon].
  int IconCount(int count) const;
  const char* TypeName() const override { return "UICurrencyCollect"; }

private:
  engine::Routine Effect(int n, engine::Vector3 to);
  engine::RoutineId ani = 0;
  engine::GameObject* parentOfCurrency = nullptr;
  engine::Vector3 _startPos{};
};

}  // namespace KorrinMirthbay
