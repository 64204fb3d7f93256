#pragma once
// Everything the game is made of: the scenes and templates registered into a world.

namespace eng {
class World;
}

namespace content {

// Registers every scene and template of the game.
void RegisterAll(eng::World& world);
// The scene the executable starts with: the start-up, which opens the title screen.
const char* StartScene();
// The scene of the game itself, which tests, benchmarks and scripts start in directly.
const char* PlaySceneName();

}  // namespace content
