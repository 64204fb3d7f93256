#pragma once
// A drifting cloud. Not animated yet: it keeps its speed and picture.
#include "engine/Component.h"

class Cloud : public eng::Component {
public:
    float speed = 0.02f;
    void SetTex() {}
};
