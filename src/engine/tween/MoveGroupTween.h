#pragma once
// Moves many objects along one eased curve: each goes from where it is when the tween starts to
// its own end, by the same arithmetic as a DOMove of its own, so the objects land on the same
// floats frame by frame; but the timing, the easing and the registration are paid once, not once
// per object (a whole board scrolling). An object destroyed on the way stays where it is, as its
// own tween would have stopped. Moves are absolute: SetRelative has no effect on a group.
//
//   auto group = std::make_shared<MoveGroupTween>(0.1f);
//   Tweens::Start(group);  // where its own tweens would have been started
//   for (GameObject* piece : board) group->Add(*piece, piece->GetTransform().Position() + down);
#include <vector>

#include "engine/platform/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

class MoveGroupTween : public TweenCore {
public:
  explicit MoveGroupTween(float durationSeconds) : TweenCore(durationSeconds) {}

  // Adds an object and the world position it goes to; only before the tween's first step.
  void Add(GameObject& object, Vector3 worldEnd);
  std::size_t Size() const { return moves.size(); }

protected:
  void Begin() override;
  void Evaluate(double p) override;
  void OnLoopStart(int loop) override;

private:
  struct Move {
    ObjectRef object;
    Transform* transform;
    Vector3 end;
    Vector3 start;
    Vector3 change;
    Vector3 last;
    bool begun;
    bool lost;
  };
  std::vector<Move> moves;
};

}  // namespace engine
