/*
 * Collects fill, outline and opacity settings and writes them as SVG attributes. The static
 * functions start a style with just a fill or just an outline, the setters return the same object
 * so that calls can be chained, and Attributes turns the result into text, leaving out opacities
 * of 1.
 */
#include "Style.h"

#include "Path.h"

Style Style::Fill(Colour c) {
    Style s;
    s.fill = c.Svg();
    s.fillOpacity = c.Opacity();
    return s;
}

Style Style::Fill(const std::string& paint, double opacity) {
    Style s;
    s.fill = paint;
    s.fillOpacity = opacity;
    return s;
}

Style Style::Stroke(Colour c, double width) {
    Style s;
    // Line returns a reference to the local s, but returning by value copies it, so nothing
    // dangles.
    return s.Line(c, width);
}

Style Style::Stroke(const std::string& paint, double width) {
    Style s;
    s.stroke = paint;
    s.strokeWidth = width;
    return s;
}

Style& Style::Line(Colour c, double width) {
    stroke = c.Svg();
    strokeOpacity = c.Opacity();
    strokeWidth = width;
    return *this;
}

Style& Style::Opacity(double o) {
    opacity = o;
    return *this;
}

Style& Style::Butt() {
    round = false;
    return *this;
}

Style& Style::Dash(double length, double gap) {
    dash = Num(length) + " " + Num(gap);
    return *this;
}

std::string Style::Attributes() const {
    // Fill is written even when it is "none", because SVG would otherwise fill the shape black.
    // The leading space lets callers append this straight after another attribute.
    std::string a = " fill=\"" + fill + "\"";
    if (fillOpacity < 1) {
        a += " fill-opacity=\"" + Num(fillOpacity) + "\"";
    }
    if (stroke != "none" && strokeWidth > 0) {
        a += " stroke=\"" + stroke + "\" stroke-width=\"" + Num(strokeWidth) + "\"";
        if (strokeOpacity < 1) {
            a += " stroke-opacity=\"" + Num(strokeOpacity) + "\"";
        }
        if (!dash.empty()) {
            a += " stroke-dasharray=\"" + dash + "\"";
        }
        a += round ? " stroke-linecap=\"round\" stroke-linejoin=\"round\""
                   : " stroke-linecap=\"butt\" stroke-linejoin=\"miter\"";
    }
    if (opacity < 1) {
        a += " opacity=\"" + Num(opacity) + "\"";
    }
    return a;
}
