#pragma once
// Removes its object a fixed time after it was created: for one-off effects such as the banner.
#include "engine/Component.h"
#include "engine/Object.h"

class TimedDestroy : public eng::Component {
public:
    float lifetime = 1.0f;  // seconds

protected:
    void Start() override {
        Invoke([this] { GetObject().Destroy(); }, lifetime);
    }
};
