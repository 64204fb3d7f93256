#pragma once
// Turns raw pointer events (down, move, up) into per-frame touches with phases and deltas, the
// same way for every backend. Finger 0 is the primary pointer and also drives mouse button 0.
#include <functional>
#include <vector>

#include "engine/Input.h"

namespace eng {

class TouchTracker {
public:
    static constexpr int PRIMARY = 0;

    enum class Action { Down, Move, Up, CancelAll };
    // Hears every raw event before it is folded into a frame: an input recorder that replays these
    // calls gets the very same frames, which the folded touches alone could not give back.
    using Listener = std::function<void(Action, int fingerId, Vec2 screen)>;
    void SetListener(Listener newListener) { listener = std::move(newListener); }

    void Down(int fingerId, Vec2 screen);
    void Move(int fingerId, Vec2 screen);
    void Up(int fingerId, Vec2 screen);
    void CancelAll();
    bool IsDown(int fingerId) const;

    // Writes this frame's touches and primary-button state into input, then forgets ended ones.
    void Publish(Input& input);

private:
    struct Finger {
        int id = 0;
        Vec2 position{};
        Vec2 framePosition{};  // where the finger was when the last frame was published
        bool began = false;    // went down since the last publish
        bool ended = false;    // went up since the last publish
        bool canceled = false;
        bool endsNextFrame = false;  // went down and up between two frames: began now, ends next
    };
    Finger* FindFinger(int id);
    const Finger* FindFinger(int id) const;

    void Tell(Action action, int fingerId, Vec2 screen) const {
        if (listener) listener(action, fingerId, screen);
    }

    Listener listener;
    std::vector<Finger> fingers;
    bool primaryPressed = false;
    bool primaryReleased = false;
    Vec2 pointer{};
};

}  // namespace eng
