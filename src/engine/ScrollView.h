#pragma once
// A vertical scrolling page: its content slides under the viewport when a press that began on the
// page is dragged, keeps gliding a little after the release as a phone list does, and follows the
// mouse wheel. A press that has become a scroll is claimed, so the event system never turns it into
// a click on the entry it began on.
#include "engine/Component.h"
#include "engine/Vector.h"

namespace eng {

class RectTransform;

class ScrollView : public Component {
public:
    // Anchored at the top of this object; its height is the length of the list.
    RectTransform* content = nullptr;
    float dragThreshold = 12.0f;      // screen pixels a press moves before it is a scroll
    float decelerationRate = 0.135f;  // share of the glide speed left after one second
    float wheelStep = 240.0f;         // canvas units per wheel notch

    // Canvas units the content is scrolled down the list (0 at the top).
    float Offset() const;
    void SetOffset(float offset);
    float MaxOffset() const;
    bool IsDragging() const { return dragging; }
    // Whether the press now at `pointer` is a scroll rather than a tap.
    bool ClaimsPress(Vec2 pointer) const;

protected:
    void Update() override;
    // A page hidden mid-drag forgets the drag, so a later press elsewhere cannot move it.
    void OnDisable() override;

private:
    bool PointerOnPage(Vec2 pointer) const;
    void Follow(Vec2 pointer);
    void Glide();

    bool tracking = false;
    bool dragging = false;
    Vec2 pressPosition{};
    float lastPointerY = 0;
    float velocity = 0;  // canvas units a second, positive down the list
};

}  // namespace eng
