#pragma once
// How dark the bars beside the play area of a letterboxed window are drawn over their backdrop,
// on the main camera's object: a popup's darkening of the play area reaches the bars too.
#include "engine/Component.h"

namespace engine {

class BarsShade : public Component {
public:
  // 0 leaves the bars as they are, 1 makes them black.
  float Darkness = 0.0f;
  const char* TypeName() const override { return "BarsShade"; }
};

}  // namespace engine
