#pragma once
// Small helpers shared by the engine tests: a world stepped at a fixed delta, a component that
// writes its lifecycle into a journal, a component whose hooks are lambdas, and a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "QuietLog.h"
#include "TempFolder.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace kit {

using Journal = std::vector<std::string>;

// Writes "<tag>.<Hook>" into a journal for every lifecycle hook it receives.
class Probe : public eng::Component {
public:
    Probe(Journal& journal, std::string tag) : journal(&journal), tag(std::move(tag)) {}

protected:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal->push_back(tag + "." + hook); }
    Journal* journal;
    std::string tag;
};

// A component whose Update runs the given function; it keeps one subscription for it.
class Scripted : public eng::Component {
public:
    std::function<void(Scripted&)> onUpdate;
    eng::Subscription subscription;

protected:
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

// A world stepped at a delta that binary floating point holds exactly, so times compare exactly.
class WorldTest : public QuietLogTest {
protected:
    static constexpr float DT = 0.25f;

    void Steps(int n, float dt = DT) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    std::uint64_t Frame() const { return world.Time().frameCount; }

    Journal journal;  // declared before the world, which still writes into it while it tears down
    eng::World world;
};

using ::TempFolder;

}  // namespace kit
