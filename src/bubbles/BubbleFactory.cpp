/*
 * Decodes tile codes into pieces borrowed from object pools, and keeps two lists of pools from
 * which random colours are drawn. PreLevelInitialize has to run before CreateBubble meets a random
 * tile, since it fills the list such tiles draw from; PostLevelInitialize then reads the finished
 * board and narrows the player's colours to those on it. Pieces leave through Take, which gives
 * them the board pointer. A pool entered twice in a list is twice as likely to be drawn.
 */
#include "bubbles/BubbleFactory.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "bubbles/BubblePool.h"
#include "bubbles/ColorBubble.h"
#include "core/ListShuffle.h"
#include "core/ObjectPool.h"
#include "core/ProgressKeys.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "level/Level.h"
#include "level/LevelInfo.h"
#include "level/TileCode.h"

namespace KorrinMirthbay {

void BubbleFactory::PreLevelInitialize(LevelInfo& levelInfo) {
  // Copied before the shuffle below, which reorders levelInfo's own list.
  levelColours = levelInfo.AvailableColors;
  // Only the hand-over made for this level counts: a level started without the start popup
  // (directly, headless, or restarted) must not take the colours of the level played before.
  const auto maxCount = static_cast<std::int32_t>(std::max(levelInfo.AvailableColors.size(), kColorBubbleTypes.size()));
  std::optional<std::vector<std::int32_t>> colours = ProgressKeys::ReadColourHandOver(levelInfo.Number, maxCount);
  if (!colours) {
    ListShuffle::Shuffle(levelInfo.AvailableColors);
    colours.emplace();
    for (ColorBubbleType colour : levelInfo.AvailableColors) colours->push_back(ToInt(colour));
    ProgressKeys::StoreColourHandOver(levelInfo.Number, *colours);
  }
  // Entries are appended, so Reset has to empty the list between levels or the old level's colours
  // stay in the draw. Stored colours 1, 1, 3 put the pool of colour 1 in twice, and a random tile
  // takes it two times in three.
  for (std::int32_t colour : *colours) RandomizedColorBubbleTemplates.push_back(BubblePool->GetColorBubblePool(colour));
  if (poolsInitialized) return;
  poolsInitialized = true;
  // Entries of one colour share that colour's pool, which is pre-filled once, not once per
  // entry: a list has an entry per coloured tile, so per-entry filling grew with the board.
  std::vector<ObjectPool*> filled;
  for (const auto* list : {&RandomizedColorBubbleTemplates, &ShootingColorBubbleTemplates}) {
    for (ObjectPool* pool : *list) {
      if (std::find(filled.begin(), filled.end(), pool) != filled.end()) continue;
      filled.push_back(pool);
      pool->Initialize();
    }
  }
}

Bubble* BubbleFactory::CreateBubble(std::int32_t tile) {
  const KorrinMirthbay::TileCode code(tile);
  if (code.IsEmpty()) return nullptr;
  if (tile < 0) throw std::out_of_range("tile code " + std::to_string(tile) + " is negative; no piece has one");
  const std::int32_t sub = code.Sub();
  switch (*code.Brush()) {
    case BrushType::Bubble: return CreateColorKind(BubblePool->GetColorBubblePool(sub), tile);
    case BrushType::RandomBubble:
      // Each random tile draws anew, so two tiles with the same code can differ in colour. The
      // tile is still passed on, because its cover is read from it.
      return CreateColorKind(PickAtRandom(RandomizedColorBubbleTemplates, "RandomizedColorBubbleTemplates"), tile);
    case BrushType::ZeriZediBubble: return CreateColorKind(BubblePool->GetZeriZediBubblePool(sub), tile);
    case BrushType::Booster: return Take(BubblePool->GetBoosterBubblePool(sub));
    case BrushType::Blocker: return Take(BubblePool->GetBlockerBubblePool(sub));
    case BrushType::Collectable: return Take(BubblePool->GetCollectableBubblePool(sub));
    case BrushType::Cover:
    case BrushType::Empty: break;
  }
  // A cover without a bubble, or an empty brush, has no piece, so callers must expect null here as
  // well.
  return nullptr;
}

Bubble* BubbleFactory::CreateColorKind(ObjectPool* pool, std::int32_t tile) {
  const std::int32_t cover = KorrinMirthbay::TileCode(tile).Cover();
  // Check the cover before taking the piece, so that a bad code leaves no stray piece out.
  if (cover != 0) BubblePool->GetCoverPool(cover);
  Bubble* piece = Take(pool);
  auto* colored = PieceAs<ColorBubble>(piece);
  if (!colored) return piece;
  // This has to follow Take: ColorBubble::OnEnable resets CoverType to None, so a value written
  // before the piece is enabled would be lost. The piece's TileCode counts it, so cover 1 on
  // colour 3 reads back as 103.
  colored->CoverType = static_cast<CoverType>(cover);
  if (cover != 0) AddCover(*colored, static_cast<CoverType>(cover));
  return piece;
}

// ColorBubble::Cover looks for the cover at child position 1, so the bubble must have its visual,
// and no other cover, when this is called.
void BubbleFactory::AddCover(Bubble& bubble, CoverType type) {
  if (auto* colored = PieceAs<ColorBubble>(&bubble)) colored->CoverType = type;
  engine::GameObject* cover = BubblePool->GetCoverPool(type)->GetObject();
  cover->SetParent(&bubble.Owner(), false);
  cover->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Each colour is noted once however often it occurs: a board of red, red, blue gives two entries,
// each drawn half the time. A board without colour bubbles leaves the list empty, which
// CreateRandomColorBubble handles.
void BubbleFactory::PostLevelInitialize(const Level& level) {
  ShootingColorBubbleTemplates.clear();
  std::vector<ColorBubbleType> seen;
  for (const auto& row : level.Tiles) {
    for (Bubble* piece : row) {
      auto* colored = PieceAs<ColorBubble>(piece);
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
  if (!ShootingColorBubbleTemplates.empty()) {
    return Take(PickAtRandom(ShootingColorBubbleTemplates, "ShootingColorBubbleTemplates"));
  }
  // A drop can empty the board of colour bubbles before the next bubble is made; the player
  // is then handed the level's own colours, as at the end of a level.
  std::vector<ObjectPool*> fallback;
  for (ColorBubbleType colour : levelColours) fallback.push_back(BubblePool->GetColorBubblePool(colour));
  // PickAtRandom throws on an empty list, so a level that names no colours falls back to the first
  // known one.
  if (fallback.empty()) fallback.push_back(BubblePool->GetColorBubblePool(kColorBubbleTypes.front()));
  return Take(PickAtRandom(fallback, "the level's colours"));
}

Bubble* BubbleFactory::CreateColorBubble(ColorBubbleType type) { return Take(BubblePool->GetColorBubblePool(type)); }

// Repeats are kept here, unlike in PostLevelInitialize: red, red, red, blue hands out red three
// times in four.
void BubbleFactory::ResetAvailableShootingBubbles(const LevelInfo& levelInfo) {
  ShootingColorBubbleTemplates.clear();
  for (ColorBubbleType type : levelInfo.AvailableColors) {
    ShootingColorBubbleTemplates.push_back(BubblePool->GetColorBubblePool(type));
  }
}

// The shooting list needs no clearing here, as PostLevelInitialize empties it itself, and
// poolsInitialized stays set so that the pools are not filled again.
void BubbleFactory::Reset() { RandomizedColorBubbleTemplates.clear(); }

Bubble* BubbleFactory::Take(ObjectPool* pool) {
  engine::GameObject* object = pool->GetObject();
  Bubble* piece = object->GetComponent<Bubble>();
  if (!piece) {
    // The object goes back before the throw, so that the pool does not lose it.
    pool->ReturnObject(object);
    throw std::logic_error("pool '" + pool->Owner().Name() + "' holds objects without a piece");
  }
  piece->GameLogic = GameLogic;
  return piece;
}

ObjectPool* BubbleFactory::PickAtRandom(const std::vector<ObjectPool*>& pools, const char* listName) {
  if (pools.empty()) throw std::out_of_range(std::string(listName) + " is empty");
  // The upper bound is exclusive: three pools give an index from 0 to 2.
  return pools[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pools.size())))];
}

// With no default case, a compiler can warn about a colour added without a name; a value outside
// the enumeration gives an empty string.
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
