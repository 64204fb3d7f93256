#pragma once
// Turns its object steadily about its own z axis: clockwise on screen for a positive speed. The
// sun changes the speed while it fires.
#include "engine/Component.h"
#include "engine/RectTransform.h"

class SunRotate : public eng::Component {
public:
    float rotSpeed = 30.0f;  // degrees a second

    void SetRotateSpeed(float f) { rotSpeed = f; }

protected:
    void Update() override { Transform().localEulerAngles.z -= rotSpeed * Time().deltaTime; }
};
