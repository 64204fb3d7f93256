/*
 * Gathers the picture recipes by passing one list through each family in turn, then moves its
 * items out.
 */
#include "Catalogue.h"

namespace Catalogue {

std::vector<PictureRecipe> Pictures(TextPainter& text) {
    RecipeList list;
    AddIce(list);
    AddItemsAndGloves(list);
    AddCharacters(list);
    AddEffects(list, text);
    AddScenery(list);
    AddInterface(list, text);
    AddPopups(list);
    AddTitle(list, text);
    return std::move(list.Items());
}

}  // namespace Catalogue
