/*
 * Keeps each started coroutine in a heap-held root record and drives it one step at a time. Start
 * and RunStep both go through Resume, which refreshes the shared clock and clears the old wait
 * before the coroutine continues. Ending a routine takes two stages: a done or killed flag, then
 * DestroyFinished, which frees the frame. While a step is running, the stop calls only set flags,
 * because the frame to be freed may be the one executing.
 */
#include "engine/Routines.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

namespace detail {

// Rethrowing is how the stored exception's type is recovered, so its message can be logged. A null
// pointer logs nothing.
void LogRoutineFailure(std::exception_ptr failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed: unknown error");
    }
}

}  // namespace detail

Routines::~Routines() { Clear(); }

void Routines::SyncClock() {
    clock.time = world.Time().time;
    clock.frame = world.Time().frameCount;
}

RoutineId Routines::Start(const Object& owner, Task<> task) {
    auto handle = task.Release();
    if (!handle) return {};
    auto root = std::make_unique<Root>();
    root->id = nextId++;
    root->clock = &clock;
    root->owner = owner.Id();
    root->frame = handle;
    root->resume = handle;
    // Linked before the first resume, since that step may already begin a wait.
    handle.promise().root = root.get();
    Root& r = *root;
    roots.push_back(std::move(root));
    // Copied out first: a task that finishes in its first step is destroyed below, and r with it.
    const RoutineId id{r.id};
    Resume(r);
    if (depth == 0) DestroyFinished();
    return id;
}

void Routines::Resume(Root& r) {
    SyncClock();
    r.wait = detail::WaitKind::None;
    r.until = {};
    ++depth;
    r.resume.resume();
    --depth;
    if (r.frame.done()) r.done = true;
}

bool Routines::Ready(const Root& r) const {
    const FrameTime& t = world.Time();
    // A wait begun on frame 7 is first ready on frame 8, even one of zero seconds.
    if (r.waitFrame >= t.frameCount) return false;  // never on the frame that started the wait
    switch (r.wait) {
        case detail::WaitKind::NextFrame: return true;
        case detail::WaitKind::Seconds: return t.time + 1e-9 >= r.due;
        case detail::WaitKind::FixedStep: return t.fixedStepsThisFrame > 0;
        case detail::WaitKind::Until: return !r.until || r.until();
        case detail::WaitKind::None: return false;
    }
    return false;
}

void Routines::RunStep() {
    // Routines started during this pass land beyond count; Start has already run their first step.
    const std::size_t count = roots.size();
    for (std::size_t i = 0; i < count; ++i) {
        Root& r = *roots[i];
        if (r.done || r.killed) continue;
        if (!world.Resolve(r.owner)) {
            r.killed = true;
            continue;
        }
        if (world.IsPaused(r.owner)) {
            r.due += world.Time().deltaTime;  // paused time does not count towards a wait in seconds
            continue;
        }
        if (Ready(r)) Resume(r);
    }
    // Below 50 frames a second one frame holds several fixed steps; give each its resume.
    for (int step = 1; step < world.Time().fixedStepsThisFrame; ++step) {
        // With three fixed steps the pass above gave one resume and this loop gives two more. It
        // skips Ready, which would refuse a wait begun on this frame.
        const std::size_t n = roots.size();
        for (std::size_t i = 0; i < n; ++i) {
            Root& r = *roots[i];
            if (!r.done && !r.killed && r.wait == detail::WaitKind::FixedStep && !world.IsPaused(r.owner)) {
                r.waitFrame = 0;
                Resume(r);
            }
        }
    }
    DestroyFinished();
}

void Routines::SweepDeadOwners() {
    for (auto& r : roots) {
        if (!r->done && !world.Resolve(r->owner)) r->killed = true;
    }
    if (depth == 0) DestroyFinished();
}

void Routines::DestroyFinished() {
    // Destroying a frame runs destructors that may stop other routines; collect first.
    std::vector<std::unique_ptr<Root>> finished;
    for (auto& r : roots) {
        if (r->done || r->killed) finished.push_back(std::move(r));
    }
    // The moved-from entries go before any frame is destroyed, so a destructor that calls Stop
    // finds no null pointers in the list.
    std::erase_if(roots, [](const std::unique_ptr<Root>& r) { return !r; });
    for (auto& r : finished) {
        if (r->frame) r->frame.destroy();
        r->frame = {};
    }
}

// Ids begin at 1, so a null id matches nothing.
void Routines::Stop(RoutineId id) {
    for (auto& r : roots) {
        if (r->id == id.value) r->killed = true;
    }
    if (depth == 0) DestroyFinished();
}

void Routines::StopAll(const Object& owner) {
    for (auto& r : roots) {
        if (r->owner == owner.Id()) r->killed = true;
    }
    if (depth == 0) DestroyFinished();
}

// A killed routine reads as not running even while its frame still awaits destruction.
bool Routines::IsRunning(RoutineId id) const {
    for (const auto& r : roots) {
        if (r->id == id.value) return !r->done && !r->killed;
    }
    return false;
}

std::size_t Routines::RunningCount() const {
    std::size_t n = 0;
    for (const auto& r : roots) n += (!r->done && !r->killed) ? 1 : 0;
    return n;
}

void Routines::Clear() {
    for (auto& r : roots) r->killed = true;
    DestroyFinished();
}

}  // namespace eng
