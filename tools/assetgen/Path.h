#pragma once

#include <string>
#include <vector>

#include "Point.h"

// Builds the "d" attribute of an SVG path.
class Path {
public:
    Path& M(Point p);
    Path& L(Point p);
    Path& Q(Point control, Point p);
    Path& C(Point c1, Point c2, Point p);
    Path& A(double rx, double ry, double rotation, bool large, bool sweep, Point p);
    Path& Z();

    const std::string& Text() const { return d; }

    // Closed outline through the points with every corner rounded; the radius shrinks on short edges.
    static Path RoundedPolygon(const std::vector<Point>& points, double radius);
    // Closed smooth curve through the points (Catmull-Rom turned into cubic segments).
    static Path SmoothClosed(const std::vector<Point>& points);
    static Path Polygon(const std::vector<Point>& points);
    static Path Polyline(const std::vector<Point>& points);
    // A star with n points; the first point looks up.
    static Path Star(Point centre, double outer, double inner, int n, double rotation = 0);
    // A drop whose round end sits at tip + (0, length), hanging from tip.
    static Path Drop(Point tip, double width, double length);

private:
    Path& Command(char c, std::initializer_list<double> values);

    std::string d;
};

// Short decimal form for SVG text: at most two decimals, no trailing zeros.
std::string Num(double v);
