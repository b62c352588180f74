#include "core/EventManager.h"

namespace KorrinMirthbay {

std::map<std::type_index, std::vector<IBaseEventListener*>>& EventManager::Registry() {
  // Created on first use and kept until the process ends; scene changes never touch it.
  static std::map<std::type_index, std::vector<IBaseEventListener*>> registry;
  return registry;
}

}  // namespace KorrinMirthbay
