#pragma once
// Every picture of the game, painted once in code and packed into a few atlas pages. The
// first call to Get() paints everything; later calls return the same art.
#include <string>

#include "engine/Sprite.h"
#include "engine/TextureAtlas.h"

namespace KorrinMirthbay::content {

class GameArt {
public:
  static const GameArt& Get();

  // The sprite of that name, e.g. "bubble/red", "piece/bomb", "ui/pause". A name that was
  // never painted is a content error: it throws std::out_of_range naming the sprite.
  engine::SpritePtr Sprite(const std::string& name) const;
  bool Has(const std::string& name) const { return atlas.Contains(name); }
  const engine::TextureAtlas& Atlas() const { return atlas; }
  // Seconds the painting took, for the start-up report.
  double PaintSeconds() const { return paintSeconds; }

  GameArt();

private:
  engine::TextureAtlas atlas;
  double paintSeconds = 0.0;
};

}  // namespace KorrinMirthbay::content
