#include "platform/sdl/SdlWindowPlatform.h"

#include <algorithm>
#include <chrono>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/sdl/PlatformError.h"
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace sdl {

namespace {

// Opening the window keeps this thread and the display server busy: decoding leaves them a core.
constexpr unsigned SPARE_CORES = 1;

std::string WithValue(std::string text, const std::string& value) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

PlatformError NoWindow(const std::string& why) {
    return PlatformError("cannot open a window (no display?): " + why + "; run with --headless");
}

#ifdef __EMSCRIPTEN__
// In a page the window is the viewport, in CSS pixels (SDL sizes the canvas by the pixel ratio).
SDL_Point Viewport() {
    return {EM_ASM_INT({ return window.innerWidth; }), EM_ASM_INT({ return window.innerHeight; })};
}

// A resized browser or a turned phone: the canvas follows, and the game letterboxes anew.
void FollowViewport(SDL_Window* window) {
    const SDL_Point view = Viewport();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (view.x > 0 && view.y > 0 && (view.x != w || view.y != h)) SDL_SetWindowSize(window, view.x, view.y);
}
#endif

// 540 x 960 fits a 1080p desktop; a smaller desktop gets the same shape at nine tenths of its height.
SDL_Point DefaultSize() {
#ifdef __EMSCRIPTEN__
    return Viewport();
#endif
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        const int fit = usable.h * 9 / 10;
        if (fit < SdlWindowPlatform::DEFAULT_HEIGHT) return {fit * 9 / 16, fit};
    }
    return {SdlWindowPlatform::DEFAULT_WIDTH, SdlWindowPlatform::DEFAULT_HEIGHT};
}

// With no display SDL falls back to drivers that show nothing; the player would wait for a window
// that never comes. Tests ask for them by name, and that is allowed.
void RequireVisibleDriver() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisible = driver == "offscreen" || driver == "dummy";
    if (invisible && !(asked && std::string(asked).find(driver) != std::string::npos)) {
        throw NoWindow("no display found, SDL could only offer its '" + driver + "' video driver");
    }
}

}  // namespace

SdlWindowPlatform::SdlWindowPlatform(const Options& wanted)
    : options(wanted),
      events(std::make_unique<EventTranslator>(nullptr, nullptr)),
      audio(wanted.openAtFirstFrame ? MixerAudio::Start::AtOpen : MixerAudio::Start::Now) {
    if (!options.openAtFirstFrame) OpenDisplay();
}

void SdlWindowPlatform::OpenDisplay() {
    const auto start = std::chrono::steady_clock::now();
    if (!video.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS).Ok()) throw NoWindow(video->Error());
    RequireVisibleDriver();
    OpenWindow();
    OpenRenderer();
    scene = std::make_unique<SceneRenderer>(renderer.get(), fonts, options.textureBudgetBytes);
    notice = std::make_unique<WindowNotice>(renderer.get(), fonts);
    events->Attach(window.get(), renderer.get());
    WatchPageVisibility();
    windowOpenMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Connecting to the display takes most of a bare window's first frame; the world needs none of
// it to know what its first frame shows, so those pictures decode meanwhile.
void SdlWindowPlatform::OpenWhileDecoding(eng::World& world) {
    std::vector<std::filesystem::path> files;
    for (const eng::Sprite* sprite : SceneRenderer::PicturesToShow(world)) {
        if (!sprite->file.empty() && std::find(files.begin(), files.end(), sprite->file) == files.end())
            files.push_back(sprite->file);
    }
    picturesAhead = files.size();
    auto batch = std::make_unique<PictureBatch>(std::move(files), SPARE_CORES);
    OpenDisplay();
    scene->Sprites().DecodeAhead(std::move(batch));
}

#ifdef __EMSCRIPTEN__
void SdlWindowPlatform::WatchPageVisibility() {
    const auto changed = [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
        static_cast<SdlWindowPlatform*>(self)->OnPageHidden(e->hidden != 0);
        return EM_FALSE;
    };
    emscripten_set_visibilitychange_callback(this, EM_FALSE, changed);
    pageWatch.reset(this, [](void*) { emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr); });
}

// The event goes the window's focus path; the sound holds at once, since a hidden page runs no
// frames that would hold it.
void SdlWindowPlatform::OnPageHidden(bool hidden) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window.get());
    event.window.event = hidden ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    if (hidden) audio.SetPaused(true);
}

// The phone's back button: the page's history steps back (index.html), which the game takes as
// the key Android's back sends, so it closes popups as Escape does.
extern "C" EMSCRIPTEN_KEEPALIVE void icerub_back() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_AC_BACK;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&event);
    }
}
#else
void SdlWindowPlatform::WatchPageVisibility() {}
void SdlWindowPlatform::OnPageHidden(bool) {}
#endif

SDL_Point SdlWindowPlatform::FitToDesktop(SDL_Point wanted, SDL_Point usable) {
    if (usable.x <= 0 || usable.y <= 0 || (wanted.x <= usable.x && wanted.y <= usable.y)) return wanted;
    const double scale = std::min(static_cast<double>(usable.x) / wanted.x, static_cast<double>(usable.y) / wanted.y);
    return {std::max(MIN_WIDTH, static_cast<int>(wanted.x * scale)),
            std::max(MIN_HEIGHT, static_cast<int>(wanted.y * scale))};
}

void SdlWindowPlatform::OpenWindow() {
    SDL_Point size{options.width, options.height};
    if (size.x <= 0 || size.y <= 0) size = DefaultSize();
    SDL_Rect usable{};
    if (options.fitToDesktop && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = FitToDesktop(size, {usable.w, usable.h});
    window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) throw NoWindow(SDL_GetError());
#ifndef __EMSCRIPTEN__  // a page's viewport may well be smaller: the game letterboxes into it
    SDL_SetWindowMinimumSize(window.get(), MIN_WIDTH, MIN_HEIGHT);
#endif
    SetIcon();
}

// A window without its icon still plays: the problem is logged, not thrown.
void SdlWindowPlatform::SetIcon() {
    if (options.iconFile.empty()) return;
    SurfacePtr icon(IMG_Load(options.iconFile.c_str()));
    if (!icon) {
        eng::Log::Error("cannot read the window icon " + options.iconFile + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window.get(), icon.get());
}

void SdlWindowPlatform::OpenRenderer() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer = RendererChoice::Open(window.get(), options.renderer, options.paced);
    if (!renderer) throw NoWindow(SDL_GetError());
    SDL_RenderSetLogicalSize(renderer.get(), static_cast<int>(eng::Input::SCREEN_WIDTH),
                             static_cast<int>(eng::Input::SCREEN_HEIGHT));
}

std::string SdlWindowPlatform::RendererName() const { return RendererChoice::Name(renderer.get()); }

bool SdlWindowPlatform::BeginFrame(eng::Input& input) {
#ifdef __EMSCRIPTEN__
    if (window) FollowViewport(window.get());
#endif
    SDL_Event event;
    while (window && SDL_PollEvent(&event)) events->Handle(event);
    const EventTranslator::Requests requests = events->TakeRequests();
    if (requests.toggleFullscreen) ToggleFullscreen();
    screenshotWanted = screenshotWanted || requests.screenshot;
    audio.SetPaused(Paused());
    events->Publish(input);
    if (requests.quit) audio.CloseForExit();  // silent at once, and no wait for the audio threads
    return !requests.quit;
}

float SdlWindowPlatform::FrameDelta() {
    lastDelta = pacer.Tick();  // measured even while paused, so the first frame back is short
    return Paused() ? 0.0f : lastDelta;
}

void SdlWindowPlatform::EndFrame(eng::World& world) {
    if (!window) OpenWhileDecoding(world);
    if (world.GetInput().TakeVibrateRequests() > 0) shake.Start();
    shake.Advance(Paused() ? 0.0f : lastDelta);
    audio.SetArrivals(world.GetResources().Arrivals());
    audio.StartArrived();
    scene->Draw(world, shake.Offset());
    if (std::exchange(screenshotWanted, false)) SaveScreenshot();
    notice->Draw(Paused(), Words("txWindowPaused", "Paused"), lastDelta);
    SDL_RenderPresent(renderer.get());
    if (!firstPresentAt) firstPresentAt = std::chrono::steady_clock::now();
    audio.Open();  // once: the first frame shows before any wait for a sound device
    if (!options.paced) return;
    const int rate = world.Time().targetFrameRate > 0 ? world.Time().targetFrameRate : DEFAULT_FRAME_RATE;
    pacer.Wait(Paused() ? PAUSED_FRAME_RATE : rate);
}

void SdlWindowPlatform::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        eng::Log::Error(std::string("cannot change to fullscreen: ") + SDL_GetError());
    }
}

// The player's pictures folder first; one that refuses the file hands it to the fallback folder.
void SdlWindowPlatform::SaveScreenshot() {
    SurfacePtr picture = Screenshot::Capture(renderer.get());
    if (!picture) return;
    std::vector<std::filesystem::path> folders{options.screenshotDir};
    if (!options.screenshotFallbackDir.empty() && options.screenshotFallbackDir != options.screenshotDir)
        folders.push_back(options.screenshotFallbackDir);
    for (const std::filesystem::path& folder : folders) {
        std::error_code ignored;  // a folder that cannot be made shows up as a failed save below
        std::filesystem::create_directories(folder, ignored);
        const std::filesystem::path file = Screenshot::NextFile(folder);
        if (Screenshot::Save(*picture, file)) {
            eng::Log::Info("screenshot saved to " + file.string());
            notice->Toast(WithValue(Words("txScreenshotSaved", "Screenshot saved to {0}"), file.string()));
            return;
        }
    }
    notice->Toast(
        WithValue(Words("txScreenshotFailed", "The screenshot could not be saved: {0}"), folders.back().string()));
}

std::string SdlWindowPlatform::Words(const char* key, const char* english) const {
    std::string said = options.words ? options.words(key) : std::string();
    return said.empty() ? english : said;
}

}  // namespace sdl
