#include <string>

#include "Catalogue.h"
#include "IceArt.h"
#include "IceDesign.h"

namespace Catalogue {

namespace {

// Pixels of one stage picture. Drawn in IceArt::SIZE units; this smaller raster keeps the 900
// or so stages within the download budget while the block stays crisp on a phone.
constexpr int STAGE_PIXELS = 448;

}  // namespace

void AddIce(RecipeList& list) {
    for (int level = 0; level < IceDesign::LEVELS; ++level) {
        const IceDesign design = IceDesign::ForLevel(level);
        for (int stage = 0; stage < design.stages; ++stage) {
            list.Vector("Prefabs/" + std::to_string(level) + "/" + std::to_string(stage), STAGE_PIXELS, STAGE_PIXELS,
                        [design, stage](Svg& svg) {
                            svg.Begin(Svg::Scale(double(STAGE_PIXELS) / IceArt::SIZE));
                            IceArt::Stage(svg, design, stage);
                            svg.End();
                        });
        }
    }
    list.Vector("Ice/Shiny", 256, 256, [](Svg& svg) { IceArt::Shine(svg); });
}

}  // namespace Catalogue
