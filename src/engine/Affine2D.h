#pragma once
// A 2D affine map (x' = a*x + c*y + tx, y' = b*x + d*y + ty) plus a z offset, enough for the
// scene's translate-rotate-scale chain under an orthographic camera.
#include "engine/Vector.h"

namespace eng {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float tz = 0;

    static Affine2D Trs(Vec3 translation, float radians, Vec2 scale);

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Vec3 Apply(Vec3 p) const {
        Vec2 q = Apply(p.XY());
        return {q.x, q.y, p.z + tz};
    }
    Affine2D operator*(const Affine2D& rhs) const;
    Affine2D Inverse() const;
    float Determinant() const { return a * d - b * c; }
};

}  // namespace eng
