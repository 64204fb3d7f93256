#pragma once
// Flickers the torch flame through all its frames, each shown for a fresh 0.03 to 0.05 s; it
// starts again from the first frame whenever the torch is shown.
#include <vector>

#include "engine/Component.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

class TorchImg : public eng::Component {
public:
    eng::Image* img = nullptr;
    float Delay = 0.04f;  // the current frame's time; the first one's is set by the scene
    std::vector<const eng::Sprite*> spTorch;

    int Num() const { return num; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show();

    float timer = 0;
    int num = 0;
};
