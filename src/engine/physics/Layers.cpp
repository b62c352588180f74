/*
 * Keeps one table of 32 layer names, shared by the whole program, and turns names into layer
 * numbers and bit masks. Lookups scan that table, and renaming uses the same scan to keep each
 * non-empty name on a single layer.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/platform/Log.h"

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
  // Built on the first call, so code that runs during static initialisation already finds the four
  // built-in names.
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n{};
    n[LayerMask::kDefault] = "Default";
    n[LayerMask::kWall] = "Wall";
    n[LayerMask::kBubble] = "Bubble";
    n[LayerMask::kUI] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[i] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Warning("Layer " + std::to_string(layer) + " is out of range 0.." + std::to_string(kLayerCount - 1));
    return false;
  }
  // An empty name gives -1 here, so it passes the check and clears the layer's name.
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Warning("Layer name '" + std::string(name) + "' is already used by layer " + std::to_string(existing));
    return false;
  }
  Names()[layer] = std::string(name);
  return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // "Wall" and "Bubble" give 2 | 4 = 6; if no name is known the mask stays 0 and selects nothing.
  int mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("Layer '" + std::string(name) + "' is not defined");
      continue;
    }
    mask |= MaskOf(layer);
  }
  return mask;
}

}  // namespace engine
