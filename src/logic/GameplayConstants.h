#pragma once
// Fixed numbers of play. Times are in seconds, heights are fractions of the screen height.
#include <cstdint>

#include "level/BoardGeometry.h"

namespace KorrinMirthbay {

class GameplayConstants {
public:
  GameplayConstants() = delete;

  static constexpr std::int32_t NumBubblesNeededForMatch = 3;
  static constexpr float BubbleHitStrength = 0.05f;
  static constexpr float TileWidthMultiplier = BoardGeometry::TileWidthMultiplier;
  static constexpr float TileHeightMultiplier = BoardGeometry::TileHeightMultiplier;
  static constexpr float FloatingIslandsRemovalDelay = 0.04f;
  static constexpr float FallingMinXForce = 1.0f;
  static constexpr float FallingMaxXForce = 1.5f;
  static constexpr float FallingMinYForce = 2.0f;
  static constexpr float FallingMaxYForce = 2.5f;
  static constexpr float FallingGravityMultiplier = 4.0f;
  static constexpr float FallingFadeOutDelay = 0.4f;
  static constexpr float FallingFadeOutDuration = 0.25f;
  static constexpr float NewBubbleSpawningDelay = 0.4f;
  static constexpr float VoidChainSpeed = 1.0f;
  static constexpr float VoidChainFinishDelay = 0.5f;
  static constexpr float BubbleBlinkRate = 5.0f;
  static constexpr float LevelScrollSpeed = 0.1f;
  static constexpr float TopPivotHeight = 0.7f;
  static constexpr float BottomPivotHeight = 0.6f;
  // The play screen's top bar (230 of the 1920 reference pixels); the top row is kept below it.
  static constexpr float TopBarHeight = 230.0f / 1920.0f;
  static constexpr float WinPopupDelay = 0.5f;
  static constexpr float LosePopupDelay = 0.5f;
  static constexpr float OutOfBubblesPopupDelay = 0.5f;
  static constexpr float EndOfGameBubbleSequenceStartingDelay = 1.0f;
  static constexpr float EndOfGameBubbleSequenceSpeed = 0.75f;
};

}  // namespace KorrinMirthbay
