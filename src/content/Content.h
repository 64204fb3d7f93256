#pragma once
// Everything the game is made of: the scenes and templates registered into a world.

namespace eng {
class World;
}

namespace content {

// Registers every scene and template of the game.
void RegisterAll(eng::World& world);
// The scene the executable starts with.
const char* StartScene();

}  // namespace content
