#pragma once
// Runs started tasks: the first step at once, later steps in the routine phase of each frame, in
// start order. A routine belongs to an owner object and is ended (its frame destroyed, so scope
// guards run) when the owner is destroyed or the routine is stopped. A paused owner's routines are
// not resumed, and a wait in seconds does not count the paused time.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ObjectId.h"
#include "engine/Task.h"

namespace eng {

class Object;
class World;

struct RoutineId {
    std::uint64_t value = 0;
    constexpr bool IsNull() const { return value == 0; }
    constexpr bool operator==(const RoutineId&) const = default;
};

class Routines {
public:
    explicit Routines(World& world) : world(world) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    RoutineId Start(const Object& owner, Task<> task);
    void Stop(RoutineId id);
    void StopAll(const Object& owner);
    bool IsRunning(RoutineId id) const;
    std::size_t RunningCount() const;

    void RunStep();          // engine phase: resume every routine whose wait is over
    void SweepDeadOwners();  // end-of-frame: end the routines of destroyed owners
    void Clear();

private:
    using Root = detail::RoutineRoot;
    bool Ready(const Root& r) const;
    void Resume(Root& r);
    void SyncClock();
    void DestroyFinished();

    World& world;
    std::vector<std::unique_ptr<Root>> roots;
    detail::RoutineClock clock;  // this world's: a routine started from another world's step keeps its own time
    std::uint64_t nextId = 1;
    int depth = 0;  // >0 while a routine step runs: frames are destroyed only outside
};

}  // namespace eng
