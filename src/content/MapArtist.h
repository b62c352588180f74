#pragma once
// The art of the home screen and the level map: level button faces, the path, the landscape
// bands (meadow, beach, snow, night) with their scenery, and the avatar's bubble.
#include "content/ArtSink.h"

namespace KorrinMirthbay::content {

class MapArtist {
public:
  MapArtist() = delete;
  static void PaintAll(ArtSink& sink);
};

}  // namespace KorrinMirthbay::content
