#include "engine/DrawOrder.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

namespace {

struct Walk {
    Affine2D parent;
    float alpha = 1;
    bool blocks = true;
    int order = 0;
};

void Visit(Object& o, const Walk& w, std::vector<DrawItem>& out) {
    if (!o.ActiveInHierarchy()) return;
    Walk here = w;
    here.parent = w.parent * o.Transform().LocalMatrix();
    if (auto* group = o.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        here.alpha *= group->alpha;
        here.blocks = here.blocks && group->blocksRaycasts;
    }
    if (auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->overrideSorting) {
        here.order = canvas->sortingOrder;
    }
    if (auto* g = o.GetComponent<Graphic>(); g && g->Enabled()) {
        out.push_back({&o, here.parent, here.alpha, here.blocks, here.order});
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), here, out);
}

}  // namespace

std::vector<DrawItem> DrawOrder::Collect(World& world) {
    std::vector<DrawItem> items;
    items.reserve(256);
    Visit(world.SceneRoot(), Walk{}, items);
    Visit(world.PersistentRoot(), Walk{}, items);
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
    return items;
}

}  // namespace eng
