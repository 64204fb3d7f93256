#include "engine/DrawOrder.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

namespace {

// Where an object on the walk sits. Worked out on first use only: the ray cast's walk passes
// hundreds of objects (coins, effects) that neither are a target nor hold one, and their
// matrices would be most of its cost.
class Placement {
public:
    Placement(const Object& object, const Placement* parent) : object(object), parent(parent) {}

    const Affine2D& WorldMatrix() const {
        Resolve();
        return world;
    }
    const LocalRect& Rect() const {
        Resolve();
        return rect;
    }

private:
    void Resolve() const {
        if (resolved) return;
        const LocalRect parentRect = parent ? parent->Rect() : LocalRect{};
        const Affine2D local = object.Transform().LocalMatrixIn(parentRect);
        world = parent ? parent->WorldMatrix() * local : Affine2D{} * local;
        rect = object.Transform().RectIn(parentRect);
        resolved = true;
    }

    const Object& object;
    const Placement* parent;
    mutable bool resolved = false;
    mutable Affine2D world;
    mutable LocalRect rect;
};

struct Walk {
    const Placement* placement = nullptr;
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;  // no enclosing group has turned presses off
    Color tint;
    int order = 0;
};

// Calls sink(object, graphic, walk) for every enabled graphic of an active object, in tree order.
template <class Sink>
void Visit(Object& o, const Walk& w, Sink& sink) {
    if (!o.ActiveInHierarchy()) return;
    const Placement placement(o, w.placement);
    Walk here = w;
    here.placement = &placement;
    if (auto* group = o.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        here.alpha *= group->alpha;
        here.blocks = here.blocks && group->blocksRaycasts;
        here.interactable = here.interactable && group->interactable;
    }
    if (auto* button = o.GetComponent<Button>(); button && (button->IsDisabled() || !here.interactable)) {
        here.tint = Multiply(here.tint, button->disabledTint);
    }
    if (auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->overrideSorting) {
        here.order = canvas->sortingOrder;
    }
    if (auto* g = o.GetComponent<Graphic>(); g && g->Enabled()) sink(o, *g, here);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), here, sink);
}

template <class Sink>
void VisitWorld(World& world, Sink&& sink) {
    Visit(world.SceneRoot(), Walk{}, sink);
    Visit(world.PersistentRoot(), Walk{}, sink);
}

template <class T>
void SortBySortingOrder(std::vector<T>& list) {
    std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) { return a.sortingOrder < b.sortingOrder; });
}

// A graphic hidden from the ray cast, behind a group that lets rays through, or folded flat
// (nothing can be under a point on it) is no target.
bool TakesRays(const Graphic& graphic, bool blocks, const Affine2D& world) {
    return graphic.raycastTarget && blocks && world.Determinant() != 0.0f;
}

}  // namespace

bool RaycastTarget::SameAs(const RaycastTarget& o) const {
    const Affine2D& m = localFromWorld;
    const Affine2D& n = o.localFromWorld;
    return graphic == o.graphic && sortingOrder == o.sortingOrder && m.a == n.a && m.b == n.b && m.c == n.c &&
           m.d == n.d && m.tx == n.tx && m.ty == n.ty && rect.xMin == o.rect.xMin && rect.yMin == o.rect.yMin &&
           rect.width == o.rect.width && rect.height == o.rect.height;
}

std::vector<DrawItem> DrawOrder::Collect(World& world) {
    std::vector<DrawItem> items;
    CollectInto(world, items);
    return items;
}

void DrawOrder::CollectInto(World& world, std::vector<DrawItem>& items) {
    items.clear();
    VisitWorld(world, [&](Object& o, const Graphic&, const Walk& w) {
        items.push_back({&o, w.placement->WorldMatrix(), w.placement->Rect(), w.alpha, w.tint, w.blocks, w.order});
    });
    SortBySortingOrder(items);
}

std::vector<RaycastTarget> DrawOrder::CollectRaycastTargets(World& world) {
    std::vector<RaycastTarget> targets;
    VisitWorld(world, [&](Object&, Graphic& g, const Walk& w) {
        // The cheap tests first: most graphics are no target, and their placement is never needed.
        if (!g.raycastTarget || !w.blocks) return;
        const Affine2D& m = w.placement->WorldMatrix();
        if (TakesRays(g, w.blocks, m)) targets.push_back({&g, m.Inverse(), w.placement->Rect(), w.order});
    });
    SortBySortingOrder(targets);
    return targets;
}

std::vector<RaycastTarget> DrawOrder::RaycastTargetsOf(const std::vector<DrawItem>& items) {
    std::vector<RaycastTarget> targets;
    for (const DrawItem& item : items) {
        Graphic* g = item.object->GetComponent<Graphic>();
        if (g && TakesRays(*g, item.blocksRaycasts, item.world))
            targets.push_back({g, item.world.Inverse(), item.rect, item.sortingOrder});
    }
    return targets;
}

}  // namespace eng
