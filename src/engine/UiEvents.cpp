/*
 * Finds the UI graphics under a screen point and turns a primary mouse button press and release
 * into slider drags and button clicks. Both queries first convert the point to world units through
 * the main camera. RaycastAll collects the targets anew on each call, while IsPointerOverUI reads
 * the draw list and remembers its last answer. Process carries the pressed object's id from button
 * down to button up across frames.
 */
#include "engine/UiEvents.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/DrawOrder.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/World.h"

namespace eng {

namespace {

// The object that takes a press on this graphic: the nearest button or slider at or above it.
Object* PressTarget(Object* hit) {
    for (Object* o = hit; o; o = o->Parent()) {
        if (o->GetComponent<Button>() || o->GetComponent<Slider>()) return o;
    }
    return nullptr;
}

}  // namespace

std::vector<Graphic*> UiEvents::RaycastAll(Vec2 screen) const {
    std::vector<Graphic*> hits;
    const Vec2 point = WorldPoint(screen);
    const auto targets = DrawOrder::CollectRaycastTargets(world);
    // Targets come in drawing order, so walking backwards puts the last drawn at the front, where
    // Process looks.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->Contains(point)) hits.push_back(it->graphic);
    }
    return hits;
}

bool UiEvents::IsPointerOverUI(Vec2 screen) {
    const Vec2 point = WorldPoint(screen);
    DrawList& list = world.GetDrawList();
    const auto& targets = list.Targets();
    if (hover && hover->point == point && hover->targetsVersion == list.TargetsVersion()) return hover->over;
    const bool over = std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.Contains(point); });
    hover = Hover{point, list.TargetsVersion(), over};
    return over;
}

Vec2 UiEvents::WorldPoint(Vec2 screen) const {
    Camera* camera = world.MainCamera();
    // Without a main camera the screen point is taken as a world point unchanged.
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY() : screen;
}

void UiEvents::Process() {
    Input& input = world.GetInput();
    const Vec2 pointer = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        const auto hits = RaycastAll(pointer);
        // Only the topmost graphic counts: if neither it nor a parent has a button or slider, it
        // blocks any button drawn behind it.
        Object* target = hits.empty() ? nullptr : PressTarget(&hits.front()->GetObject());
        pressedObject = target ? target->Id() : ObjectId{};
        if (target) {
            if (auto* b = target->GetComponent<Button>(); b && b->CanPress()) b->pressed = true;
        }
    }
    // Looked up by id each frame, so an object destroyed while held gives null and gets neither
    // drag nor click.
    Object* pressed = world.Resolve(pressedObject);
    if (pressed && input.GetMouseButton(0)) {
        if (auto* s = pressed->GetComponent<Slider>(); s && s->interactable && s->IsActiveAndEnabled())
            s->DragTo(pointer);
    }
    if (input.GetMouseButtonUp(0)) {
        if (pressed) {
            auto* button = pressed->GetComponent<Button>();
            if (button) button->pressed = false;
            const auto hits = RaycastAll(pointer);
            Object* under = hits.empty() ? nullptr : PressTarget(&hits.front()->GetObject());
            // A press dragged into a scroll moved the list; it was never meant for the entry.
            const auto* scroll = pressed->GetComponentInParent<ScrollView>();
            const bool scrolled = scroll && scroll->ClaimsPress(pointer);
            // The release must lead back to the object that took the press; a label inside the
            // button counts, since PressTarget climbs to the button.
            if (button && under == pressed && !scrolled) button->Press();
        }
        pressedObject = {};
    }
}

}  // namespace eng
