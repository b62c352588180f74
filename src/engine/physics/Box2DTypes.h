#pragma once
// Conversions between the engine's physics types and Box2D's, for the physics sources only.
#include <box2d/box2d.h>

#include "engine/physics/Rigidbody2D.h"

namespace engine {

b2BodyType ToBox2D(RigidbodyType2D type);

}  // namespace engine
