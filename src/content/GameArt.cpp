#include "content/GameArt.h"

#include <chrono>
#include <stdexcept>

#include "content/ArtSink.h"
#include "content/InterfaceArtist.h"
#include "content/PieceArtist.h"
#include "content/MapArtist.h"
#include "content/PopupArtist.h"

namespace KorrinMirthbay::content {

namespace {

class AtlasSink : public ArtSink {
public:
  explicit AtlasSink(engine::TextureAtlas& target) : atlas(target) {}
  void Add(const std::string& name, const PixelPainter& painter, Vector2 pivot, float pixelsPerUnit) override {
    auto texture = painter.ToTexture();
    atlas.Add(name, *texture, pivot, pixelsPerUnit);
  }

private:
  engine::TextureAtlas& atlas;
};

}  // namespace

GameArt::GameArt() : atlas(2048, 2) {
  auto start = std::chrono::steady_clock::now();
  AtlasSink sink(atlas);
  PieceArtist::PaintAll(sink);
  InterfaceArtist::PaintAll(sink);
  PopupArtist::PaintAll(sink);
  MapArtist::PaintAll(sink);
  paintSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const GameArt& GameArt::Get() {
  static const GameArt art;
  return art;
}

engine::SpritePtr GameArt::Sprite(const std::string& name) const {
  engine::SpritePtr sprite = atlas.Find(name);
  if (!sprite) throw std::out_of_range("no sprite named \"" + name + "\" in the game art");
  return sprite;
}

}  // namespace KorrinMirthbay::content
