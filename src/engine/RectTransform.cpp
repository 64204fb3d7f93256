/*
 * Turns anchors, pivot, size delta and anchored position into rectangles, matrices and world
 * positions. Nothing is cached: each question about the parent walks up through the owner's
 * parents, so a change to an ancestor shows at once but deep trees cost more. The variants ending
 * in In take a parent rectangle the caller already has and skip that walk. Setting a position
 * always ends in anchoredPosition and localZ.
 */
#include "engine/RectTransform.h"

#include <cmath>
#include <numbers>

#include "engine/Object.h"

namespace eng {

namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

// Turning about x or y under an orthographic camera only shortens (or mirrors) an axis.
Vec2 FoldedScale(const Vec3& scale, const Vec3& euler) {
    // A turn of 180 degrees about y has cosine -1 and mirrors x; one of 60 degrees halves it.
    return {scale.x * std::cos(euler.y * DEG_TO_RAD), scale.y * std::cos(euler.x * DEG_TO_RAD)};
}

}  // namespace

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

LocalRect RectTransform::RectIn(const LocalRect& parentRect) const {
    // In a parent 2160 wide, anchors 0 and 1 with a size delta of -100 give 2060. With equal
    // anchors the parent's share is zero and the size delta is the width itself.
    const float w = parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    // The origin is the pivot: a width of 100 with pivot 0.5 starts at -50.
    return {-pivot.x * w, -pivot.y * h, w, h};
}

LocalRect RectTransform::ParentRect() const {
    const Object* parent = owner->Parent();
    return parent ? parent->Transform().Rect() : LocalRect{};
}

Vec3 RectTransform::LocalPosition() const {
    const Vec2 p = AnchorReference() + anchoredPosition;
    return {p.x, p.y, localZ};
}

void RectTransform::SetLocalPosition(Vec3 p) { SetLocalPositionIn(p, ParentRect()); }

Affine2D RectTransform::LocalMatrixIn(const LocalRect& parentRect) const {
    const Vec2 p = AnchorReferenceIn(parentRect) + anchoredPosition;
    return Affine2D::Trs({p.x, p.y, localZ}, localEulerAngles.z * DEG_TO_RAD,
                         FoldedScale(localScale, localEulerAngles));
}

Affine2D RectTransform::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Each ancestor goes on the left, so a point passes through the nearest transform first and
    // the root last.
    for (const Object* p = owner->Parent(); p; p = p->Parent()) m = p->Transform().LocalMatrix() * m;
    return m;
}

Vec3 RectTransform::Position() const { return WorldMatrix().Apply(Vec3{0, 0, 0}); }

void RectTransform::SetPosition(Vec3 world) {
    const Object* parent = owner->Parent();
    if (!parent) {
        SetLocalPosition(world);
        return;
    }
    // The inverse takes the world point into the parent's space, which is where local positions
    // are measured.
    SetLocalPosition(parent->Transform().WorldMatrix().Inverse().Apply(world));
}

// Multiplies the plain scales only, so folding by x or y angles and mirroring through them are not
// included.
Vec3 RectTransform::LossyScale() const {
    Vec3 s = localScale;
    for (const Object* p = owner->Parent(); p; p = p->Parent()) {
        const Vec3& ps = p->Transform().localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

float RectTransform::WorldRotationDegrees() const {
    float degrees = localEulerAngles.z;
    for (const Object* p = owner->Parent(); p; p = p->Parent()) degrees += p->Transform().localEulerAngles.z;
    return degrees;
}

void RectTransform::Translate(Vec3 delta) {
    const float r = WorldRotationDegrees() * DEG_TO_RAD;
    const Vec3 turned{delta.x * std::cos(r) - delta.y * std::sin(r), delta.x * std::sin(r) + delta.y * std::cos(r),
                      delta.z};
    SetPosition(Position() + turned);
}

}  // namespace eng
