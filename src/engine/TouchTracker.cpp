/*
 * Gathers pointer events between frames into a finger list and folds that list into one set of
 * touches when Publish runs. Down adds an entry, Move and Up update it, and Up or CancelAll only
 * mark it ended, so that Publish can still report the final phase before erasing it. The primary
 * press and release flags latch until Publish clears them.
 */
#include "engine/TouchTracker.h"

#include <algorithm>

namespace eng {

TouchTracker::Finger* TouchTracker::FindFinger(int id) {
    for (Finger& f : fingers) {
        // Ended entries are skipped, so an id that goes down again before the next publish gets a
        // fresh entry beside the old one.
        if (f.id == id && !f.ended) return &f;
    }
    return nullptr;
}

const TouchTracker::Finger* TouchTracker::FindFinger(int id) const {
    return const_cast<TouchTracker*>(this)->FindFinger(id);
}

bool TouchTracker::IsDown(int fingerId) const { return FindFinger(fingerId) != nullptr; }

void TouchTracker::Down(int fingerId, Vec2 screen) {
    Tell(Action::Down, fingerId, screen);
    if (fingerId == PRIMARY) {
        primaryPressed = true;
        pointer = screen;
    }
    if (Finger* f = FindFinger(fingerId)) {  // a down without its up: treat as a move
        f->position = screen;
        return;
    }
    fingers.push_back({fingerId, screen, screen, true, false, false});
}

void TouchTracker::Move(int fingerId, Vec2 screen) {
    Tell(Action::Move, fingerId, screen);
    if (fingerId == PRIMARY) pointer = screen;
    if (Finger* f = FindFinger(fingerId)) f->position = screen;
}

void TouchTracker::Up(int fingerId, Vec2 screen) {
    Tell(Action::Up, fingerId, screen);
    if (fingerId == PRIMARY) {
        primaryReleased = true;
        pointer = screen;
    }
    if (Finger* f = FindFinger(fingerId)) {
        f->position = screen;
        f->ended = true;
    }
}

void TouchTracker::CancelAll() {
    Tell(Action::CancelAll, 0, {});
    for (Finger& f : fingers) {
        if (!f.ended) {
            f.ended = true;
            f.canceled = true;
        }
    }
    if (!fingers.empty()) primaryReleased = true;
}

void TouchTracker::Publish(Input& input) {
    std::vector<Touch> touches;
    touches.reserve(fingers.size());
    for (Finger& f : fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Movement before a finger's first publish is not reported: from (10, 10) to (14, 10)
        // gives (4, 0) only once it has begun.
        t.deltaPosition = f.began ? Vec2{} : f.position - f.framePosition;
        if (f.began) {
            // A tap that went down and up between two frames still begins here and ends on the
            // next frame, or a quick tap would never be seen beginning.
            t.phase = TouchPhase::Began;
        } else if (f.canceled) {
            // Tested before the ended case, because CancelAll sets both flags.
            t.phase = TouchPhase::Canceled;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else if (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f) {
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        touches.push_back(t);
        f.framePosition = f.position;
        // For a quick tap, the first publish sets this and the entry survives the erase; the
        // second finds began false, reports Ended and drops it.
        f.endsNextFrame = f.began && f.ended;
        f.began = false;
    }
    std::erase_if(fingers, [](const Finger& f) { return f.ended && !f.endsNextFrame; });
    input.SetTouches(std::move(touches));
    // A quick primary tap reports pressed and released together here, with the button not held.
    input.SetMouseButton(0, IsDown(PRIMARY), primaryPressed, primaryReleased);
    input.SetMousePosition(pointer);
    primaryPressed = false;
    primaryReleased = false;
}

}  // namespace eng
