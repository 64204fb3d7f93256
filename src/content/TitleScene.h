#pragma once
// The title screen: the logo over an ice gate; a touch swings the gate open onto the play scene.

namespace eng {
class Object;
class World;
}  // namespace eng

namespace content {

class TitleScene {
public:
    static constexpr const char* NAME = "MenuScreen";
    static void Build(eng::World& world, eng::Object& sceneRoot);
};

}  // namespace content
