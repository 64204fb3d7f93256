#pragma once
// Finds the play scene's named objects below a root. A name that is missing is a fault of the
// scene: it is logged once and the field stays empty, so the game runs on without that part.
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Object.h"

class SceneLookup {
public:
    explicit SceneLookup(const eng::Object& root) : root(root) {}

    eng::Object* Object(std::string_view name) const {
        eng::Object* found = root.Find(name);
        if (!found) eng::Log::Error("scene object \"" + std::string(name) + "\" not found under \"" + root.Name() + "\"");
        return found;
    }

    template <class T>
    T* Get(std::string_view name) const {
        eng::Object* found = Object(name);
        if (!found) return nullptr;
        T* part = found->GetComponent<T>();
        if (!part) eng::Log::Error("scene object \"" + std::string(name) + "\" lacks the expected component");
        return part;
    }

private:
    const eng::Object& root;
};
