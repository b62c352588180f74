#pragma once
// Named physics layers. An object's layer is an int 0..31; a mask has bit (1 << layer) set for
// every layer it selects. The game's layers are named here once; more can be named at start-up.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
  static constexpr int kLayerCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kWall = 1;
  static constexpr int kBubble = 2;
  static constexpr int kUI = 3;
  // Every layer: what queries use unless told otherwise.
  static constexpr int kAllLayers = ~0;

  // Layer number of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Name of a layer, or "" when it has none.
  static std::string LayerToName(int layer);
  // Names (or renames) a layer; refused with a warning outside 0..31 or for a name in use elsewhere.
  static bool SetLayerName(int layer, std::string_view name);
  // Mask of the named layers; unknown names are skipped with a warning.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  static constexpr int MaskOf(int layer) {
    return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
  }
  static constexpr bool Contains(int mask, int layer) { return (mask & MaskOf(layer)) != 0; }
};

}  // namespace engine
