/*
 * Turns drawing callbacks into picture recipes and appends them to one list in call order. Figure
 * wraps its callback in a placement and passes it on to Vector, while Labelled builds its own
 * paint function that rasterizes the art first and then blits the text over it.
 */
#include "RecipeList.h"

#include <algorithm>

#include "SvgRasterizer.h"

void RecipeList::Vector(std::string path, int width, int height, std::function<void(Svg&)> draw) {
    items.push_back(PictureRecipe::Vector(std::move(path), width, height, std::move(draw)));
}

void RecipeList::Figure(std::string path, int width, int height, std::function<void(Svg&)> draw, double fill) {
    Vector(std::move(path), width, height, [width, height, fill, draw = std::move(draw)](Svg& svg) {
        // A 200 x 100 picture at 0.96 gets a 96 pixel box centred on (100, 50).
        svg.Begin(Svg::Place({width / 2.0, height / 2.0}, std::min(width, height) * fill));
        draw(svg);
        svg.End();
    });
}

void RecipeList::Add(PictureRecipe recipe) { items.push_back(std::move(recipe)); }

void RecipeList::Labelled(std::string path, int width, int height, std::function<void(Svg&)> draw, TextPainter& text,
                          std::string words, TextPainter::Look look, double centreY, int maxWidth) {
    // The text painter is held by reference, so it must outlive the recipe; the rest is copied.
    auto paint = [=, &text] {
        Svg svg(width, height);
        draw(svg);
        Surface picture = SvgRasterizer::Rasterize(svg.Text(), width, height);
        const Surface label = text.RenderFitting(words, look, maxWidth);
        picture.Blit(label, (width - label.Width()) / 2, static_cast<int>(centreY - label.Height() / 2.0));
        return picture;
    };
    items.push_back({std::move(path), width, height, std::move(paint)});
}
