#pragma once
// A stand-in play screen for measuring the renderer before the real one exists, or beside it: a
// full-screen background, sixty pictures (some turning), ten labels in both languages (one
// counting), and a radial fill that keeps sweeping. Uses the catalogue's pictures when it has any.
namespace eng {
class World;
}

namespace sdl {

class SyntheticScene {
public:
    static constexpr int IMAGES = 60;
    static constexpr int TEXTS = 10;

    // Builds under the scene root: a camera, the root canvas "UI" and the widgets.
    static void Build(eng::World& world);
};

}  // namespace sdl
