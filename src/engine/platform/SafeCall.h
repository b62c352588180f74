#pragma once
// Runs one handler of a component; a failure is logged with its owner and ends only that
// handler's work, so broken content never takes the frame down.
#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <class F>
void SafeCall(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    Log::Error(std::string(what) + " of " + c.Owner().Name() + "/" + c.TypeName() + " failed: " + ex.what());
  }
}

}  // namespace engine
