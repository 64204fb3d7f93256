#pragma once

#include <string>

#include "Surface.h"

// A sprite whose figure reaches its picture's edge shows a straight cut wherever the game draws
// it. Every picture keeps its outermost ring of pixels fully transparent, except on the sides
// where a picture is meant to meet the screen's edge or another picture; those are listed by name.
namespace EdgeMargin {

enum Side : unsigned { TOP = 1, RIGHT = 2, BOTTOM = 4, LEFT = 8, ALL = 15 };

// The sides on which the picture at this resource path may run off its edge.
unsigned BleedSides(const std::string& path);
// The sides outside `allowed` ("top", "right", "bottom", "left", comma-separated) whose edge
// pixels are not fully transparent; empty when the picture is clear there.
std::string CutSides(const Surface& picture, unsigned allowed = 0);

}  // namespace EdgeMargin
