#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/FrameTime.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace eng {

namespace {

// Screen pixels to canvas units: the canvas is laid over the whole logical screen.
constexpr float CANVAS_PER_PIXEL = RectTransform::CANVAS_WIDTH / Input::SCREEN_WIDTH;
// A glide slower than this stops, so the list comes to rest instead of creeping for ever.
constexpr float REST_SPEED = 20.0f;

}  // namespace

float ScrollView::Offset() const { return content ? content->anchoredPosition.y : 0.0f; }

float ScrollView::MaxOffset() const {
    if (!content) return 0.0f;
    return std::max(0.0f, content->Size().y - Transform().Size().y);
}

void ScrollView::SetOffset(float offset) {
    if (!content) return;
    const float clamped = std::clamp(offset, 0.0f, MaxOffset());
    if (clamped != offset) velocity = 0;
    content->anchoredPosition.y = clamped;
}

bool ScrollView::ClaimsPress(Vec2 pointer) const {
    if (!tracking) return false;
    return dragging || std::hypot(pointer.x - pressPosition.x, pointer.y - pressPosition.y) > dragThreshold;
}

// Only a press that lands on this page (not on a popup over it) may move it.
bool ScrollView::PointerOnPage(Vec2 pointer) const {
    const auto hits = GetWorld().GetUiEvents().RaycastAll(pointer);
    if (hits.empty()) return false;
    const Object& top = hits.front()->GetObject();
    return &top == &GetObject() || top.IsDescendantOf(GetObject());
}

void ScrollView::Update() {
    const Input& input = GetInput();
    const Vec2 pointer = input.MousePosition();
    if (input.GetMouseButtonDown(0) && PointerOnPage(pointer)) {
        tracking = true;
        dragging = false;
        pressPosition = pointer;
        lastPointerY = pointer.y;
        velocity = 0;
    }
    if (tracking && input.GetMouseButton(0)) {
        Follow(pointer);
    } else {
        tracking = false;
        dragging = false;
        Glide();
    }
    if (input.MouseWheel() != 0.0f && PointerOnPage(pointer)) {
        velocity = 0;
        SetOffset(Offset() - input.MouseWheel() * wheelStep);  // wheel up shows the top of the list
    }
}

void ScrollView::OnDisable() {
    tracking = false;
    dragging = false;
    velocity = 0;
}

void ScrollView::Follow(Vec2 pointer) {
    if (!dragging && ClaimsPress(pointer)) dragging = true;
    const float moved = (pointer.y - lastPointerY) * CANVAS_PER_PIXEL;  // a finger moving up pulls the list up
    lastPointerY = pointer.y;
    if (!dragging) return;
    const float dt = Time().deltaTime;
    if (dt > 0) velocity = moved / dt;
    SetOffset(Offset() + moved);
}

void ScrollView::Glide() {
    if (velocity == 0.0f) return;
    const float dt = Time().deltaTime;
    velocity *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity) < REST_SPEED) velocity = 0;
    SetOffset(Offset() + velocity * dt);
}

}  // namespace eng
