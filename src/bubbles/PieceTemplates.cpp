/*
 * Turns a kind, its sprites and a look into a Template, whose Build function later assembles the
 * object tree on a given root. Piece builds the tree shared by the bubble kinds: components on the
 * root, then a Visual child with sprite and animator. Covers, leaves and effects have builds of
 * their own. The Build functions capture sprites and look by value, so they can run after these
 * calls have returned. State names such as Explode, Release and Reset double as the trigger names
 * that start them, so code that sends a trigger must change along with them.
 */
#include "bubbles/PieceTemplates.h"

#include <functional>
#include <string>

#include "bubbles/BlockerBubble.h"
#include "bubbles/BoosterBubble.h"
#include "bubbles/BubbleCover.h"
#include "bubbles/CollectableBubble.h"
#include "bubbles/ColorBubble.h"
#include "bubbles/EnergyBubble.h"
#include "bubbles/Falling.h"
#include "bubbles/IBubbleSprites.h"
#include "bubbles/Leaf.h"
#include "bubbles/PurchasableBoosterBubble.h"
#include "bubbles/UpdateVisibility.h"
#include "bubbles/ZeriZediBubble.h"
#include "core/AutoKillPooled.h"
#include "core/BoosterKinds.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorClips.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace KorrinMirthbay {

namespace {

float ScaleFor(const engine::SpritePtr& sprite, float diameter) {
  if (!sprite || sprite->Size().x <= 0.0f) return 1.0f;
  return diameter / sprite->Size().x;
}

using engine::AnimatorClips;

// A piece's face: idle, an occasional blink, the pop, and a wobble before a drop. With a
// closed-eye sprite the blink shuts the eyes for a moment; otherwise the piece squashes.
void AddPieceAnimator(engine::GameObject& visual, const engine::SpritePtr& blinkSprite = nullptr) {
  // Read after AddVisual has scaled the child, because the clips work from this value; with a
  // plain 1 they would draw the sprite at its raw size.
  const engine::Vector3 rest = visual.GetTransform().LocalScale();
  engine::Animator& animator = visual.AddComponent<engine::Animator>();
  if (blinkSprite) {
    auto* renderer = visual.GetComponent<engine::SpriteRenderer>();
    engine::SpritePtr open = renderer->GetSprite();
    // Shared by Idle and by the exit from Blink, so that a pop or drop that cuts into a blink
    // starts with open eyes. The renderer and the open sprite are taken from the visual, which
    // must have its SpriteRenderer by now.
    auto showOpen = [renderer, open](engine::GameObject&) {
      if (renderer->GetSprite() != open) renderer->SetSprite(open);
    };
    animator.AddState({.Name = "Idle",
                       .Loop = true,
                       .Apply = [showOpen](engine::GameObject& o, float) { showOpen(o); },
                       .Still = true});
    animator.AddState({.Name = "Blink",
                       .Length = 0.14f,
                       .Next = "Idle",
                       .Apply =
                           [renderer, blinkSprite](engine::GameObject&, float) {
                             if (renderer->GetSprite() != blinkSprite) renderer->SetSprite(blinkSprite);
                           },
                       .Exit = showOpen});
  } else {
    animator.AddState({.Name = "Idle", .Loop = true});
    animator.AddState({.Name = "Blink", .Length = 0.2f, .Next = "Idle", .Apply = AnimatorClips::Squash(rest, 0.3f)});
  }
  // No Next here: the pop ends enlarged and mostly faded, for example at 0.675 for a rest scale of
  // 0.5, and does not go back to Idle by itself.
  animator.AddState({.Name = "Explode",
                     .Length = 0.12f,
                     .Apply = AnimatorClips::Both(AnimatorClips::ScaleTo(rest, rest * 1.35f, engine::Ease::OutQuad),
                                                  AnimatorClips::Fade<engine::SpriteRenderer>(1.0f, 0.2f))});
  animator.AddState(
      {.Name = "Falling", .Length = 0.25f, .Next = "Idle", .Apply = AnimatorClips::ScalePop(rest, 0.15f)});
  // A blink can start from Idle alone, so a blink trigger cannot break into a pop or a fall, while
  // those two may start from any state.
  animator.AddTransition("Idle", "Blink", "Blink");
  animator.AddAnyStateTransition("Explode", "Explode");
  animator.AddAnyStateTransition("Falling", "Falling");
}

// A cover cracks open and fades.
void AddCoverAnimator(engine::GameObject& cover) {
  const engine::Vector3 rest = cover.GetTransform().LocalScale();
  engine::Animator& animator = cover.AddComponent<engine::Animator>();
  animator.AddState({.Name = "Idle", .Loop = true});
  animator.AddState({.Name = "Explode",
                     .Length = 0.1f,
                     .Apply = AnimatorClips::Both(AnimatorClips::ScaleTo(rest, rest * 1.25f, engine::Ease::OutQuad),
                                                  AnimatorClips::Fade<engine::SpriteRenderer>(1.0f, 0.0f))});
  animator.AddAnyStateTransition("Explode", "Explode");
}

// A released leaf opens its mouth, drops its tears, bursts and sinks away; Reset brings it back.
void AddLeafAnimator(engine::GameObject& root, engine::GameObject& visual, engine::GameObject& mouth,
                     engine::GameObject& tears) {
  engine::GameObject* leafRoot = &root;
  engine::GameObject* mouthObject = &mouth;
  engine::GameObject* tearsObject = &tears;
  engine::Animator& animator = visual.AddComponent<engine::Animator>();
  animator.AddState({.Name = "Idle", .Loop = true});
  // Moves and fades the visual alone. Mouth and tears hang from the root, so the event below
  // changes them directly, and Leaf::Update puts those two back.
  animator.AddState({.Name = "Release",
                     .Length = 0.9f,
                     .Apply = AnimatorClips::Both(
                         AnimatorClips::MoveLocal({0.0f, 0.0f, 0.0f}, {0.25f, -1.4f, 0.0f}, engine::Ease::InQuad),
                         AnimatorClips::Fade<engine::SpriteRenderer>(1.0f, 0.0f))});
  // Undoes the move and the fade of Release: position back to the origin, alpha back to 1. It must
  // restore all that Release touches on the visual, or a reused leaf would appear displaced or
  // invisible.
  animator.AddState({.Name = "Reset", .Length = 0.01f, .Next = "Idle", .Apply = [](engine::GameObject& object, float) {
                       object.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
                       if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
                         renderer->SetColor(renderer->GetColor().WithAlpha(1.0f));
                       }
                     }});
  animator.AddAnyStateTransition("Release", "Release");
  animator.AddAnyStateTransition("Reset", "Reset");
  // Fires at the start of Release, so the mouth opens and the sparks appear before the leaf sinks.
  // The Leaf component is looked up when the event fires, and the burst is skipped if there is
  // none.
  animator.AddEvent("Release", 0.0f, [leafRoot, mouthObject, tearsObject] {
    mouthObject->GetTransform().SetLocalScale({1.4f, 1.4f, 1.0f});
    tearsObject->SetActive(false);
    if (auto* leaf = leafRoot->GetComponent<KorrinMirthbay::Leaf>()) leaf->PlayParticleFx();
  });
}

// The sprite child every piece draws with.
engine::GameObject& AddVisual(engine::GameObject& root, const engine::SpritePtr& sprite, PieceLook look) {
  // Created first, so that it is child 0; Leaf::Awake counts on the mouth and the tears coming
  // after it. The scale goes on this child and not on the root, so the size of the sprite does not
  // affect the collider radius.
  engine::GameObject* visual = engine::GameObject::Create("Visual", &root);
  visual->AddComponent<engine::SpriteRenderer>(sprite, look.SortingOrder);
  float scale = ScaleFor(sprite, look.Diameter);
  visual->GetTransform().SetLocalScale({scale, scale, 1.0f});
  visual->AddComponent<UpdateVisibility>();
  return *visual;
}

// Kind decides the behaviour and look the size; setUp writes the fields that tell variants of a
// class apart and may be empty, as for the booster bubbles.
template <class Kind>
engine::Template Piece(const std::string& name, const engine::SpritePtr& sprite, PieceLook look,
                       std::function<void(Kind&)> setUp, const engine::SpritePtr& blinkSprite = nullptr) {
  return engine::Template{name, [sprite, look, setUp, blinkSprite](engine::GameObject& root) {
                            root.SetLayer(engine::LayerMask::kBubble);
                            Kind& piece = root.AddComponent<Kind>();
                            if (setUp) setUp(piece);
                            // With the default look the radius is 0.66 * 0.4 = 0.264, so two
                            // pieces a diameter apart reach 0.528 together and leave a gap of
                            // 0.132. The second argument makes it a trigger.
                            root.AddComponent<engine::CircleCollider2D>(look.Diameter * look.ColliderRatio, true);
                            auto& body = root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
                            body.SetGravityScale(0.0f);
                            body.SetFreezeRotation(true);
                            // A piece at rest sleeps and costs the world nothing; a shot is moved by
                            // hand every step, which keeps it awake to meet every sleeping piece.
                            body.SetSleepingAllowed(true);
                            root.AddComponent<Falling>();
                            AddPieceAnimator(AddVisual(root, sprite, look), blinkSprite);
                          }};
}

}  // namespace

// The type is written by the set-up function, as one class serves every colour. A provider that
// gives no blink sprite leads to the squash blink.
engine::Template PieceTemplates::ColorBubble(ColorBubbleType type, const IBubbleSprites& sprites, PieceLook look) {
  return Piece<KorrinMirthbay::ColorBubble>(
      "ColorBubble_" + std::string(ToLowerName(type)), sprites.ColorBubble(type), look,
      [type](KorrinMirthbay::ColorBubble& piece) { piece.Type = type; }, sprites.ColorBubbleBlink(type));
}

engine::Template PieceTemplates::ZeriZediBubble(ColorBubbleType type, const IBubbleSprites& sprites, PieceLook look) {
  engine::Template fish = Piece<KorrinMirthbay::ZeriZediBubble>(
      "ZeriZediBubble_" + std::string(ToLowerName(type)), sprites.ZeriZediBubble(type), look,
      [type](KorrinMirthbay::ZeriZediBubble& piece) { piece.Type = type; });
  engine::SpritePtr badge = sprites.FishBadge();
  if (!badge) return fish;
  // The badge rides on the bubble's visual, so it squashes and falls with it, and sorts above
  // an ice or cloud cover: the goal stays visible under every cover.
  return engine::Template{fish.Name, [build = fish.Build, badge, look](engine::GameObject& root) {
                            build(root);
                            engine::GameObject* visual = root.FindChild("Visual");
                            engine::GameObject* mark = engine::GameObject::Create("FishBadge", visual ? visual : &root);
                            mark->AddComponent<engine::SpriteRenderer>(badge, look.SortingOrder + 2);
                            // Under the visual the badge inherits the scale of the bubble, whose
                            // canvas size it shares; directly under the root it needs a scale of
                            // its own.
                            if (!visual) {
                              const float scale = ScaleFor(badge, look.Diameter);
                              mark->GetTransform().SetLocalScale({scale, scale, 1.0f});
                            }
                          }};
}

engine::Template PieceTemplates::BoosterBubble(BoosterBubbleType type, const IBubbleSprites& sprites, PieceLook look) {
  const std::string name = "BoosterBubble_" + std::string(ToLowerName(type));
  // Each booster kind has its own class, so no Type has to be set. A value outside the listed
  // cases falls out of the switch and gets a BombBubble.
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
  // The piece's behaviour is its kind's effect; the piece carries its own kind.
  const auto setType = [type](KorrinMirthbay::PurchasableBoosterBubble& piece) { piece.Type = type; };
  // The switch goes by effect and not by type, so several kinds can share a class. setType takes
  // the base class and so fits each of the three. Rainbow, SuperAim and unmatched values reach the
  // last return; BuildBubblePool asks only for kinds with piece art.
  switch (BoosterKindOf(type).Effect) {
    case BoosterEffect::HorizontalBomb:
      return Piece<HorizontalBombBoosterBubble>(name, sprites.PurchasableBoosterBubble(type), look, setType);
    case BoosterEffect::CircleBomb:
      return Piece<BombBoosterBubble>(name, sprites.PurchasableBoosterBubble(type), look, setType);
    case BoosterEffect::Rainbow:
    case BoosterEffect::SuperAim: break;
  }
  return Piece<RainbowBoosterBubble>(name, sprites.PurchasableBoosterBubble(type), look, setType);
}

engine::Template PieceTemplates::EnergyBubble(const IBubbleSprites& sprites, PieceLook look) {
  return Piece<SpecialBubble>("EnergyBubble", sprites.EnergyBubble(), look, {});
}

engine::Template PieceTemplates::Cover(CoverType type, const IBubbleSprites& sprites, PieceLook look) {
  engine::SpritePtr sprite = sprites.Cover(type);
  return engine::Template{"Cover_" + std::string(ToLowerName(type)), [type, sprite, look](engine::GameObject& root) {
                            // Anything but Cloud becomes an ice cover, so a new cover type with
                            // its own behaviour needs a branch here.
                            if (type == CoverType::Cloud) {
                              root.AddComponent<CloudCover>();
                            } else {
                              root.AddComponent<IceCover>();
                            }
                            root.AddComponent<engine::SpriteRenderer>(sprite, look.SortingOrder + 1);
                            float scale = ScaleFor(sprite, look.Diameter * 1.08f);
                            root.GetTransform().SetLocalScale({scale, scale, 1.0f});
                            // Last, because the animator stores the scale set just above as its
                            // rest size.
                            AddCoverAnimator(root);
                          }};
}

engine::Template PieceTemplates::Leaf(const IBubbleSprites& sprites, PieceLook look) {
  engine::SpritePtr body = sprites.Leaf();
  engine::SpritePtr mouth = sprites.LeafMouth();
  engine::SpritePtr tears = sprites.LeafTears();
  return engine::Template{"Leaf", [body, mouth, tears, look](engine::GameObject& root) {
                            root.AddComponent<KorrinMirthbay::Leaf>();
                            engine::GameObject& visual = AddVisual(root, body, look);
                            // Mouth and tears must be created in this order after the visual,
                            // since Leaf::Awake finds them by child index 1 and 2. They keep a
                            // local scale of 1, the value Leaf::Update restores to the mouth.
                            engine::GameObject* mouthObject = engine::GameObject::Create("Mouth", &root);
                            mouthObject->AddComponent<engine::SpriteRenderer>(mouth, look.SortingOrder + 1);
                            engine::GameObject* tearsObject = engine::GameObject::Create("Tears", &root);
                            tearsObject->AddComponent<engine::SpriteRenderer>(tears, look.SortingOrder + 2);
                            AddLeafAnimator(root, visual, *mouthObject, *tearsObject);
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
                            // The delay has to outlast the sparks: a 0.1 s duration and a life of
                            // 0.45 s with 0.1 s of spread come to about 0.65 s, which leaves a
                            // margin before the effect goes back to its pool at 1 s.
                            root.AddComponent<AutoKillPooled>().Delay = 1.0f;
                          }};
}

}  // namespace KorrinMirthbay
