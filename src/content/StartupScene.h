#pragma once
// The scene the game starts in: the string table is loaded here and the title screen follows as
// soon as it is ready. Code that returns "to the title" loads this scene by the name "Title", so
// the start-up runs again and the first table (which survived) stays the one in use.

namespace eng {
class Object;
class World;
}  // namespace eng

namespace content {

class StartupScene {
public:
    static constexpr const char* NAME = "Title";
    static void Build(eng::World& world, eng::Object& sceneRoot);
};

}  // namespace content
