#pragma once
// A named set of root objects. One scene is active at a time; a second, never unloaded,
// holds the objects kept across scene loads.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
  // Out of line, where GameObject is complete: the roots' deleter needs it.
  explicit Scene(std::string sceneName);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  std::size_t RootCount() const { return roots.size(); }
  GameObject* Root(std::size_t index) const { return roots[index].get(); }

private:
  friend class GameObject;
  friend class Engine;
  std::string name;
  std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine
