#pragma once
// The answer to a tap on something that cannot act yet (a locked level or booster, an energy
// orb that is not full): a short sideways shake and the "No" sound, so that the tap is seen
// to have landed.
namespace engine {
class GameObject;
}

namespace KorrinMirthbay {

class TapRefusal {
public:
  TapRefusal() = delete;

  static constexpr const char* SoundName = "No";
  static constexpr float ShakeSeconds = 0.35f;
  // Canvas units the shake swings to either side.
  static constexpr float ShakeDistance = 14.0f;

  static void Refuse(engine::GameObject& target);
};

}  // namespace KorrinMirthbay
