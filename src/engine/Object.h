#pragma once
// A node of the scene tree: a name, an active flag, ordered children, owned components and the
// RectTransform every object carries (the whole game lives on one canvas).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectId.h"
#include "engine/RectTransform.h"

namespace eng {

class World;

class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // ---- identity ----
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    ObjectId Id() const { return id; }
    World& GetWorld() const { return *world; }

    // ---- activity ----
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Fires OnEnable/OnDisable on every component whose active-in-hierarchy state flips.
    void SetActive(bool active);

    // ---- pause ----
    // Held still by a PauseScope on this object or an ancestor, with no object on the way up,
    // itself included, that runs while paused.
    bool IsPaused() const;
    // Keeps this subtree running under a pause taken on an ancestor (the screen that paused it).
    void SetRunsWhilePaused(bool runs) { runsWhilePaused = runs; }
    bool RunsWhilePaused() const { return runsWhilePaused; }

    // ---- hierarchy ----
    Object* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    Object* Child(std::size_t i) const { return children[i].get(); }
    std::size_t SiblingIndex() const;
    void SetAsLastSibling();
    // Creates an active child at the end of the child list.
    Object& CreateChild(std::string childName);
    // Moves this object (and ownership of it) under newParent, at the end of its children.
    // keepWorld keeps the world position, scale and rotation; otherwise the local values stay.
    // A move under itself or its own descendant, or of a scene root, is refused and logged.
    void SetParent(Object& newParent, bool keepWorld = true);

    // First descendant with exactly this name: depth first, child order, inactive ones included,
    // this object excluded. Null when none.
    Object* Find(std::string_view wanted) const;
    // Walks a "a/b/c" path of direct children from this object.
    Object* FindPath(std::string_view path) const;
    bool IsDescendantOf(const Object& ancestor) const;

    // ---- components ----
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (requires { typename T::KindOwner; }) {
            if constexpr (std::is_same_v<typename T::KindOwner, T>) {
                return static_cast<T*>(firstOfKind[static_cast<std::size_t>(T::KIND)]);
            }
        }
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // This object first, then its descendants depth first; inactive ones included.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children) child->GetComponentsInChildren(out);
    }
    // The same walk over active objects only: what is in play now, without visiting the pooled
    // copies that wait inactive (over a thousand of them in the play scene).
    template <class T>
    void GetComponentsInActiveChildren(std::vector<T*>& out) const {
        if (!activeInHierarchy) return;
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children) child->GetComponentsInActiveChildren(out);
    }
    std::size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(std::size_t i) const { return *components[i]; }

    RectTransform& Transform() { return transform; }
    const RectTransform& Transform() const { return transform; }

    // ---- life ----
    // Takes effect at the end of the frame, for this object and every descendant it has now.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending; }

private:
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    void ClearComponents();  // unregisters and drops them all
    void RefreshActiveInHierarchy();
    std::unique_ptr<Object> DetachFromParent();
    void AdoptChild(std::unique_ptr<Object> child);

    World* world;
    std::string name;
    ObjectId id;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
    bool runsWhilePaused = false;
    int pauseHolds = 0;  // live PauseScopes on this object
    Object* parent = nullptr;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    std::array<Component*, static_cast<std::size_t>(EngineKind::Count)> firstOfKind{};
    RectTransform transform;
};

}  // namespace eng
