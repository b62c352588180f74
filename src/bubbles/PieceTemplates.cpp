#include "bubbles/PieceTemplates.h"

#include <functional>
#include <string>

#include "bubbles/BlockerBubble.h"
#include "bubbles/BoosterBubble.h"
#include "bubbles/BubbleCover.h"
#include "bubbles/CollectableBubble.h"
#include "bubbles/ColorBubble.h"
#include "bubbles/Falling.h"
#include "bubbles/IBubbleSprites.h"
#include "bubbles/Leaf.h"
#include "bubbles/PurchasableBoosterBubble.h"
#include "bubbles/SpecialBubble.h"
#include "bubbles/ZeriZediBubble.h"
#include "core/AutoKillPooled.h"
#include "engine/CircleCollider2D.h"
#include "engine/Layers.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "ui/UpdateVisibility.h"

#if __has_include("engine/Animator.h")
#include "engine/Animator.h"
#define MIRTHBAY_HAS_ANIMATOR 1
#endif

namespace KorrinMirthbay {

namespace {

float ScaleFor(const engine::SpritePtr& sprite, float diameter) {
  if (!sprite || sprite->Size().x <= 0.0f) return 1.0f;
  return diameter / sprite->Size().x;
}

void AddAnimator(engine::GameObject& object) {
#ifdef MIRTHBAY_HAS_ANIMATOR
  object.AddComponent<engine::Animator>();
#else
  (void)object;
#endif
}

// The sprite child every piece draws with.
engine::GameObject& AddVisual(engine::GameObject& root, const engine::SpritePtr& sprite, PieceLook look) {
  engine::GameObject* visual = engine::GameObject::Create("Visual", &root);
  visual->AddComponent<engine::SpriteRenderer>(sprite, look.SortingOrder);
  float scale = ScaleFor(sprite, look.Diameter);
  visual->GetTransform().SetLocalScale({scale, scale, 1.0f});
  visual->AddComponent<UpdateVisibility>();
  AddAnimator(*visual);
  return *visual;
}

template <class Kind>
engine::Template Piece(const std::string& name, const engine::SpritePtr& sprite, PieceLook look,
                       std::function<void(Kind&)> setUp) {
  return engine::Template{name, [sprite, look, setUp](engine::GameObject& root) {
                            root.SetLayer(engine::LayerMask::kBubble);
                            Kind& piece = root.AddComponent<Kind>();
                            if (setUp) setUp(piece);
                            root.AddComponent<engine::CircleCollider2D>(look.Diameter * look.ColliderRatio, true);
                            auto& body = root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
                            body.SetGravityScale(0.0f);
                            body.SetFreezeRotation(true);
                            root.AddComponent<Falling>();
                            AddVisual(root, sprite, look);
                          }};
}

}  // namespace

engine::Template PieceTemplates::ColorBubble(ColorBubbleType type, const IBubbleSprites& sprites, PieceLook look) {
  return Piece<KorrinMirthbay::ColorBubble>("ColorBubble_" + std::string(ToLowerName(type)), sprites.ColorBubble(type),
                                            look, [type](KorrinMirthbay::ColorBubble& piece) { piece.Type = type; });
}

engine::Template PieceTemplates::ZeriZediBubble(ColorBubbleType type, const IBubbleSprites& sprites, PieceLook look) {
  return Piece<KorrinMirthbay::ZeriZediBubble>("ZeriZediBubble_" + std::string(ToLowerName(type)),
                                               sprites.ZeriZediBubble(type), look,
                                               [type](KorrinMirthbay::ZeriZediBubble& piece) { piece.Type = type; });
}

engine::Template PieceTemplates::BoosterBubble(BoosterBubbleType type, const IBubbleSprites& sprites, PieceLook look) {
  const std::string name = "BoosterBubble_" + std::string(ToLowerName(type));
  switch (type) {
    case BoosterBubbleType::Bomb: return Piece<BombBubble>(name, sprites.BoosterBubble(type), look, {});
    case BoosterBubbleType::HorizontalBomb:
      return Piece<HorizontalBombBubble>(name, sprites.BoosterBubble(type), look, {});
    case BoosterBubbleType::ColorBomb: return Piece<ColorBombBubble>(name, sprites.BoosterBubble(type), look, {});
  }
  return Piece<BombBubble>(name, sprites.BoosterBubble(type), look, {});
}

engine::Template PieceTemplates::BlockerBubble(BlockerBubbleType type, const IBubbleSprites& sprites, PieceLook look) {
  return Piece<KorrinMirthbay::BlockerBubble>("BlockerBubble_" + std::string(ToLowerName(type)),
                                              sprites.BlockerBubble(type), look,
                                              [type](KorrinMirthbay::BlockerBubble& piece) { piece.Type = type; });
}

engine::Template PieceTemplates::CollectableBubble(CollectableBubbleType type, const IBubbleSprites& sprites,
                                                   PieceLook look) {
  return Piece<KorrinMirthbay::CollectableBubble>(
      "CollectableBubble_" + std::string(ToLowerName(type)), sprites.CollectableBubble(type), look,
      [type](KorrinMirthbay::CollectableBubble& piece) { piece.Type = type; });
}

engine::Template PieceTemplates::PurchasableBoosterBubble(PurchasableBoosterBubbleType type,
                                                          const IBubbleSprites& sprites, PieceLook look) {
  const std::string name = "PurchasableBooster_" + std::string(ToLowerName(type));
  switch (type) {
    case PurchasableBoosterBubbleType::HorizontalBomb:
      return Piece<HorizontalBombBoosterBubble>(name, sprites.PurchasableBoosterBubble(type), look, {});
    case PurchasableBoosterBubbleType::CircleBomb:
      return Piece<BombBoosterBubble>(name, sprites.PurchasableBoosterBubble(type), look, {});
    case PurchasableBoosterBubbleType::RainbowBubble:
    case PurchasableBoosterBubbleType::SuperAim:
      break;
  }
  return Piece<RainbowBoosterBubble>(name, sprites.PurchasableBoosterBubble(PurchasableBoosterBubbleType::RainbowBubble),
                                     look, {});
}

engine::Template PieceTemplates::EnergyBubble(const IBubbleSprites& sprites, PieceLook look) {
  return Piece<SpecialBubble>("EnergyBubble", sprites.EnergyBubble(), look, {});
}

engine::Template PieceTemplates::Cover(CoverType type, const IBubbleSprites& sprites, PieceLook look) {
  engine::SpritePtr sprite = sprites.Cover(type);
  return engine::Template{"Cover_" + std::string(ToLowerName(type)), [type, sprite, look](engine::GameObject& root) {
                            if (type == CoverType::Cloud) {
                              root.AddComponent<CloudCover>();
                            } else {
                              root.AddComponent<IceCover>();
                            }
                            root.AddComponent<engine::SpriteRenderer>(sprite, look.SortingOrder + 1);
                            float scale = ScaleFor(sprite, look.Diameter * 1.08f);
                            root.GetTransform().SetLocalScale({scale, scale, 1.0f});
                            AddAnimator(root);
                          }};
}

engine::Template PieceTemplates::Leaf(const IBubbleSprites& sprites, PieceLook look) {
  engine::SpritePtr body = sprites.Leaf();
  engine::SpritePtr mouth = sprites.LeafMouth();
  engine::SpritePtr tears = sprites.LeafTears();
  return engine::Template{"Leaf", [body, mouth, tears, look](engine::GameObject& root) {
                            root.AddComponent<KorrinMirthbay::Leaf>();
                            AddVisual(root, body, look);
                            engine::GameObject* mouthObject = engine::GameObject::Create("Mouth", &root);
                            mouthObject->AddComponent<engine::SpriteRenderer>(mouth, look.SortingOrder + 1);
                            engine::GameObject* tearsObject = engine::GameObject::Create("Tears", &root);
                            tearsObject->AddComponent<engine::SpriteRenderer>(tears, look.SortingOrder + 2);
                          }};
}

engine::Template PieceTemplates::Effect(const IBubbleSprites& sprites, engine::Color tint, int sparks) {
  engine::SpritePtr spark = sprites.Spark();
  return engine::Template{"Effect", [spark, tint, sparks](engine::GameObject& root) {
                            engine::ParticleSettings settings;
                            settings.Duration = 0.1f;
                            settings.Burst = sparks;
                            settings.Rate = 0.0f;
                            settings.Lifetime = 0.45f;
                            settings.LifetimeSpread = 0.1f;
                            settings.StartSpeed = 2.2f;
                            settings.SpeedSpread = 0.8f;
                            settings.Gravity = {0.0f, -4.0f};
                            settings.StartSize = 0.16f;
                            settings.EndSize = 0.02f;
                            settings.StartColor = tint;
                            settings.EndColor = tint.WithAlpha(0.0f);
                            settings.SortingOrder = 30;
                            settings.Sprite = spark;
                            root.AddComponent<engine::ParticleSystem>(settings);
                            root.AddComponent<AutoKillPooled>().Delay = 1.0f;
                          }};
}

}  // namespace KorrinMirthbay
