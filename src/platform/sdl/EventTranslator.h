#pragma once
// Turns SDL's events into the engine's input: the mouse is the primary touch (finger 0), real
// fingers are touches 1 and up, letters and a few named keys are key presses, all in logical
// screen pixels with the origin at the bottom left. Window matters (quit, focus, F11, F12) are
// collected for the platform to act on.
#include <map>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/TouchTracker.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

class EventTranslator {
public:
    struct Requests {
        bool quit = false;
        bool toggleFullscreen = false;
        bool screenshot = false;
    };

    // The renderer's logical size decides where a window point lands on the screen.
    EventTranslator(SDL_Window* window, SDL_Renderer* renderer) : window(window), renderer(renderer) {}
    // For a window that opens after its input was first asked for (it has no events before).
    void Attach(SDL_Window* w, SDL_Renderer* r) {
        window = w;
        renderer = r;
    }

    void Handle(const SDL_Event& event);
    // Writes the input of the next frame: touches, buttons, pointer and the keys since the last call.
    void Publish(eng::Input& input);
    // Where pointer events go; an input recorder listens here.
    eng::TouchTracker& Pointer() { return tracker; }
    Requests TakeRequests() { return std::exchange(requests, {}); }
    // False from the moment the window loses focus or is minimised until it is back.
    bool Focused() const { return focused; }

    // A window point in SDL's terms (window pixels, y down) as a screen point of the engine.
    eng::Vec2 WindowToScreen(float windowX, float windowY) const;

private:
    struct ButtonState {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };

    void OnMouseButton(const SDL_MouseButtonEvent& e);
    void OnMouseMotion(const SDL_MouseMotionEvent& e);
    void OnFinger(const SDL_TouchFingerEvent& e);
    void OnKey(const SDL_KeyboardEvent& e);
    void OnWheel(const SDL_MouseWheelEvent& e);
    void OnWindow(const SDL_WindowEvent& e);
    void LoseFocus();
    int FingerId(SDL_FingerID sdlFinger);  // ids 1 and up, reused once a finger lifts

    SDL_Window* window;
    SDL_Renderer* renderer;
    eng::TouchTracker tracker;
    std::map<SDL_FingerID, int> fingers;
    ButtonState otherButtons[eng::Input::MOUSE_BUTTONS];  // 1 right, 2 middle; 0 comes from the tracker
    std::vector<eng::Key> keys;
    float wheel = 0;  // notches since the last publish
    Requests requests;
    bool focused = true;
};

}  // namespace sdl
