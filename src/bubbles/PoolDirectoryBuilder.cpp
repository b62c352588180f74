/*
 * Sets up two trees of object pools, one for pieces and one for their explosion effects. For each
 * pool MakePool creates a child object with an ObjectPool, hands it a template from PieceTemplates
 * and notes how many copies to make at first; the pointer then goes into the directory component.
 * The lists there are read by index, so the order of the kind tables and the null entries matter
 * to the code that looks pools up. Each call adds a new directory under the parent and does not
 * look for an existing one.
 */
#include "bubbles/PoolDirectoryBuilder.h"

#include <string>

#include "bubbles/BubblePool.h"
#include "bubbles/FxPool.h"
#include "bubbles/IBubbleSprites.h"
#include "bubbles/SeededDrawSchedule.h"
#include "core/BoosterKinds.h"
#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

namespace {

// Stores the template and the size without filling the pool; both must be in place before anyone
// fills it. The pool lives on its own child of the directory, and the returned pointer does not
// own it.
ObjectPool* MakePool(engine::GameObject& directory, const std::string& name, engine::Template tmpl, int initialSize) {
  engine::GameObject* object = engine::GameObject::Create(name, &directory);
  ObjectPool& pool = object->AddComponent<ObjectPool>();
  pool.Template = std::move(tmpl);
  pool.InitialSize = initialSize;
  return &pool;
}

// For example, the prefix CoverFx and the kind ice give CoverFx_ice.
std::string Named(const char* prefix, std::string_view kind) { return std::string(prefix) + "_" + std::string(kind); }

// Prisms hang on few boards, so their pools fill on demand: a board without them sets up as it
// did before prisms existed (a prewarmed effect plays once and draws from the seeded random
// numbers, which would move every later draw and so the replay of a recorded run).
int InitialBlockerPoolSize(BlockerBubbleType type, int size) { return type == BlockerBubbleType::Prism ? 0 : size; }

}  // namespace

BubblePool& PoolDirectoryBuilder::BuildBubblePool(engine::GameObject& parent, const IBubbleSprites& sprites,
                                                  PieceLook look, PoolSizes sizes) {
  // Made ahead of every piece, so that it is visited before them in each frame.
  SeededDrawSchedule::Current();
  engine::GameObject* directory = engine::GameObject::Create("BubblePool", &parent);
  BubblePool& pools = directory->AddComponent<BubblePool>();
  // The push order is the index: entry 0 belongs to the first colour of the table, so reordering
  // the table alone would hand out the wrong pieces. By default plain bubbles start with 12 copies
  // and those carrying a collectable with 4.
  for (ColorBubbleType type : kColorBubbleTypes) {
    pools.ColorBubblePools.push_back(MakePool(*directory, Named("ColorBubblePool", ToLowerName(type)),
                                              PieceTemplates::ColorBubble(type, sprites, look), sizes.ColorBubbles));
    pools.ZeriZediBubblePools.push_back(MakePool(*directory, Named("ZeriZediBubblePool", ToLowerName(type)),
                                                 PieceTemplates::ZeriZediBubble(type, sprites, look),
                                                 sizes.OtherPieces));
  }
  for (BoosterBubbleType type : kBoosterBubbleTypes) {
    pools.BoosterBubblePools.push_back(MakePool(*directory, Named("BoosterBubblePool", ToLowerName(type)),
                                                PieceTemplates::BoosterBubble(type, sprites, look), sizes.OtherPieces));
  }
  for (BlockerBubbleType type : kBlockerBubbleTypes) {
    pools.BlockerBubblePools.push_back(MakePool(*directory, Named("BlockerBubblePool", ToLowerName(type)),
                                                PieceTemplates::BlockerBubble(type, sprites, look),
                                                InitialBlockerPoolSize(type, sizes.OtherPieces)));
  }
  for (CollectableBubbleType type : kCollectableBubbleTypes) {
    pools.CollectableBubblePools.push_back(MakePool(*directory, Named("CollectableBubblePool", ToLowerName(type)),
                                                    PieceTemplates::CollectableBubble(type, sprites, look),
                                                    sizes.OtherPieces));
  }
  // CoverType::None has no pool, yet it takes slot 0, which puts Ice at 1 and Cloud at 2.
  pools.CoverPools.push_back(nullptr);
  for (CoverType type : {CoverType::Ice, CoverType::Cloud}) {
    pools.CoverPools.push_back(MakePool(*directory, Named("CoverPool", ToLowerName(type)),
                                        PieceTemplates::Cover(type, sprites, look), sizes.Covers));
  }
  // One pool per kind that shoots a piece; the others (super aim) hold none.
  for (const BoosterKind& kind : kBoosterKinds) {
    // A kind without piece art still gets a null entry, so that positions keep matching
    // kBoosterKinds.
    pools.PurchasableBoosterBubblePools.push_back(
        kind.PieceArt.empty() ? nullptr
                              : MakePool(*directory, Named("PurchasableBoosterPool", kind.Name),
                                         PieceTemplates::PurchasableBoosterBubble(kind.Type, sprites, look), 1));
  }
  pools.EnergyBubblePool = MakePool(*directory, "EnergyBubblePool", PieceTemplates::EnergyBubble(sprites, look), 1);
  // The leaves come without their FxPool; until it is set on a leaf, Leaf::PlayParticleFx returns
  // without a burst.
  pools.LeafPool = MakePool(*directory, "LeafPool", PieceTemplates::Leaf(sprites, look), sizes.Leaves);
  return pools;
}

// Of the sizes just Effects is used, for the colour bubbles; the other effect pools have small
// fixed starting sizes.
FxPool& PoolDirectoryBuilder::BuildFxPool(engine::GameObject& parent, const IBubbleSprites& sprites, PoolSizes sizes) {
  engine::GameObject* directory = engine::GameObject::Create("FxPool", &parent);
  FxPool& pools = directory->AddComponent<FxPool>();
  const engine::Color grey = engine::Color::FromRgba8(170, 170, 180);
  const engine::Color gold = engine::Color::FromRgba8(255, 205, 80);
  for (ColorBubbleType type : kColorBubbleTypes) {
    pools.ColorBubbleParticlePools.push_back(MakePool(*directory, Named("ColorBubbleFx", ToLowerName(type)),
                                                      PieceTemplates::Effect(sprites, sprites.ColorTint(type)),
                                                      sizes.Effects));
  }
  // Starts with 2 effects per blocker kind, and with none for Prism.
  for (BlockerBubbleType type : kBlockerBubbleTypes) {
    pools.BlockerBubbleParticlePools.push_back(MakePool(*directory, Named("BlockerBubbleFx", ToLowerName(type)),
                                                        PieceTemplates::Effect(sprites, grey),
                                                        InitialBlockerPoolSize(type, 2)));
  }
  // Twice the default 14 sparks, so a booster bursts more heavily than a plain bubble.
  for (BoosterBubbleType type : kBoosterBubbleTypes) {
    pools.BoosterBubbleParticlePools.push_back(MakePool(*directory, Named("BoosterBubbleFx", ToLowerName(type)),
                                                        PieceTemplates::Effect(sprites, gold, 28), 2));
  }
  for (CollectableBubbleType type : kCollectableBubbleTypes) {
    pools.CollectableBubbleParticlePools.push_back(MakePool(*directory, Named("CollectableBubbleFx", ToLowerName(type)),
                                                            PieceTemplates::Effect(sprites, gold), 2));
  }
  // The null for None keeps the list indexed by CoverType, as FxPool expects, without building an
  // effect that is never asked for.
  for (CoverType type : kCoverTypes) {
    pools.CoverParticlePools.push_back(type == CoverType::None
                                           ? nullptr
                                           : MakePool(*directory, Named("CoverFx", ToLowerName(type)),
                                                      PieceTemplates::Effect(sprites, engine::Color::White()), 2));
  }
  pools.LeafParticlePool =
      MakePool(*directory, "LeafFx", PieceTemplates::Effect(sprites, engine::Color::FromRgba8(120, 200, 90)), 2);
  // The largest burst: 40 sparks against 28 for boosters and 14 for the rest.
  pools.EnergyBubblePool = MakePool(*directory, "EnergyBubbleFx", PieceTemplates::Effect(sprites, gold, 40), 1);
  return pools;
}

}  // namespace KorrinMirthbay
