#pragma once
// Destroys its object, children included, a fixed time after the object was activated: for
// one-off effects that nobody pools, such as the level-clear banner.
#include "engine/Component.h"
#include "engine/Subscription.h"

class ScDestroy : public eng::Component {
public:
    float Delay = 1.0f;  // seconds

    void Destroy();

protected:
    void OnEnable() override;

private:
    eng::Subscription pending;
};
