#pragma once
// The shop screen of the play scene (its two scrolling tab pages, the tab buttons and the back
// button) and the "PrefHand" entry template the shop fills once per glove and item.

namespace eng {
class Object;
class World;
}  // namespace eng

namespace content {

class SceneKit;

class ShopContent {
public:
    static void Register(eng::World& world);
    static void Build(const SceneKit& kit, eng::Object& ui);
};

}  // namespace content
