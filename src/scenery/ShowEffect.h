#pragma once
// Makes sparkles pop on the ice now and then: after a start delay, one sparkle borrowed from the
// first normal touch-effect pool every effDelay seconds, redrawn after each. A pool with nothing
// free only puts the sparkle off to the next frame.
#include "engine/Component.h"

namespace eng {
class Object;
}

class ShowEffect : public eng::Component {
public:
    float startDelay = 1.5f;
    float effDelay = 1.0f;
    float minDelay = 0.6f, maxDelay = 2.0f;
    eng::Object* Ice = nullptr;  // the picture the sparkles land on (stands for its transform)

protected:
    void Update() override;

private:
    float timer = 0;
    bool isStart = false;
};
