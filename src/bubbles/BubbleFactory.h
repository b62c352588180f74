#pragma once
// Turns tile codes into pooled pieces, keeps the colours that random tiles and the player's
// bubbles may take, and hands out plain colour bubbles on request.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/BubbleTypes.h"
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class Bubble;
class BubblePool;
class IBubbleBoard;
class Level;
class LevelInfo;
class ObjectPool;

class BubbleFactory : public engine::Component {
public:
  // Given to every piece handed out.
  IBubbleBoard* GameLogic = nullptr;
  KorrinMirthbay::BubblePool* BubblePool = nullptr;
  // One entry per entry of the level's stored colour list, repeats kept.
  std::vector<ObjectPool*> RandomizedColorBubbleTemplates;
  // The colours the player may be handed.
  std::vector<ObjectPool*> ShootingColorBubbleTemplates;

  // Takes the level's colour list (the stored hand-over made for this level, or else the
  // level's own list shuffled and stored) and fills the colour pools at the first level start.
  void PreLevelInitialize(LevelInfo& levelInfo);
  // The piece of one tile code, taken from its pool, or none for an empty code. A code whose
  // kind or cover has no pool throws std::out_of_range.
  Bubble* CreateBubble(std::int32_t tile);
  // Takes a cover from its pool and makes it the bubble's second child, centred on it.
  void AddCover(Bubble& bubble, CoverType type);
  // The player is then handed only colours still on the board, each with equal chance.
  void PostLevelInitialize(const Level& level);
  // One of ShootingColorBubbleTemplates; when the board holds no colour bubble, one of the
  // level's own colours.
  Bubble* CreateRandomColorBubble();
  Bubble* CreateColorBubble(ColorBubbleType type);
  // Colours handed out in proportion to the level's tiles (the end-of-level sequence).
  void ResetAvailableShootingBubbles(const LevelInfo& levelInfo);
  // Before a restart, so that the next PreLevelInitialize rebuilds the random colours.
  void Reset();

  bool PoolsInitialized() const { return poolsInitialized; }
  // The colour's name as the log writes it ("Red").
  static std::string_view ColorName(ColorBubbleType type);

  const char* TypeName() const override { return "BubbleFactory"; }

private:
  // Takes a piece from pool and gives it this factory's match engine.
  Bubble* Take(ObjectPool* pool);
  Bubble* CreateColorKind(ObjectPool* pool, std::int32_t tile);
  static ObjectPool* PickAtRandom(const std::vector<ObjectPool*>& pools, const char* listName);

  bool poolsInitialized = false;
  // The level's colour list as the level gives it, repeats kept.
  std::vector<ColorBubbleType> levelColours;
};

}  // namespace KorrinMirthbay
