#pragma once
// Small builders the scene files share: an image, a text, a button, a full-screen panel, each
// named as the game looks it up and placed in canvas units.
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Text.h"
#include "engine/Vector.h"

namespace eng {
class Button;
class Image;
class Object;
class Resources;
struct Sprite;
}  // namespace eng

namespace content {

class SceneKit {
public:
    explicit SceneKit(const eng::Resources& resources) : resources(resources) {}

    // A sprite by resource path; a missing one is logged and drawn as a plain tint.
    const eng::Sprite* Sprite(std::string_view path) const;

    eng::Object& Node(eng::Object& parent, std::string name, eng::Vec2 position = {},
                      eng::Vec2 size = {100, 100}) const;
    eng::Image& Image(eng::Object& parent, std::string name, std::string_view sprite, eng::Vec2 position,
                      eng::Vec2 size, eng::Color color = eng::Color::White()) const;
    eng::Image& Panel(eng::Object& parent, std::string name, eng::Color color) const;  // stretched over the parent
    eng::Text& Label(eng::Object& parent, std::string name, std::string text, eng::Vec2 position, eng::Vec2 size,
                     float fontSize, eng::Color color, eng::Text::Align align = eng::Text::Align::Center) const;
    // A label whose text comes from the string table under `key` when its scene starts.
    eng::Text& LocalizedLabel(eng::Object& parent, std::string name, std::string key, eng::Vec2 position,
                              eng::Vec2 size, float fontSize, eng::Color color,
                              eng::Text::Align align = eng::Text::Align::Center) const;
    eng::Button& Button(eng::Object& parent, std::string name, std::string_view sprite, eng::Vec2 position,
                        eng::Vec2 size) const;

private:
    const eng::Resources& resources;
};

}  // namespace content
