#pragma once
// Placement of an object: a rectangle inside its parent's rectangle (anchors, pivot, anchored
// position, size delta) plus local z, scale and rotation. Canvas objects measure in canvas units;
// the root canvas scales them into world units (CANVAS_UNITS_PER_WORLD_UNIT).
#include "engine/Affine2D.h"
#include "engine/Vector.h"

namespace eng {

class Object;

struct LocalRect {
    float xMin = 0, yMin = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMin + width && p.y >= yMin && p.y <= yMin + height; }
    Vec2 Center() const { return {xMin + width * 0.5f, yMin + height * 0.5f}; }
};

class RectTransform {
public:
    static constexpr float CANVAS_WIDTH = 2160.0f;
    static constexpr float CANVAS_HEIGHT = 3840.0f;
    static constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 384.0f;

    explicit RectTransform(Object& owner) : owner(&owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};
    float localZ = 0.0f;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    Vec3 localEulerAngles{};  // degrees; z turns in the plane, x and y only fold the picture

    // Stretches to fill the parent (anchors 0..1, no size delta).
    void StretchToParent();
    void SetAnchors(Vec2 min, Vec2 max);

    LocalRect Rect() const { return RectIn(ParentRect()); }
    Vec2 Size() const {
        const LocalRect r = Rect();  // once: each Rect asks its parent's size, and so on up the tree
        return {r.width, r.height};
    }

    // The pivot's position relative to the parent's pivot, as a scene tool shows it.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    // The same, against a parent rect the caller already knows (empty without a parent): a batch of
    // siblings then asks the parent chain once instead of once each.
    LocalRect ParentRect() const;
    // Inline: a thousand local moves in flight call it every frame.
    void SetLocalPositionIn(Vec3 p, const LocalRect& parentRect) {
        anchoredPosition = p.XY() - AnchorReferenceIn(parentRect);
        localZ = p.z;
    }
    LocalRect RectIn(const LocalRect& parentRect) const;
    Affine2D LocalMatrixIn(const LocalRect& parentRect) const;

    Affine2D LocalMatrix() const { return LocalMatrixIn(ParentRect()); }
    Affine2D WorldMatrix() const;
    Vec3 Position() const;  // world position of the pivot
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    float WorldRotationDegrees() const;
    // Moves along the object's own axes by a world-unit distance (rotation applies, scale does not).
    void Translate(Vec3 delta);

private:
    Vec2 AnchorReference() const { return AnchorReferenceIn(ParentRect()); }
    // Where anchoredPosition (0,0) puts the pivot, in parent space.
    Vec2 AnchorReferenceIn(const LocalRect& parentRect) const {
        const Vec2 anchor{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
        return {parentRect.xMin + parentRect.width * anchor.x, parentRect.yMin + parentRect.height * anchor.y};
    }
    Object* owner;
};

}  // namespace eng
