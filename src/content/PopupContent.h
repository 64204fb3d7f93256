#pragma once
// The popup layer of the play scene: the "Popup" container over everything the player touches,
// and the fifteen panels with every named control the popup manager and the shop look up; and the
// congratulation at the end of the game on its own layer above them.

namespace eng {
class Object;
}

namespace content {

class SceneKit;

class PopupContent {
public:
    static void Build(const SceneKit& kit, eng::Object& ui);
};

}  // namespace content
