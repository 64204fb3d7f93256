#pragma once

#include <vector>

#include "PictureRecipe.h"
#include "RecipeList.h"
#include "SoundRecipe.h"
#include "TextPainter.h"

// Everything the game loads, family by family. Listing is cheap: nothing is painted until a
// recipe is run. The README's table describes the same families for the scene builders.
namespace Catalogue {

std::vector<PictureRecipe> Pictures(TextPainter& text);
std::vector<SoundRecipe> Sounds();

// Families, each in its own source file.
void AddIce(RecipeList& list);
void AddItemsAndGloves(RecipeList& list);
void AddCharacters(RecipeList& list);
void AddEffects(RecipeList& list, TextPainter& text);
void AddScenery(RecipeList& list);
void AddInterface(RecipeList& list, TextPainter& text);
void AddPopups(RecipeList& list);
void AddTitle(RecipeList& list, TextPainter& text);

}  // namespace Catalogue
