#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PictureRecipe.h"
#include "Svg.h"
#include "TextPainter.h"

// Collects the picture recipes of one family with the two usual layouts.
class RecipeList {
public:
    // Drawn in the picture's own pixel units.
    void Vector(std::string path, int width, int height, std::function<void(Svg&)> draw);
    // A figure drawn in the 100-unit box, centred and scaled to fill the given share of the picture.
    void Figure(std::string path, int width, int height, std::function<void(Svg&)> draw, double fill = 0.96);
    // Vector art with a line of text centred on it at height centreY (pixels), at most maxWidth wide.
    void Labelled(std::string path, int width, int height, std::function<void(Svg&)> draw, TextPainter& text,
                  std::string words, TextPainter::Look look, double centreY, int maxWidth);
    void Add(PictureRecipe recipe);

    std::vector<PictureRecipe>& Items() { return items; }

private:
    std::vector<PictureRecipe> items;
};
