#pragma once
// Sends a pooled copy back to its pool a fixed time after it was activated. The caller that
// borrowed it never returns it; an early deactivation (a hidden new parent) cancels the return,
// and the next activation starts the clock anew.
#include "engine/Component.h"
#include "engine/Subscription.h"

class ScEnable : public eng::Component {
public:
    float Delay = 1.0f;              // seconds out before the copy returns
    eng::Object* pooling = nullptr;  // the pool's parent; the object stands for its transform here

    void SetTransform(eng::Object* tr) { pooling = tr; }
    // Back under the pool's parent, keeping where the caller left it, and free again.
    void Destroy();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Subscription pendingReturn;
};
