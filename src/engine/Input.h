#pragma once
// One snapshot of the player's input per frame, in logical screen pixels (1080 x 1920, origin at
// the bottom left, y up). Backends fill it; the game reads it, and may take a key press for itself.
#include <cstdint>
#include <vector>

#include "engine/Vector.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game and the window listen to. Letters keep their ASCII codes.
// clang-format off: the letters on one row, the named keys on the next
enum class Key : std::uint16_t {
    A = 'A',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Escape = 256,
    Space,
    Enter,
    F11,
    F12,
};
// clang-format on

class Input {
public:
    static constexpr float SCREEN_WIDTH = 1080.0f;
    static constexpr float SCREEN_HEIGHT = 1920.0f;
    static constexpr int MOUSE_BUTTONS = 3;

    // ---- read by the game ----
    const std::vector<Touch>& Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    bool GetMouseButton(int button) const { return Valid(button) && held[button]; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && pressed[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && released[button]; }
    Vec2 MousePosition() const { return mousePosition; }
    bool GetKeyDown(Key key) const;
    // Like GetKeyDown, and the press is gone for whoever asks later in the frame: a screen drawn
    // over the others answers its key alone.
    bool TakeKeyDown(Key key);
    float MouseWheel() const { return mouseWheel; }  // notches this frame, positive away from the player
    const std::vector<Key>& KeysDown() const { return keysDown; }
    void Vibrate() { ++vibrateRequests; }

    // ---- written by backends ----
    void BeginFrame();  // clears the per-frame parts; touches are rebuilt by the backend
    void SetTouches(std::vector<Touch> newTouches) { touches = std::move(newTouches); }
    void SetMouseButton(int button, bool isHeld, bool wasPressed, bool wasReleased);
    void SetMousePosition(Vec2 p) { mousePosition = p; }
    void PressKey(Key key) { keysDown.push_back(key); }
    void AddMouseWheel(float notches) { mouseWheel += notches; }
    // Vibrations asked for since the last call; the backend turns them into feedback.
    int TakeVibrateRequests();

private:
    static bool Valid(int button) { return button >= 0 && button < MOUSE_BUTTONS; }

    std::vector<Touch> touches;
    bool held[MOUSE_BUTTONS] = {};
    bool pressed[MOUSE_BUTTONS] = {};
    bool released[MOUSE_BUTTONS] = {};
    Vec2 mousePosition{};
    std::vector<Key> keysDown;
    float mouseWheel = 0;
    int vibrateRequests = 0;
};

}  // namespace eng
