#pragma once
// A text label: UTF-8 string, size in canvas units, alignment inside the rectangle, optional outline.
#include <string>

#include "engine/Graphic.h"

namespace eng {

class Text : public Graphic {
public:
    static constexpr EngineKind KIND = EngineKind::Text;
    using KindOwner = Text;  // a subclass inherits KIND but is not every Text
    KindSet Kinds() const override { return Graphic::Kinds() | KindBit(KIND); }

    enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    std::string text;
    float fontSize = 60.0f;
    Align alignment = Align::Center;
    bool bold = false;
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 4.0f;  // canvas units

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace eng
