#pragma once

#include <cmath>

// A position in a picture's own drawing units.
struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(double s) const { return {x * s, y * s}; }
    double Length() const { return std::hypot(x, y); }
    Point Lerp(Point o, double t) const { return {x + (o.x - x) * t, y + (o.y - y) * t}; }
    // Degrees clockwise on screen from the +x axis (y points down).
    static Point Polar(double radius, double degrees) {
        const double a = degrees * M_PI / 180.0;
        return {radius * std::cos(a), radius * std::sin(a)};
    }
};
