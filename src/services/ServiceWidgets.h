#pragma once
// The few widgets the service screens draw over the play screen: a full-screen cover, a label and
// a close button. The services sit below the scene content, so they build these themselves.
#include <string>

#include "engine/Vector.h"

namespace eng {
class Button;
class Object;
class Text;
}  // namespace eng

class ServiceWidgets {
public:
    // Above every popup and the shop, below the scene curtain, so a scene change still hides them.
    static const int SORTING_COVER;

    static eng::Object& Rect(eng::Object& parent, std::string name, eng::Vec2 position, eng::Vec2 size);
    // Stretched over the parent, drawn above it, and taking every touch, so none reaches the ice.
    static eng::Object& Cover(eng::Object& parent, std::string name);
    static eng::Text& Label(eng::Object& parent, std::string name, std::string text, eng::Vec2 position,
                            float fontSize);
    static eng::Button& CloseButton(eng::Object& parent, std::string name, eng::Vec2 position);
    // The text of a key in the current language; the key itself without a localization manager.
    static std::string Localized(const char* key);
};
