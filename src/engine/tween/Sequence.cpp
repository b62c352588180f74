/*
 * Builds a timeline by handing tweens over to a SequenceCore, which then steps them from its own
 * time. Each adding call first passes the item through Adopt and, if it is accepted, works out a
 * start time and places it. A refused item is logged and left out while the chain goes on, so the
 * next Append takes the time it would have had.
 */
#include "engine/tween/Sequence.h"

#include <memory>

#include "engine/platform/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Checks that the item may go into the sequence and takes it over from the tween system.
bool Adopt(const std::shared_ptr<TweenCore>& sequence, const Tween& item, const char* operation) {
  // The order of the tests matters: both handles are known to hold a core before the later tests
  // read through them.
  const char* problem = nullptr;
  if (!sequence) {
    problem = "the sequence is empty (make it with Sequence::Create)";
  } else if (sequence->everStepped) {
    problem = "the sequence is already playing";
  } else if (!item.IsValid()) {
    problem = "the tween is empty";
  } else if (item.Core() == sequence) {
    problem = "a sequence cannot contain itself";
  } else if (item.Core()->nested) {
    problem = "the tween is already in a sequence";
  } else if (item.Core()->everStepped || !item.Core()->IsActive()) {
    problem = "the tween is already playing on its own";
  }
  if (problem) {
    Log::Error(std::string("Sequence::") + operation + " refused: " + problem);
    return false;
  }
  TweenCore& core = *item.Core();
  // The sequence's length is the latest end among its items, so an item without an end would leave
  // no finite time for a later Append.
  if (core.loops < 0) {
    Log::Warning(std::string("Sequence::") + operation + ": an endless tween plays once inside a sequence");
    core.loops = 1;
  }
  core.nested = true;
  core.paused = false;
  return true;
}

Tween Interval(float seconds) { return Tween(std::make_shared<TweenCore>(seconds)); }

Tween Callback(std::function<void()> callback) {
  // A callback is an item of no length whose completion does the work. Appended after a 0.15 s
  // move it sits at 0.15 and adds nothing to the length, so the next item also starts at 0.15 but
  // is stepped after it, as ties keep the order of adding.
  auto core = std::make_shared<TweenCore>(0.0f);
  core->onComplete = std::move(callback);
  return Tween(std::move(core));
}

}  // namespace

Sequence Sequence::Create() {
  auto core = std::make_shared<SequenceCore>();
  Tweens::Start(core);
  return Sequence(std::move(core));
}

Sequence& Sequence::Append(const Tween& tween) {
  if (!Adopt(core, tween, "Append")) return *this;
  auto& seq = static_cast<SequenceCore&>(*core);
  seq.Place(tween.Core(), seq.Length());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (!Adopt(core, tween, "Join")) return *this;
  auto& seq = static_cast<SequenceCore&>(*core);
  // Insert and Prepend also set the last placed start: a Join after an Insert at 1 s starts at 1
  // s, and after a Prepend at 0.
  seq.Place(tween.Core(), seq.LastPlacedStart());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (!Adopt(core, tween, "Insert")) return *this;
  // Place raises a negative time to 0.
  static_cast<SequenceCore&>(*core).Place(tween.Core(), atSeconds);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (!Adopt(core, tween, "Prepend")) return *this;
  static_cast<SequenceCore&>(*core).PlaceFirst(tween.Core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) { return Append(Interval(seconds)); }

Sequence& Sequence::PrependInterval(float seconds) { return Prepend(Interval(seconds)); }

Sequence& Sequence::AppendCallback(std::function<void()> callback) { return Append(Callback(std::move(callback))); }

Sequence& Sequence::JoinCallback(std::function<void()> callback) { return Join(Callback(std::move(callback))); }

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  return Insert(atSeconds, Callback(std::move(callback)));
}

}  // namespace engine
