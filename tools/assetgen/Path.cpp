/*
 * Turns drawing commands into SVG path text by appending to one string. The command methods return
 * the path itself so calls chain, and the shape builders run on those same commands and return the
 * result by value. Coordinates go through Num, which keeps the text short.
 */
#include "Path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    // The decimal point stops this loop before it reaches whole digits: 100.00 becomes "100." and
    // then "100", while -0.001 goes through "-0." to "-0" and ends as "0".
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

Path& Path::Command(char c, std::initializer_list<double> values) {
    d += c;
    bool first = true;
    for (double v : values) {
        if (!first) {
            d += ' ';
        }
        d += Num(v);
        first = false;
    }
    return *this;
}

Path& Path::M(Point p) { return Command('M', {p.x, p.y}); }
Path& Path::L(Point p) { return Command('L', {p.x, p.y}); }
Path& Path::Q(Point c, Point p) { return Command('Q', {c.x, c.y, p.x, p.y}); }
Path& Path::C(Point c1, Point c2, Point p) { return Command('C', {c1.x, c1.y, c2.x, c2.y, p.x, p.y}); }

Path& Path::A(double rx, double ry, double rotation, bool large, bool sweep, Point p) {
    return Command('A', {rx, ry, rotation, large ? 1.0 : 0.0, sweep ? 1.0 : 0.0, p.x, p.y});
}

Path& Path::Z() {
    d += 'Z';
    return *this;
}

// A corner becomes a curve from a point on one edge to a point on the next, with the corner itself
// as control point. Radius 8 between edges of 10 and 40 gives min(8, 5, 20) = 5. Neighbouring
// points must differ, since the edge lengths are divisors.
Path Path::RoundedPolygon(const std::vector<Point>& points, double radius) {
    Path path;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point prev = points[(i + n - 1) % n];
        const Point here = points[i];
        const Point next = points[(i + 1) % n];
        const double toPrev = (prev - here).Length();
        const double toNext = (next - here).Length();
        // Never eat more than half an edge, or neighbouring corners overlap.
        const double r = std::min({radius, toPrev * 0.5, toNext * 0.5});
        const Point in = here + (prev - here) * (r / toPrev);
        const Point out = here + (next - here) * (r / toNext);
        if (i == 0) {
            path.M(in);
        } else {
            path.L(in);
        }
        path.Q(here, out);
    }
    return path.Z();
}

Path Path::SmoothClosed(const std::vector<Point>& points) {
    Path path;
    const std::size_t n = points.size();
    // Reads the first point at once, so the list must not be empty.
    path.M(points[0]);
    for (std::size_t i = 0; i < n; ++i) {
        const Point p0 = points[(i + n - 1) % n];
        const Point p1 = points[i];
        const Point p2 = points[(i + 1) % n];
        const Point p3 = points[(i + 2) % n];
        // The curve arrives at p2 along p3 - p1, and the next segment leaves p2 along that same
        // direction, so the joint has no kink.
        path.C(p1 + (p2 - p0) * (1.0 / 6.0), p2 - (p3 - p1) * (1.0 / 6.0), p2);
    }
    return path.Z();
}

Path Path::Polygon(const std::vector<Point>& points) {
    Path path = Polyline(points);
    return path.Z();
}

Path Path::Polyline(const std::vector<Point>& points) {
    Path path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            path.M(points[i]);
        } else {
            path.L(points[i]);
        }
    }
    return path;
}

Path Path::Star(Point centre, double outer, double inner, int n, double rotation) {
    std::vector<Point> points;
    for (int i = 0; i < n * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Steps of 180 / n degrees: for n = 5 and no rotation, outer at -90 (up), inner at -54,
        // outer at -18.
        points.push_back(centre + Point::Polar(r, -90.0 + rotation + 180.0 * i / n));
    }
    return Polygon(points);
}

Path Path::Drop(Point tip, double width, double length) {
    const double r = width * 0.5;
    const Point bottom = tip + Point{0, length};
    Path path;
    // The arc's ends lie 2r apart, so it is a half circle. Width 20 and length 50 from the origin
    // put them at (10, 48) and (-10, 48) and the lowest point at y = 58.
    path.M(tip)
        .C(tip + Point{r * 0.2, length * 0.35}, bottom + Point{r, -r * 1.2}, bottom + Point{r, -r * 0.2})
        .A(r, r, 0, true, true, bottom + Point{-r, -r * 0.2})
        .C(bottom + Point{-r, -r * 1.2}, tip + Point{-r * 0.2, length * 0.35}, tip);
    return path.Z();
}
