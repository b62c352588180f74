/*
 * Keeps one process-wide map from path to template, shared by every function here.
 */
#include "engine/scene/Templates.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {
std::map<std::string, Template>& Registry() {
  // Built on first use, so registering from another file's static initialiser works too.
  static std::map<std::string, Template> registry;
  return registry;
}
}  // namespace

void Templates::Register(const std::string& path, Template tmpl) {
  // Only a warning: the template is still stored and Find returns it.
  if (!tmpl.Build) Log::Warning("Template \"" + path + "\" is registered without a build function");
  if (tmpl.Name.empty()) {
    auto slash = path.find_last_of('/');
    // "Popups/Win" is named "Win"; a path without a slash is used whole.
    tmpl.Name = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  Registry().insert_or_assign(path, std::move(tmpl));
}

const Template* Templates::Find(const std::string& path) {
  auto& registry = Registry();
  auto it = registry.find(path);
  return it == registry.end() ? nullptr : &it->second;
}

bool Templates::Unregister(const std::string& path) { return Registry().erase(path) != 0; }

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> paths;
  // The map is sorted, so the paths come out in order.
  for (const auto& [path, tmpl] : Registry()) paths.push_back(path);
  return paths;
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
