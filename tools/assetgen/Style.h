#pragma once

#include <string>

#include "Colour.h"

// Presentation attributes of one SVG shape: fill, outline and opacity.
class Style {
public:
    static Style Fill(Colour c);
    // A paint server reference such as the "url(#g3)" that Svg::Linear returns.
    static Style Fill(const std::string& paint, double opacity = 1);
    static Style Stroke(Colour c, double width);
    static Style Stroke(const std::string& paint, double width);

    Style& Line(Colour c, double width);
    Style& Opacity(double opacity);
    // Outlines have round caps and joins (the soft look of this art) unless made butt.
    Style& Butt();
    // Dashed outline: dash and gap length in drawing units.
    Style& Dash(double dash, double gap);

    std::string Attributes() const;

private:
    std::string fill = "none";
    double fillOpacity = 1;
    std::string stroke = "none";
    double strokeWidth = 0;
    double strokeOpacity = 1;
    double opacity = 1;
    bool round = true;
    std::string dash;
};
