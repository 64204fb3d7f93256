#pragma once
// The title screen: the logo over the first scenery and a prompt; a touch starts the game.

namespace eng {
class Object;
class World;
}  // namespace eng

namespace content {

class TitleScene {
public:
    static constexpr const char* NAME = "Title";
    static void Build(eng::World& world, eng::Object& sceneRoot);
};

}  // namespace content
