#pragma once

#include <string>
#include <vector>

#include "Colour.h"
#include "Path.h"
#include "Style.h"

// An SVG document under construction. Coordinates are the picture's own units (the viewBox);
// the rasterizer scales them to the requested pixel size.
class Svg {
public:
    struct Stop {
        double offset;  // 0..1
        Colour colour;
    };

    Svg(double width, double height);

    double Width() const { return width; }
    double Height() const { return height; }

    // Gradients over the shape's bounding box. The rasterizer only honours percentages there,
    // so the coordinates are percentages; each call returns a fresh "url(#gN)" paint.
    std::string Linear(const std::vector<Stop>& stops, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 100);
    std::string Radial(const std::vector<Stop>& stops, double cx = 50, double cy = 50, double r = 50);

    void Begin(const std::string& transform);
    // A group whose whole content is faded; do not nest faded groups (inner opacity replaces outer).
    void Begin(const std::string& transform, double opacity);
    void End();

    void Rect(double x, double y, double w, double h, double radius, const Style& style);
    void Circle(Point centre, double r, const Style& style);
    void Ellipse(Point centre, double rx, double ry, const Style& style);
    void Draw(const Path& path, const Style& style);
    void Line(Point a, Point b, const Style& style);

    std::string Text() const;
    // The same drawing stretched to width x height pixels, each axis on its own.
    std::string StretchedText(int width, int height) const;

    static std::string Translate(double x, double y);
    static std::string Translate(Point p) { return Translate(p.x, p.y); }
    static std::string Scale(double sx, double sy);
    static std::string Scale(double s) { return Scale(s, s); }
    static std::string Rotate(double degrees);
    // Maps the 100 x 100 box that figures are drawn in onto a square of the given size around centre.
    static std::string Place(Point centre, double size, double rotation = 0);

private:
    double width;
    double height;
    int nextId = 0;
    int open = 0;
    std::string defs;
    std::string body;
};
