#include "bubbles/BubbleFactory.h"

#include <stdexcept>
#include <string>

#include "bubbles/BubblePool.h"
#include "bubbles/ColorBubble.h"
#include "core/ListShuffle.h"
#include "core/ObjectPool.h"
#include "core/ProgressKeys.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/Level.h"
#include "level/LevelInfo.h"

namespace KorrinMirthbay {

void BubbleFactory::PreLevelInitialize(LevelInfo& levelInfo) {
  if (!ProgressKeys::NumAvailableColors().Exists()) {
    ListShuffle::Shuffle(levelInfo.AvailableColors);
    ProgressKeys::NumAvailableColors().Set(static_cast<std::int32_t>(levelInfo.AvailableColors.size()));
    for (std::size_t i = 0; i < levelInfo.AvailableColors.size(); ++i) {
      ProgressKeys::AvailableColors(static_cast<std::int32_t>(i)).Set(ToInt(levelInfo.AvailableColors[i]));
    }
  }
  std::int32_t count = ProgressKeys::NumAvailableColors().Get();
  for (std::int32_t i = 0; i < count; ++i) {
    RandomizedColorBubbleTemplates.push_back(BubblePool->GetColorBubblePool(ProgressKeys::AvailableColors(i).Get()));
  }
  if (poolsInitialized) return;
  poolsInitialized = true;
  for (ObjectPool* pool : RandomizedColorBubbleTemplates) pool->Initialize();
  for (ObjectPool* pool : ShootingColorBubbleTemplates) pool->Initialize();
}

Bubble* BubbleFactory::CreateBubble(std::int32_t tile) {
  if (tile == 0) return nullptr;
  const std::int32_t t = tile % 100;
  const std::int32_t sub = t % 10;
  if (t >= -9 && t <= 9) return CreateColorKind(BubblePool->GetColorBubblePool(sub), tile);
  if (t >= 10 && t <= 19) {
    return CreateColorKind(PickAtRandom(RandomizedColorBubbleTemplates, "RandomizedColorBubbleTemplates"), tile);
  }
  if (t >= 60 && t <= 69) return CreateColorKind(BubblePool->GetZeriZediBubblePool(sub), tile);
  if (t >= 20 && t <= 29) return Take(BubblePool->GetBoosterBubblePool(sub));
  if (t >= 30 && t <= 39) return Take(BubblePool->GetBlockerBubblePool(sub));
  if (t >= 50 && t <= 59) return Take(BubblePool->GetCollectableBubblePool(sub));
  return nullptr;
}

Bubble* BubbleFactory::CreateColorKind(ObjectPool* pool, std::int32_t tile) {
  const std::int32_t cover = tile / 100;
  // Check the cover before taking the piece, so that a bad code leaves no stray piece out.
  if (cover != 0) BubblePool->GetCoverPool(cover);
  Bubble* piece = Take(pool);
  auto* colored = dynamic_cast<ColorBubble*>(piece);
  if (!colored) return piece;
  colored->CoverType = static_cast<CoverType>(cover);
  if (cover != 0) AddCover(*colored, static_cast<CoverType>(cover));
  return piece;
}

void BubbleFactory::AddCover(Bubble& bubble, CoverType type) {
  if (auto* colored = dynamic_cast<ColorBubble*>(&bubble)) colored->CoverType = type;
  engine::GameObject* cover = BubblePool->GetCoverPool(type)->GetObject();
  cover->SetParent(&bubble.Owner(), false);
  cover->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void BubbleFactory::PostLevelInitialize(const Level& level) {
  ShootingColorBubbleTemplates.clear();
  std::vector<ColorBubbleType> seen;
  for (const auto& row : level.Tiles) {
    for (Bubble* piece : row) {
      auto* colored = dynamic_cast<ColorBubble*>(piece);
      if (!colored) continue;
      bool noted = false;
      for (ColorBubbleType type : seen) noted = noted || type == colored->Type;
      if (!noted) seen.push_back(colored->Type);
    }
  }
  for (ColorBubbleType type : seen) {
    engine::Log::Info("GetColorBubblePool " + std::string(ColorName(type)));
    ShootingColorBubbleTemplates.push_back(BubblePool->GetColorBubblePool(type));
  }
}

Bubble* BubbleFactory::CreateRandomColorBubble() {
  return Take(PickAtRandom(ShootingColorBubbleTemplates, "ShootingColorBubbleTemplates"));
}

Bubble* BubbleFactory::CreateColorBubble(ColorBubbleType type) { return Take(BubblePool->GetColorBubblePool(type)); }

void BubbleFactory::ResetAvailableShootingBubbles(const LevelInfo& levelInfo) {
  ShootingColorBubbleTemplates.clear();
  for (ColorBubbleType type : levelInfo.AvailableColors) {
    ShootingColorBubbleTemplates.push_back(BubblePool->GetColorBubblePool(type));
  }
}

void BubbleFactory::Reset() { RandomizedColorBubbleTemplates.clear(); }

Bubble* BubbleFactory::Take(ObjectPool* pool) {
  engine::GameObject* object = pool->GetObject();
  Bubble* piece = object->GetComponent<Bubble>();
  if (!piece) {
    pool->ReturnObject(object);
    throw std::logic_error("pool '" + pool->Owner().Name() + "' holds objects without a piece");
  }
  piece->GameLogic = GameLogic;
  return piece;
}

ObjectPool* BubbleFactory::PickAtRandom(const std::vector<ObjectPool*>& pools, const char* listName) {
  if (pools.empty()) throw std::out_of_range(std::string(listName) + " is empty");
  return pools[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pools.size())))];
}

std::string_view BubbleFactory::ColorName(ColorBubbleType type) {
  switch (type) {
    case ColorBubbleType::Blue: return "Blue";
    case ColorBubbleType::Green: return "Green";
    case ColorBubbleType::Orange: return "Orange";
    case ColorBubbleType::Purple: return "Purple";
    case ColorBubbleType::Red: return "Red";
    case ColorBubbleType::White: return "White";
  }
  return "";
}

}  // namespace KorrinMirthbay
