/*
 * Converts between screen pixels, world units and the viewport, with one scale for both axes
 * measured from the camera's position at the screen centre.
 */
#include "engine/Camera.h"

#include "engine/Input.h"
#include "engine/Object.h"

namespace eng {

// A half height of 5 over 1920 pixels gives 192 pixels per unit. The size must not be zero.
float Camera::PixelsPerWorldUnit() const { return Input::SCREEN_HEIGHT / (2.0f * orthographicSize); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 c = Transform().Position();
    const float ppu = PixelsPerWorldUnit();
    // With the camera at x = 0, pixel 732 lies 192 right of the centre at 540, which is world x =
    // 1.
    return {c.x + (screen.x - Input::SCREEN_WIDTH * 0.5f) / ppu, c.y + (screen.y - Input::SCREEN_HEIGHT * 0.5f) / ppu,
            screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = Transform().Position();
    const float ppu = PixelsPerWorldUnit();
    return {(world.x - c.x) * ppu + Input::SCREEN_WIDTH * 0.5f, (world.y - c.y) * ppu + Input::SCREEN_HEIGHT * 0.5f,
            world.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 s = WorldToScreenPoint(world);
    return {s.x / Input::SCREEN_WIDTH, s.y / Input::SCREEN_HEIGHT, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * Input::SCREEN_WIDTH, viewport.y * Input::SCREEN_HEIGHT, viewport.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 p = ScreenToWorldPoint({screen.x, screen.y, 0});
    // Under an orthographic view the rays are parallel: the pixel moves the origin, and the
    // direction stays +z.
    return {{p.x, p.y, Transform().Position().z}, {0, 0, 1}};
}

}  // namespace eng
