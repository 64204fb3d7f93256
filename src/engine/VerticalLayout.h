#pragma once
// Stacks the active children of its object in a column from the top, centred across, and makes the
// object as tall as the column, so a scroll view knows how far its list reaches.
#include "engine/Component.h"

namespace eng {

class VerticalLayout : public Component {
public:
    float padding = 0.0f;  // canvas units above the first child and below the last
    float spacing = 0.0f;  // canvas units between two children

    // Places the children now; Update does it every frame, so children added later find their place.
    void Arrange();

protected:
    void Update() override { Arrange(); }
};

}  // namespace eng
