/*
 * Builds an SVG document as two growing strings: gradients go to defs, shapes and groups to body,
 * and the text methods wrap both in one svg element. A gradient call returns the paint text that a
 * Style carries into a later shape. Shapes appear in call order, later ones on top. Begin and End
 * must balance before the document is read out.
 */
#include "Svg.h"

#include <stdexcept>

namespace {

// Offsets arrive as 0 to 1 and leave as percentages, so 0.55 becomes "55%". Opacity is written
// only below alpha 255, as SVG stops are opaque by default.
std::string Stops(const std::vector<Svg::Stop>& stops) {
    std::string s;
    for (const Svg::Stop& stop : stops) {
        s += "<stop offset=\"" + Num(stop.offset * 100) + "%\" stop-color=\"" + stop.colour.Svg() + "\"";
        if (stop.colour.a < 255) {
            s += " stop-opacity=\"" + Num(stop.colour.Opacity()) + "\"";
        }
        s += "/>";
    }
    return s;
}

// Brings its own quotes, so callers write x1= with nothing around the value.
std::string Percent(double v) { return "\"" + Num(v) + "%\""; }

}  // namespace

Svg::Svg(double width, double height) : width(width), height(height) {}

std::string Svg::Linear(const std::vector<Stop>& stops, double x1, double y1, double x2, double y2) {
    // Linear and Radial draw from one counter, so an id is not reused within a document.
    const std::string id = "g" + std::to_string(nextId++);
    defs += "<linearGradient id=\"" + id + "\" x1=" + Percent(x1) + " y1=" + Percent(y1) + " x2=" + Percent(x2) +
            " y2=" + Percent(y2) + ">" + Stops(stops) + "</linearGradient>";
    return "url(#" + id + ")";
}

std::string Svg::Radial(const std::vector<Stop>& stops, double cx, double cy, double r) {
    const std::string id = "g" + std::to_string(nextId++);
    defs += "<radialGradient id=\"" + id + "\" cx=" + Percent(cx) + " cy=" + Percent(cy) + " r=" + Percent(r) +
            " fx=" + Percent(cx) + " fy=" + Percent(cy) + ">" + Stops(stops) + "</radialGradient>";
    return "url(#" + id + ")";
}

void Svg::Begin(const std::string& transform) {
    body += "<g transform=\"" + transform + "\">";
    ++open;
}

void Svg::Begin(const std::string& transform, double opacity) {
    body += "<g transform=\"" + transform + "\" opacity=\"" + Num(opacity) + "\">";
    ++open;
}

void Svg::End() {
    // Checked before anything is appended, so a throw leaves body and the count unchanged.
    if (open == 0) {
        throw std::logic_error("Svg::End without a matching Begin");
    }
    body += "</g>";
    --open;
}

void Svg::Rect(double x, double y, double w, double h, double radius, const Style& style) {
    body += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\"";
    if (radius > 0) {
        body += " rx=\"" + Num(radius) + "\" ry=\"" + Num(radius) + "\"";
    }
    // The attributes follow a closing quote directly, so their text has to begin with a space.
    body += style.Attributes() + "/>";
}

void Svg::Circle(Point c, double r, const Style& style) {
    body += "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(r) + "\"" + style.Attributes() + "/>";
}

void Svg::Ellipse(Point c, double rx, double ry, const Style& style) {
    body += "<ellipse cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) + "\"" +
            style.Attributes() + "/>";
}

void Svg::Draw(const Path& path, const Style& style) {
    body += "<path d=\"" + path.Text() + "\"" + style.Attributes() + "/>";
}

void Svg::Line(Point a, Point b, const Style& style) {
    Path p;
    p.M(a).L(b);
    Draw(p, style);
}

std::string Svg::Text() const {
    if (open != 0) {
        throw std::logic_error("Svg::Text with an unclosed group");
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
           "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\"><defs>" + defs + "</defs>" + body + "</svg>";
}

std::string Svg::StretchedText(int outWidth, int outHeight) const {
    if (open != 0) {
        throw std::logic_error("Svg::Text with an unclosed group");
    }
    // The viewBox keeps the drawing's units while width and height take the output's. Without
    // preserveAspectRatio="none" the picture would be fitted evenly and centred; with it, a 100 x
    // 100 drawing at 200 x 50 scales by 2 across and 0.5 down.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(outWidth) + "\" height=\"" + Num(outHeight) +
           "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\" preserveAspectRatio=\"none\"><defs>" + defs +
           "</defs>" + body + "</svg>";
}

// The trailing space lets transforms be joined by plain concatenation, as Place does.
std::string Svg::Translate(double x, double y) { return "translate(" + Num(x) + " " + Num(y) + ") "; }
std::string Svg::Scale(double sx, double sy) { return "scale(" + Num(sx) + " " + Num(sy) + ") "; }
std::string Svg::Rotate(double degrees) { return "rotate(" + Num(degrees) + ") "; }

// SVG applies the rightmost transform first: centre the box on the origin, scale, rotate, then
// move. With centre (200, 100), size 50 and no rotation, corner (0, 0) goes to (-50, -50), (-25,
// -25) and lastly (175, 75).
std::string Svg::Place(Point centre, double size, double rotation) {
    return Translate(centre) + Rotate(rotation) + Scale(size / 100.0) + Translate(-50, -50);
}
