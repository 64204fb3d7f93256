#pragma once
// A picture strip of the background that drifts left and, once well past the left edge, comes
// back in at the right edge at a random height with a random picture of its set, one canvas pixel
// per picture pixel at full HD: the art is made at the size it shows, which a software renderer
// copies unscaled. Wave, Artic and Cloud differ only in the name of their set.
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Subscription.h"

namespace eng {
class Image;
class RectTransform;
struct Sprite;
}  // namespace eng

class DriftStrip : public eng::Component {
public:
    static constexpr float EDGE_X = 1500.0f;
    static constexpr float SIZE_PER_PIXEL = eng::RectTransform::CANVAS_WIDTH / eng::Input::SCREEN_WIDTH;

    float Speed = 0.1f;            // world units a second, leftwards
    float MinPos = 0, MaxPos = 0;  // anchored y range of a re-entry

    void SetSpeed(float f) { Speed = f; }

protected:
    void Start() override;
    void OnDestroy() override { query.Dispose(); }
    virtual const std::vector<const eng::Sprite*>& Pictures() const = 0;
    // Clouds change their picture size freely, so they also pin their anchors together.
    virtual bool PinsAnchors() const { return false; }
    // Shows the picture and gives the strip its size.
    void Dress(const eng::Sprite* picture);

    eng::RectTransform* rect = nullptr;
    eng::Image* img = nullptr;
    eng::Subscription query;

private:
    void Drift();
};
