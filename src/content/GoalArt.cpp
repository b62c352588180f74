/*
 * Gathers the goal pictures from GameArt into vectors indexed by enum value, so callers can look a
 * sprite up directly by its type.
 */
#include "content/GoalArt.h"

#include <string>

#include "content/GameArt.h"
#include "core/BubbleTypes.h"

namespace KorrinMirthbay::content {

std::vector<engine::SpritePtr> GoalArt::BubbleSprites() {
  std::vector<engine::SpritePtr> sprites;
  for (ColorBubbleType type : kColorBubbleTypes) {
    const auto index = static_cast<std::size_t>(ToInt(type));
    // Growing on demand lets the enum values come in any order: a first value of 3 makes four
    // slots, and slots no type fills keep an empty sprite.
    if (sprites.size() <= index) sprites.resize(index + 1);
    sprites[index] = GameArt::Get().Sprite("bubble/" + std::string(ToLowerName(type)));
  }
  return sprites;
}

std::vector<engine::SpritePtr> GoalArt::CollectableSprites() {
  std::vector<engine::SpritePtr> sprites;
  for (CollectableBubbleType type : kCollectableBubbleTypes) {
    const auto index = static_cast<std::size_t>(ToInt(type));
    if (sprites.size() <= index) sprites.resize(index + 1);
    // The collectable types share the one fish picture.
    sprites[index] = GameArt::Get().Sprite("piece/fish");
  }
  return sprites;
}

engine::SpritePtr GoalArt::LeafSprite() { return GameArt::Get().Sprite("leaf/body"); }

}  // namespace KorrinMirthbay::content
