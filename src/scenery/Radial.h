#pragma once
// Turns its object steadily about its own z axis: counter-clockwise on screen for a positive speed.
#include "engine/Component.h"
#include "engine/RectTransform.h"

class Radial : public eng::Component {
public:
    float RotSpeed = 30.0f;  // degrees a second

protected:
    void Start() override { rect = &Transform(); }
    void Update() override { rect->localEulerAngles.z += RotSpeed * Time().deltaTime; }

private:
    eng::RectTransform* rect = nullptr;
};
