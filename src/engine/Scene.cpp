/*
 * Moves the name in, and defines the destructor where GameObject's header is included.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

Scene::~Scene() = default;

}  // namespace engine
