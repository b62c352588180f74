#pragma once
// Templates registered by resource path ("Popups/Win"), so that the game opens a popup or
// spawns an object by its path. The registry outlives scenes; tests clear it.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Templates {
public:
  // Registering a path again replaces its template.
  static void Register(const std::string& path, Template tmpl);
  // nullptr when no template has that path; the pointer stays valid until the path is
  // registered again, unregistered or cleared.
  static const Template* Find(const std::string& path);
  static bool Unregister(const std::string& path);
  static std::vector<std::string> Paths();
  static void Clear();
};

}  // namespace engine
