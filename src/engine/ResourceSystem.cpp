/*
 * Ties Resources to the frame loop: CompletePending runs at BeginFrame, DropPending on
 * destruction.
 */
#include "engine/ResourceSystem.h"

#include "engine/Resources.h"

namespace engine {

ResourceSystem::~ResourceSystem() { Resources::DropPending(); }

void ResourceSystem::BeginFrame() { Resources::CompletePending(); }

}  // namespace engine
