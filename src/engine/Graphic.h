#pragma once
// Base of the drawable widgets: a tint colour and whether the UI ray cast sees it.
#include "engine/Color.h"
#include "engine/Component.h"

namespace eng {

class Graphic : public Component {
public:
    Color color = Color::White();
    // Off by default: only widgets that take presses (buttons, sliders, blocking panels) turn it on,
    // so decoration never swallows a press meant for what lies beneath it.
    bool raycastTarget = false;
};

}  // namespace eng
