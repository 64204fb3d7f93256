/*
 * Keeps a tree in which a parent owns its children, and settles the effective active flag down
 * that tree. SetActive and AdoptChild pass a change to RefreshActiveInHierarchy, which updates the
 * components before going on to the children. SetParent is a detach followed by an adopt, with
 * ownership handed over in a unique_ptr. Objects and components register with the world when added
 * and unregister before they are destroyed.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"

namespace eng {

Object::Object(World& w, std::string n) : world(&w), name(std::move(n)), transform(*this) {
    id = world->Register(*this);
}

Object::~Object() {
    // Components first: they may observe children, never the other way round.
    ClearComponents();
    // Clearing here makes the descendants unregister before this object does.
    children.clear();
    world->Unregister(id);
}

void Object::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActiveInHierarchy();
}

// Reads the parent's flag, so the parent must be settled first. A child with activeSelf false
// stays inactive when its parent comes on, and the early return then skips its whole subtree.
void Object::RefreshActiveInHierarchy() {
    const bool now = activeSelf && (parent ? parent->activeInHierarchy : true);
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Indexes, not iterators: a hook may add components or children.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (now) components[i]->RunAwake();
        components[i]->SyncEnabledState();
    }
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->RefreshActiveInHierarchy();
}

// The nearest object with a say wins: with a hold on A and runsWhilePaused on its child B, B gets
// false before A is looked at. On one object the flag beats the hold.
bool Object::IsPaused() const {
    for (const Object* o = this; o; o = o->parent) {
        if (o->runsWhilePaused) return false;
        if (o->pauseHolds > 0) return true;
    }
    return false;
}

std::size_t Object::SiblingIndex() const {
    if (!parent) return 0;
    for (std::size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this) return i;
    }
    return 0;
}

void Object::SetAsLastSibling() {
    if (!parent) return;
    auto& list = parent->children;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    if (it == list.end()) return;
    // [A, B, C, D] with B moved becomes [A, C, D, B]; the others keep their order.
    std::rotate(it, it + 1, list.end());
}

Object& Object::CreateChild(std::string childName) {
    auto child = std::make_unique<Object>(*world, std::move(childName));
    Object& ref = *child;
    AdoptChild(std::move(child));
    return ref;
}

std::unique_ptr<Object> Object::DetachFromParent() {
    if (!parent) return nullptr;
    auto& list = parent->children;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    if (it == list.end()) return nullptr;
    // Taken out before the erase, which would otherwise destroy this object.
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    parent = nullptr;
    return self;
}

void Object::AdoptChild(std::unique_ptr<Object> child) {
    child->parent = this;
    Object& ref = *child;
    children.push_back(std::move(child));
    // A new object starts as active-in-hierarchy; settle it against its new place.
    const bool now = ref.activeSelf && activeInHierarchy;
    // Under an inactive parent a fresh child goes from true to false here; when the two agree, no
    // hook runs.
    if (now != ref.activeInHierarchy) {
        ref.activeInHierarchy = !now;
        ref.RefreshActiveInHierarchy();
    }
}

void Object::SetParent(Object& newParent, bool keepWorld) {
    if (&newParent == parent) return;
    if (&newParent == this || newParent.IsDescendantOf(*this)) {
        Log::Error("SetParent: \"" + name + "\" cannot move under \"" + newParent.name +
                   "\", which is itself or inside it; it stays where it is. Move \"" + newParent.name +
                   "\" out first.");
        return;
    }
    if (!parent) {
        // The world owns its roots; giving one a parent would leave the world holding a child.
        Log::Error("SetParent: \"" + name + "\" is a scene root and stays one; it was not moved under \"" +
                   newParent.name + "\". Create it under its parent instead.");
        return;
    }
    // Measured before the move, while the old parent chain still applies.
    const Vec3 worldPos = transform.Position();
    const Vec3 worldScale = transform.LossyScale();
    const float worldRot = transform.WorldRotationDegrees();
    std::unique_ptr<Object> self = DetachFromParent();
    newParent.AdoptChild(std::move(self));
    if (keepWorld) {
        const Vec3 ps = newParent.transform.LossyScale();
        // A world scale of 6 under a parent scale of 2 gives a local 3; a parent scale of zero
        // cannot be divided out, so the world value is used as it is.
        auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
        transform.localScale = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
        transform.localEulerAngles.z = worldRot - newParent.transform.WorldRotationDegrees();
        transform.SetPosition(worldPos);
    }
}

Object* Object::Find(std::string_view wanted) const {
    for (const auto& child : children) {
        if (child->name == wanted) return child.get();
        if (Object* deeper = child->Find(wanted)) return deeper;
    }
    return nullptr;
}

// Takes the first child matching each part and never backtracks, so a second sibling of the same
// name is not tried. A miss or an empty path gives null.
Object* Object::FindPath(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& child : at->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

bool Object::IsDescendantOf(const Object& ancestor) const {
    for (const Object* p = parent; p; p = p->parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

void Object::ClearComponents() {
    for (auto& c : components) world->UnregisterComponent(*c);
    components.clear();
    firstOfKind = {};
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    const KindSet kinds = c.Kinds();
    for (std::size_t k = 0; k < firstOfKind.size(); ++k) {
        // The first component of a kind keeps the slot that GetComponent reads; kinds of 0b101
        // fills slots 0 and 2 if they are empty.
        if ((kinds & (1u << k)) && !firstOfKind[k]) firstOfKind[k] = &c;
    }
    components.push_back(std::move(component));
    world->RegisterComponent(c);
    // On an inactive object both steps wait until RefreshActiveInHierarchy turns it on.
    if (activeInHierarchy) {
        c.RunAwake();
        c.SyncEnabledState();
    }
}

void Object::Destroy() {
    if (destroyPending) return;
    world->QueueDestroy(*this);
}

}  // namespace eng
