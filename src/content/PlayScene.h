#pragma once
// The play scene: the game object with its managers, the camera, the four audio sources and the
// canvas with everything the player sees.

namespace eng {
class Object;
class World;
}  // namespace eng
struct LifeTuning;

namespace content {

class PlayScene {
public:
    static constexpr const char* NAME = "Play";
    static void Build(eng::World& world, eng::Object& sceneRoot, const LifeTuning& life);
};

}  // namespace content
