#pragma once

#include <string>

#include "content/Sdf.h"
#include "engine/LocalizedText.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The small building blocks the built-in scenes are assembled from, so that every screen places,
// pictures and labels its interface the same way.
namespace KorrinMirthbay::content {

// The game's art by name.
engine::SpritePtr Art(const std::string& name);

// An interface element anchored at anchor, placed at position (canvas units) with size.
engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);

// The named art on object, keeping its aspect; it takes taps only when raycast is set.
engine::Image& Picture(engine::GameObject* object, const std::string& art, bool raycast = false);

// A bold, centred, single-line label that never takes taps; outline (canvas units) draws an edge
// in outlineColor around it when above zero.
engine::Text& Label(engine::GameObject* object, const engine::LocalizedText& text, float size, engine::Color color,
                    float outline, engine::Color outlineColor = Sdf::Hex(0x2a1660));

}  // namespace KorrinMirthbay::content
