#pragma once
// A wave strip of the first scenery band. Not animated yet: it keeps the speed it is given.
#include "engine/Component.h"

class Wave : public eng::Component {
public:
    float speed = 1.0f;
};
