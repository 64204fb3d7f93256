#pragma once
// How the tween engine keeps and steps its tweens. Only the engine's tween sources include this;
// a caller sees Tweens.h and its handles alone, so the layout can change without touching them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/ObjectId.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "engine/Vector.h"

namespace eng {

class Object;
class World;

class TweenTracks {
public:
    // What a tween drives. Every channel shares one track layout and one start path; its row of
    // operations (in TweenTracks.cpp) decides how its values are read from and written to the target.
    enum class Channel : std::uint8_t {
        AnchorPos,
        LocalPos,
        Scale,
        Rotation,
        Color,
        Float,
        WorldPos,
        Jump,
        AnchorShake,
        LocalShake,
        Setter
    };
    // A track in mid-run needs nothing but its clock and its values, so the step takes the short way
    // for it; a full step waits out a delay, reads the start values, or runs a zero-length loop.
    enum class State : std::uint8_t { Full, MidRun, Ended };
    // Up to four floats: a position or scale (x, y, z), a colour (r, g, b, a), or one value.
    struct Values {
        float v[4] = {0, 0, 0, 0};
        static Values Of(float x, float y = 0, float z = 0, float w = 0) { return Values{{x, y, z, w}}; }
        static Values Of(Vec2 p) { return Of(p.x, p.y); }
        static Values Of(Vec3 p) { return Of(p.x, p.y, p.z); }
    };
    // What shapes a jump or a shake besides its end values, kept in the track a step walks.
    struct Hop {
        float power;  // canvas units
        int jumps;
    };
    // A shake moves between random points drawn when it is made, one more than its segments, kept
    // in shakePoints; a step only picks its segment and blends its two ends.
    struct Shake {
        const Vec3* points;
        float segments;
        int lastSegment;
    };
    union Params {
        Color* color;  // Channel::Color
        float* value;  // Channel::Float
        Hop hop;       // Channel::Jump
        Shake shake;   // Channel::AnchorShake, Channel::LocalShake
    };
    struct Calls {
        std::function<void(float)> setter;
        std::function<void()> onComplete;
    };
    // Everything a mid-run step reads, so the step walks one dense array in order. The rest of a
    // track lives at the same index in `cold`.
    struct Hot {
        // First and aligned, so mixing them is one vector operation.
        alignas(16) Values from;
        Values delta;  // the end minus the start once started (a shake's strength), so a step only mixes
        ObjectId target;
        Object* object = nullptr;
        Params params{nullptr};
        float elapsed = 0;
        float duration = 0;
        Ease ease = Ease::OutQuad;
        Channel channel = Channel::AnchorPos;
        State state = State::Full;
        bool reversed = false;  // the backward run of a yoyo

        // One lane of the values at eased progress e.
        float At(int lane, float e) const { return from.v[lane] + delta.v[lane] * e; }
    };
    // Read when a track starts, crosses a run's end, or is changed or killed by its handle.
    struct Cold {
        std::uint64_t id = 0;
        std::uint64_t createdFrame = 0;
        Values to;
        float delay = 0;
        int loops = 1;
        int loopsDone = 0;
        LoopType loopType = LoopType::Restart;
        bool started = false;
        // Most tweens call nothing back: their calls live apart, so a track stays small.
        std::unique_ptr<Calls> calls;
        std::size_t shakeFirst = 0;  // where a shake's points begin in shakePoints
        Calls& CallsMade();
    };
    // The parent rect and world matrix a batch of sibling tracks would each ask the whole parent
    // chain for. What is remembered holds within one generation: code outside the engine (a caller
    // between steps, a setter, a callback) or a float field written may change any layout, and each
    // starts a new one. A tween that moves its object's line also drops the matrix below it.
    class ParentMemo {
    public:
        void NewGeneration() { ++generation; }
        const LocalRect& RectOf(const Object& object);
        const Affine2D& InverseOf(const Object& object);
        void Moved(const Object& object);

    private:
        // What an object without a parent is measured against is read each time (generation 0).
        bool Holds(const Object* of, std::uint64_t ofGeneration, const Object& object) const;
        void ReadRect(const Object& object);
        void ReadInverse(const Object& object);

        std::uint64_t generation = 1;
        const Object* rectOf = nullptr;
        std::uint64_t rectGeneration = 0;
        LocalRect rect;
        const Object* matrixOf = nullptr;
        std::uint64_t matrixGeneration = 0;
        Affine2D inverseWorld;
    };

    explicit TweenTracks(World& world) : world(world) {}

    // Each returns the new tween's id.
    std::uint64_t Start(Object& target, Channel channel, Values to, float duration, Ease ease = Ease::OutQuad,
                        Params params = {nullptr});
    // A shake's end values are its strength; where it starts is where it ends.
    std::uint64_t StartShake(Object& target, Channel channel, Values strength, float duration, int vibrato);
    std::uint64_t StartSetter(Object& target, float from, float to, float duration, std::function<void(float)> setter);

    // What a handle does, by the tween's id; an id that names no live tween does nothing.
    void SetEase(std::uint64_t id, Ease ease);
    void SetLoops(std::uint64_t id, int loops, LoopType type);
    void SetDelay(std::uint64_t id, float seconds);
    void OnComplete(std::uint64_t id, std::function<void()> fn);
    void Kill(std::uint64_t id, bool complete);
    bool IsActive(std::uint64_t id) const;

    void KillAll(const Object& target, bool complete);
    std::size_t ActiveCount() const;
    void Step(float dt);
    void Clear();

private:
    static constexpr std::size_t NO_TRACK = static_cast<std::size_t>(-1);

    // The index of a live track, or NO_TRACK. Indices hold until the next step's end erases ended
    // tracks; code a track calls may start others, which only append.
    std::size_t FindTrack(std::uint64_t id) const;
    void CaptureStart(std::size_t i);
    // Writes one track's values at this progress into its target, its channel known when compiled.
    template <Channel C>
    void ApplyAs(std::size_t i, float progress);
    void Apply(std::size_t i, float progress);
    // Advances track i, writing through apply(progress); true when it ended.
    template <class ApplyFn>
    bool StepTrack(std::size_t i, float dt, ApplyFn apply);
    // Steps the run of tracks of channel C from i on (to end at most); returns where the run ends.
    // Tracks keep their order, so a batch writes and calls back exactly as one by one would.
    template <Channel C>
    std::size_t StepBatch(std::size_t i, std::size_t end, float dt, bool& anyEnded);
    bool Advance(std::size_t i, float dt);  // true when the tween has finished all its loops
    void Finish(std::size_t i, bool callBack);
    void CallBack(const std::function<void()>& fn);
    bool EndIfGone(Hot& h);
    void EraseEnded();
    // Closes the gaps ended shakes left in shakePoints, and points every shake at its own again.
    void PackShakePoints();
    void PointShakes();

    World& world;
    std::vector<Hot> hot;
    std::vector<Cold> cold;
    ParentMemo memo;
    // Every shake's points in one array, in the order of the tracks, so that stepping a run of
    // shakes reads it front to back as it reads the tracks.
    std::vector<Vec3> shakePoints;
    std::uint64_t nextId = 1;
};

}  // namespace eng
