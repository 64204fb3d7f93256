#pragma once
// An ice-floe strip of the first scenery band. Not animated yet: it keeps the speed it is given.
#include "engine/Component.h"

class Artic : public eng::Component {
public:
    float speed = 0.1f;
};
