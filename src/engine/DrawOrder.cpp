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
    LocalRect rect;  // of the object the walk is at; its children are laid out in it
    float alpha = 1;
    bool blocks = true;
    int order = 0;
};

// Calls sink(object, walk) for every enabled graphic of an active object, in tree order, until
// the sink returns false; returns whether the walk went to the end.
template <class Sink>
bool Visit(Object& o, const Walk& w, Sink& sink) {
    if (!o.ActiveInHierarchy()) return true;
    Walk here = w;
    here.parent = w.parent * o.Transform().LocalMatrixIn(w.rect);
    here.rect = o.Transform().RectIn(w.rect);
    if (auto* group = o.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        here.alpha *= group->alpha;
        here.blocks = here.blocks && group->blocksRaycasts;
    }
    if (auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->overrideSorting) {
        here.order = canvas->sortingOrder;
    }
    if (auto* g = o.GetComponent<Graphic>(); g && g->Enabled()) {
        if (!sink(o, *g, here)) return false;
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        if (!Visit(*o.Child(i), here, sink)) return false;
    }
    return true;
}

template <class Sink>
void VisitWorld(World& world, Sink&& sink) {
    if (Visit(world.SceneRoot(), Walk{}, sink)) Visit(world.PersistentRoot(), Walk{}, sink);
}

}  // namespace

std::vector<DrawItem> DrawOrder::Collect(World& world) {
    std::vector<DrawItem> items;
    items.reserve(256);
    VisitWorld(world, [&](Object& o, const Graphic&, const Walk& w) {
        items.push_back({&o, w.parent, w.rect, w.alpha, w.blocks, w.order});
        return true;
    });
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
    return items;
}

}  // namespace eng

namespace eng {

bool DrawItem::TakesRayAt(const Graphic& graphic, Vec2 worldPoint) const {
    if (!graphic.raycastTarget || !blocksRaycasts || world.Determinant() == 0.0f) return false;
    return rect.Contains(world.Inverse().Apply(worldPoint));
}

bool DrawOrder::AnyRaycastTargetAt(World& world, Vec2 worldPoint) {
    bool found = false;
    VisitWorld(world, [&](Object& o, const Graphic& g, const Walk& w) {
        found = DrawItem{&o, w.parent, w.rect, w.alpha, w.blocks, w.order}.TakesRayAt(g, worldPoint);
        return !found;
    });
    return found;
}

}  // namespace eng
