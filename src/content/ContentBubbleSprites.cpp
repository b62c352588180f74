#include "content/ContentBubbleSprites.h"

#include <string>

#include "content/GameArt.h"
#include "content/Sdf.h"
#include "core/BoosterKinds.h"

namespace KorrinMirthbay::content {

namespace {
engine::SpritePtr Art(const std::string& name) { return GameArt::Get().Sprite(name); }
}  // namespace

engine::SpritePtr ContentBubbleSprites::ColorBubble(ColorBubbleType type) const {
  // A lower-case name of blue gives bubble/blue; the blink and fish versions differ only in the
  // folder, so a new colour needs a picture in all three.
  return Art("bubble/" + std::string(ToLowerName(type)));
}

engine::SpritePtr ContentBubbleSprites::ColorBubbleBlink(ColorBubbleType type) const {
  return Art("bubble_blink/" + std::string(ToLowerName(type)));
}

// The carrying bubble is its colour with a small fish in a bubble of its own.
engine::SpritePtr ContentBubbleSprites::FishBadge() const { return Art("badge/fish"); }

engine::SpritePtr ContentBubbleSprites::ZeriZediBubble(ColorBubbleType type) const {
  return Art("bubble_fish/" + std::string(ToLowerName(type)));
}

engine::SpritePtr ContentBubbleSprites::BoosterBubble(BoosterBubbleType type) const {
  // With no default case, a compiler can warn when a new kind is not handled here; until then such
  // a kind shows the bomb.
  switch (type) {
    case BoosterBubbleType::Bomb: return Art("piece/bomb");
    case BoosterBubbleType::HorizontalBomb: return Art("piece/bomb_horizontal");
    case BoosterBubbleType::ColorBomb: return Art("piece/color_bomb");
  }
  return Art("piece/bomb");
}

engine::SpritePtr ContentBubbleSprites::BlockerBubble(BlockerBubbleType type) const {
  switch (type) {
    case BlockerBubbleType::Stone: return Art("piece/stone");
    case BlockerBubbleType::IronBubble: return Art("piece/iron");
    case BlockerBubbleType::VoidBubble: return Art("piece/void");
    case BlockerBubbleType::StickyBubble: return Art("piece/sticky");
    case BlockerBubbleType::Prism: return Art("piece/prism");
  }
  // A kind not listed above shows as stone.
  return Art("piece/stone");
}

// The kind is ignored, as one picture serves them all.
engine::SpritePtr ContentBubbleSprites::CollectableBubble(CollectableBubbleType) const { return Art("piece/fish"); }

engine::SpritePtr ContentBubbleSprites::Cover(CoverType type) const {
  // Anything but Cloud shows as ice, so a new kind of cover needs its own case here.
  return type == CoverType::Cloud ? Art("cover/cloud") : Art("cover/ice");
}

engine::SpritePtr ContentBubbleSprites::PurchasableBoosterBubble(PurchasableBoosterBubbleType type) const {
  // A kind that shoots no piece is never asked for; it gets the first piece's art.
  std::string_view art = BoosterKindOf(type).PieceArt;
  // This is the last fallback, so the rainbow bubble's own PieceArt must not be empty.
  if (art.empty()) art = BoosterKindOf(PurchasableBoosterBubbleType::RainbowBubble).PieceArt;
  return Art(std::string(art));
}

engine::SpritePtr ContentBubbleSprites::EnergyBubble() const { return Art("piece/energy"); }
engine::SpritePtr ContentBubbleSprites::Leaf() const { return Art("leaf/body"); }
engine::SpritePtr ContentBubbleSprites::LeafMouth() const { return Art("leaf/mouth"); }
engine::SpritePtr ContentBubbleSprites::LeafTears() const { return Art("leaf/tears"); }
engine::SpritePtr ContentBubbleSprites::Spark() const { return Art("fx/droplet"); }

// These tints are fixed here and not read from the sprites, so repainting a bubble does not change
// its tint.
engine::Color ContentBubbleSprites::ColorTint(ColorBubbleType type) const {
  switch (type) {
    case ColorBubbleType::Blue: return Sdf::Hex(0x49a8ff);
    case ColorBubbleType::Green: return Sdf::Hex(0x5fd14a);
    case ColorBubbleType::Orange: return Sdf::Hex(0xffa03a);
    case ColorBubbleType::Purple: return Sdf::Hex(0xb070ff);
    case ColorBubbleType::Red: return Sdf::Hex(0xff4a55);
    case ColorBubbleType::White: return Sdf::Hex(0xf4f6ff);
  }
  return engine::Color::White();
}

}  // namespace KorrinMirthbay::content
