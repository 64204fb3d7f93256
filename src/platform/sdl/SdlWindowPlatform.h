#pragma once
// The game in a desktop window: a portrait 1080 x 1920 screen letterboxed into a resizable,
// high-DPI aware window, mouse and touch input, sound through SDL_mixer, frames paced at the
// world's frame rate. Losing focus pauses the game (frames cover no time, every sound holds, a
// "paused" mark shows) until it returns. F11 toggles fullscreen, F12 saves a screenshot and says
// where, closing the window quits.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Platform.h"
#include "platform/sdl/EventTranslator.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/ViewShake.h"
#include "platform/sdl/WindowNotice.h"

namespace sdl {

class SdlWindowPlatform final : public eng::Platform {
public:
    struct Options {
        int width = 0;  // 0: a size that fits the desktop
        int height = 0;
        RendererChoice::Mode renderer = RendererChoice::Mode::Auto;
        std::size_t textureBudgetBytes = SpriteCache::DEFAULT_BUDGET_BYTES;
        bool paced = true;         // false runs frames back to back
        bool fitToDesktop = true;  // false keeps the exact size (tests, benchmarks)
        std::filesystem::path screenshotDir = ".";
        std::filesystem::path screenshotFallbackDir;  // where a shot goes when screenshotDir refuses it
        // The window's few words in the player's language ("txWindowPaused", "txScreenshotSaved",
        // "txScreenshotFailed"); empty answers leave the English ones.
        std::function<std::string(const char* key)> words;
        std::string title = "Ice Rub";
        std::string iconFile;  // a PNG for the title bar and task switcher; none when empty or unreadable
        // The game's start: the window opens at the end of the first frame, while that frame's
        // pictures decode on other threads, and the sound device opens once the frame shows.
        // Otherwise (tests) the window is open when the constructor returns.
        bool openAtFirstFrame = false;
    };
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr int PAUSED_FRAME_RATE = 10;  // enough to repaint a window nobody plays in
    // Below this the labels of the 1080 x 1920 screen stop being readable.
    static constexpr int MIN_WIDTH = 270;
    static constexpr int MIN_HEIGHT = 480;

    // A size that does not fit the usable desktop shrinks to it, keeping its shape, but never
    // below the minimum; a size that fits is kept.
    static SDL_Point FitToDesktop(SDL_Point wanted, SDL_Point usable);

    // Throws PlatformError when there is no display or no font; with openAtFirstFrame, a missing
    // display is found by the first EndFrame, which throws it.
    explicit SdlWindowPlatform(const Options& options);

    bool BeginFrame(eng::Input& input) override;
    float FrameDelta() override;
    void EndFrame(eng::World& world) override;
    MixerAudio& Audio() override { return audio; }
    const SceneRenderer& Scene() const { return *scene; }  // once the window is open
    eng::TouchTracker& Pointer() { return events->Pointer(); }
    const WindowNotice& Notice() const { return *notice; }  // once the window is open

    bool Paused() const { return !events->Focused(); }
    SDL_Window* Window() const { return window.get(); }
    SDL_Renderer* Renderer() const { return renderer.get(); }
    std::string RendererName() const;
    double WindowOpenMs() const { return windowOpenMs; }  // connecting to the display, the window, the renderer
    // When the first frame was shown; empty before.
    std::optional<std::chrono::steady_clock::time_point> FirstPresentAt() const { return firstPresentAt; }
    std::size_t PicturesDecodedAhead() const { return picturesAhead; }  // while the window opened

private:
    static constexpr int DEFAULT_FRAME_RATE = 60;  // when the world asks for none

    void OpenDisplay();
    void OpenWhileDecoding(eng::World& world);
    void OpenWindow();
    void SetIcon();
    void OpenRenderer();
    void ToggleFullscreen();
    // Called between drawing and presenting, while the back buffer holds the frame.
    void SaveScreenshot();
    std::string Words(const char* key, const char* english) const;
    // A page whose tab is hidden pauses as a window that loses focus does (a web build's own).
    void WatchPageVisibility();
    void OnPageHidden(bool hidden);

    Options options;
    FontLibrary fonts;  // first: a missing font fails before a window flashes up
    std::optional<SdlSubsystem> video;
    WindowPtr window;
    RendererPtr renderer;
    std::unique_ptr<SceneRenderer> scene;     // its textures go before the renderer
    std::unique_ptr<WindowNotice> notice;     // its textures go before the renderer too
    std::unique_ptr<EventTranslator> events;  // attached to the window and the renderer once they open
    FramePacer pacer;
    ViewShake shake;
    MixerAudio audio;
    float lastDelta = 0.0f;
    bool screenshotWanted = false;
    double windowOpenMs = 0;
    std::size_t picturesAhead = 0;
    std::optional<std::chrono::steady_clock::time_point> firstPresentAt;
    std::shared_ptr<void> pageWatch;  // its deleter stops the page's visibility callbacks
};

}  // namespace sdl
