#pragma once
// The few widgets the service screens draw over the play screen, in the popups' style: a dimming
// cover, a generated panel, pictures, labels and the popups' round close button. The services sit
// below the scene content, so they build these themselves.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Text.h"
#include "engine/Vector.h"

namespace eng {
class Button;
class Image;
class Object;
}  // namespace eng

class ServiceWidgets {
public:
    // Above every popup and the shop, below the scene curtain, so a scene change still hides them.
    static const int SORTING_COVER;
    static constexpr const char* CLOSE_BUTTON = "UI/Button/Close";
    // The popups' inks: white titles on the ribbon, dark blue words on the light boxes.
    static constexpr eng::Color TITLE_INK{1, 1, 1, 1};
    static constexpr eng::Color BODY_INK{0.12f, 0.2f, 0.33f, 1};
    // What shows of the play screen behind a popup.
    static constexpr eng::Color POPUP_DIM{0.02f, 0.05f, 0.12f, 0.6f};

    static eng::Object& Rect(eng::Object& parent, std::string name, eng::Vec2 position, eng::Vec2 size);
    // Stretched over the parent in the dim colour, drawn above it, and taking every touch, so none
    // reaches the ice.
    static eng::Object& Cover(eng::Object& parent, std::string name, eng::Color dim);
    // A picture by resource path; a missing one is logged and drawn as a plain tint.
    static eng::Image& Picture(eng::Object& parent, std::string name, std::string_view sprite, eng::Vec2 position,
                               eng::Vec2 size, eng::Color tint = eng::Color::White());
    // A title in the popups' ribbon style: white, bold, outlined in blue.
    static eng::Text& Title(eng::Object& parent, std::string name, std::string text, eng::Vec2 position, eng::Vec2 size,
                            float fontSize);
    // Words on a light box: no outline.
    static eng::Text& Words(eng::Object& parent, std::string name, std::string text, eng::Vec2 position, eng::Vec2 size,
                            float fontSize, eng::Color ink = BODY_INK,
                            eng::Text::Align align = eng::Text::Align::Center);
    static eng::Button& CloseButton(eng::Object& parent, std::string name, eng::Vec2 position);
    // The text of a key in the current language; the key itself without a localization manager.
    static std::string Localized(const char* key);
};
