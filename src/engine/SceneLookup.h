#pragma once
// Finds the play scene's named objects below a root. A name that is missing is a fault of the
// scene: it is logged once and the field stays empty, so the game runs on without that part.
#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Object.h"

namespace eng {

class SceneLookup {
public:
    explicit SceneLookup(const eng::Object& root) : root(root) {}

    eng::Object* Object(std::string_view name) const {
        eng::Object* found = root.Find(name);
        if (!found)
            eng::Log::Error("scene object \"" + std::string(name) + "\" not found under \"" + root.Name() + "\"");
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

    // Fills slot i with the part of the object named prefix + i ("imgWave_0", "imgWave_1", ...).
    template <class T, std::size_t N>
    void Numbered(std::array<T*, N>& slots, const std::string& prefix) const {
        for (std::size_t i = 0; i < N; ++i) {
            if constexpr (std::is_same_v<T, eng::Object>) {
                slots[i] = Object(prefix + std::to_string(i));
            } else {
                slots[i] = Get<T>(prefix + std::to_string(i));
            }
        }
    }

private:
    const eng::Object& root;
};

}  // namespace eng
