/*
 * Builds, chains and inverts 2D maps; z rides along as a plain offset that adds in a product and
 * changes sign in an inverse.
 */
#include "engine/Affine2D.h"

#include <cmath>

namespace eng {

Affine2D Affine2D::Trs(Vec3 translation, float radians, Vec2 scale) {
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    Affine2D m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = translation.x;
    m.ty = translation.y;
    m.tz = translation.z;
    return m;
}

// The right-hand map acts first: (p * r).Apply(v) equals p.Apply(r.Apply(v)), so a parent's map
// goes on the left.
Affine2D Affine2D::operator*(const Affine2D& r) const {
    Affine2D m;
    m.a = a * r.a + c * r.b;
    m.b = b * r.a + d * r.b;
    m.c = a * r.c + c * r.d;
    m.d = b * r.c + d * r.d;
    m.tx = a * r.tx + c * r.ty + tx;
    m.ty = b * r.tx + d * r.ty + ty;
    m.tz = tz + r.tz;
    return m;
}

Affine2D Affine2D::Inverse() const {
    const float det = Determinant();
    // A zero scale on either axis cannot be undone; this map sends each point to the origin
    // instead of dividing by zero.
    if (det == 0.0f) return Affine2D{0, 0, 0, 0, 0, 0, -tz};
    const float inv = 1.0f / det;
    Affine2D m;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.tz = -tz;
    return m;
}

}  // namespace eng
