#include "content/Content.h"

#include "engine/World.h"

namespace content {

void RegisterAll(eng::World&) {}

const char* StartScene() { return "Play"; }

}  // namespace content
