/*
 * Ties the shared queue of pending loads to the engine's frames and lifetime.
 */
#include "engine/resources/ResourceSystem.h"

#include "engine/resources/Resources.h"

namespace engine {

ResourceSystem::~ResourceSystem() { Resources::DropPending(); }

void ResourceSystem::BeginFrame() { Resources::CompletePending(); }

}  // namespace engine
