#pragma once
// Builds the piece and effect pool directories of a play screen with every pool of their
// tables, each with its template and initial size. Nothing is pre-made here: the factory fills
// the colour pools at the first level start and the play screen fills the effect pools.
#include "bubbles/PieceTemplates.h"

namespace engine {
class GameObject;
}

namespace KorrinMirthbay {

class BubblePool;
class FxPool;
class IBubbleSprites;

struct PoolSizes {
  int ColorBubbles = 12;
  int OtherPieces = 4;
  int Covers = 4;
  int Leaves = 10;
  int Effects = 6;
};

class PoolDirectoryBuilder {
public:
  PoolDirectoryBuilder() = delete;

  static BubblePool& BuildBubblePool(engine::GameObject& parent, const IBubbleSprites& sprites, PieceLook look = {},
                                     PoolSizes sizes = {});
  // FxPool for the leaves is set on each leaf when it is handed out by the play screen.
  static FxPool& BuildFxPool(engine::GameObject& parent, const IBubbleSprites& sprites, PoolSizes sizes = {});
};

}  // namespace KorrinMirthbay
