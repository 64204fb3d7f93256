#include "platform/sdl/EventTranslator.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace sdl {

namespace {

struct KeyBinding {
    SDL_Keycode code;
    eng::Key key;
};

constexpr KeyBinding NAMED_KEYS[] = {
    {SDLK_ESCAPE, eng::Key::Escape}, {SDLK_AC_BACK, eng::Key::Escape}, {SDLK_SPACE, eng::Key::Space},
    {SDLK_RETURN, eng::Key::Enter},  {SDLK_KP_ENTER, eng::Key::Enter}, {SDLK_F11, eng::Key::F11},
    {SDLK_F12, eng::Key::F12},
};

// Letters are converted by arithmetic, which relies on eng::Key using uppercase character codes:
// SDLK_c is 2 past SDLK_a, giving 'A' + 2 = 'C'.
std::optional<eng::Key> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<eng::Key>('A' + (code - SDLK_a));
    for (const KeyBinding& b : NAMED_KEYS) {
        if (b.code == code) return b.key;
    }
    return std::nullopt;
}

// SDL's button numbers to the engine's: 0 left, 1 right, 2 middle.
std::optional<int> ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

// SDL's logical pixels count down from the top; the engine's count up from the bottom.
eng::Vec2 FromLogical(float x, float y) { return {x, eng::Input::SCREEN_HEIGHT - y}; }

}  // namespace

// SDL takes the window point as whole numbers, hence the rounding, and writes the logical point as
// floats. The starting values of x and y stand if SDL rejects the renderer.
eng::Vec2 EventTranslator::WindowToScreen(float windowX, float windowY) const {
    float x = windowX;
    float y = windowY;
    SDL_RenderWindowToLogical(renderer, static_cast<int>(std::lround(windowX)), static_cast<int>(std::lround(windowY)),
                              &x, &y);
    return FromLogical(x, y);
}

void EventTranslator::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: requests.quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
        case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(event.tfinger); break;
        case SDL_KEYDOWN: OnKey(event.key); break;
        case SDL_MOUSEWHEEL: OnWheel(event.wheel); break;
        case SDL_WINDOWEVENT: OnWindow(event.window); break;
        default: break;
    }
}

void EventTranslator::OnMouseButton(const SDL_MouseButtonEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;  // the finger event already told us
    const std::optional<int> button = ButtonOf(e.button);
    if (!button) return;
    // With a logical size set, SDL has already mapped mouse events to logical pixels.
    const eng::Vec2 p = FromLogical(static_cast<float>(e.x), static_cast<float>(e.y));
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (*button == 0) {
        if (down) {
            tracker.Down(eng::TouchTracker::PRIMARY, p);
        } else {
            tracker.Up(eng::TouchTracker::PRIMARY, p);
        }
        return;
    }
    // held lasts across frames, while pressed and released stay set until Publish. A click that
    // starts and ends between two frames therefore still reports both.
    ButtonState& state = otherButtons[*button];
    state.held = down;
    (down ? state.pressed : state.released) = true;
}

void EventTranslator::OnMouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    tracker.Move(eng::TouchTracker::PRIMARY, FromLogical(static_cast<float>(e.x), static_cast<float>(e.y)));
}

void EventTranslator::OnWheel(const SDL_MouseWheelEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    const float notches = e.preciseY;
    // Events add up until Publish: 0.25 and then 0.5 make 0.75 notches. A flipped direction means
    // SDL reports the opposite sign, so it is turned back here.
    wheel += e.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
}

void EventTranslator::OnFinger(const SDL_TouchFingerEvent& e) {
    // Finger positions come as fractions of the window, untouched by the logical size.
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A fraction of 0.5 in a window 800 wide becomes window pixel 400 before the mapping to the
    // screen.
    const eng::Vec2 p = WindowToScreen(e.x * static_cast<float>(w), e.y * static_cast<float>(h));
    if (e.type == SDL_FINGERDOWN) {
        tracker.Down(FingerId(e.fingerId), p);
        return;
    }
    const auto it = fingers.find(e.fingerId);
    if (it == fingers.end()) return;  // went down before we were looking, or while unfocused
    if (e.type == SDL_FINGERMOTION) {
        tracker.Move(it->second, p);
    } else {
        tracker.Up(it->second, p);
        // Erasing comes after Up because the id is read from this entry; from here on the id is
        // free for another finger.
        fingers.erase(it);
    }
}

int EventTranslator::FingerId(SDL_FingerID sdlFinger) {
    if (auto it = fingers.find(sdlFinger); it != fingers.end()) return it->second;
    // The first finger on the glass is the primary pointer, as the mouse is: it presses buttons
    // (a phone has no mouse). Others, and any finger while the mouse is held, count from one.
    const auto taken = [this](int id) {
        return std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; }) ||
               (id == eng::TouchTracker::PRIMARY && tracker.IsDown(id));
    };
    int id = eng::TouchTracker::PRIMARY;
    while (taken(id)) ++id;
    fingers[sdlFinger] = id;
    return id;
}

void EventTranslator::OnKey(const SDL_KeyboardEvent& e) {
    // A held key counts as one press, so holding F11 does not keep asking for the fullscreen
    // switch.
    if (e.repeat) return;
    const std::optional<eng::Key> key = KeyOf(e.keysym.sym);
    if (!key) return;
    keys.push_back(*key);
    if (*key == eng::Key::F11) requests.toggleFullscreen = true;
    if (*key == eng::Key::F12) requests.screenshot = true;
}

void EventTranslator::OnWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: LoseFocus(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: focused = true; break;
        default: break;
    }
}

// Minimising can bring both events that lead here. A second run finds no fingers or held buttons
// left, and it keeps the releases already waiting for Publish.
void EventTranslator::LoseFocus() {
    focused = false;
    // A finger held when the window went away will never be seen lifting.
    tracker.CancelAll();
    // With the ids forgotten, OnFinger ignores later motion or lifting of these fingers until they
    // go down again.
    fingers.clear();
    for (ButtonState& b : otherButtons) {
        // The next Publish reports this release, so the game does not see the button as held for
        // ever.
        if (b.held) b.released = true;
        b.held = false;
    }
}

// The input's frame must begin before anything is written to it. held survives the call, but
// presses, releases, keys and wheel movement are cleared so that they reach one frame only.
void EventTranslator::Publish(eng::Input& input) {
    input.BeginFrame();
    tracker.Publish(input);
    for (int b = 1; b < eng::Input::MOUSE_BUTTONS; ++b) {
        ButtonState& state = otherButtons[b];
        input.SetMouseButton(b, state.held, state.pressed, state.released);
        state.pressed = false;
        state.released = false;
    }
    for (eng::Key key : keys) input.PressKey(key);
    keys.clear();
    input.AddMouseWheel(wheel);
    wheel = 0;
}

}  // namespace sdl
