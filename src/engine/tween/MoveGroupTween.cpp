#include "engine/tween/MoveGroupTween.h"

#include "engine/scene/Transform.h"
#include "engine/tween/PropertyTween.h"

namespace engine {

void MoveGroupTween::Add(GameObject& object, Vector3 worldEnd) {
  if (everStepped) return;
  moves.push_back({object.Ref(), &object.GetTransform(), worldEnd, {}, {}, worldEnd, false, false});
}

void MoveGroupTween::Begin() {
  // Each move takes its start as it comes to it in the first evaluation, as a tween of its own
  // would have taken it just before its own first step.
  for (Move& move : moves) move.begun = false;
}

void MoveGroupTween::Evaluate(double p) {
  const float e = ApplyEase(ease, static_cast<float>(p));
  for (Move& move : moves) {
    if (move.lost) continue;
    if (!move.object) {
      move.lost = true;  // destroyed: its own tween would have stopped without a word
      continue;
    }
    if (!move.begun) {
      move.begun = true;
      move.start = move.transform->Position();
      move.last = move.end;
      move.change = tweenmath::Sub(move.last, move.start);
    }
    if (p >= 1.0f) {
      move.transform->SetPosition(move.last);  // exactly the end, never a rounding error past it
    } else {
      move.transform->SetPosition(tweenmath::Add(move.start, tweenmath::Mul(move.change, e)));
    }
  }
}

void MoveGroupTween::OnLoopStart(int /*loop*/) {
  if (loopType != LoopType::Incremental) return;
  for (Move& move : moves) {
    move.start = move.last;
    move.last = tweenmath::Add(move.last, move.change);
  }
}

}  // namespace engine
