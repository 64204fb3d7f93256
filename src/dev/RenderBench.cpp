/*
 * Times a window's start and its frames, and turns the figures into a text report. Run first
 * starts the game as a separate program if asked, then measures a bare window in a forked child,
 * and only then opens its own window and world, so that nothing of its own is loaded or open
 * during the earlier measurements. Both children answer through a pipe: the forked one sends a raw
 * struct, the spawned one two numbers as text. In the measured loop, synthetic SDL events are
 * pushed before each timed frame, and the collected times become the median and the 95th
 * percentile.
 */
#include "dev/RenderBench.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/sdl/PlatformError.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/SdlWindowPlatform.h"

namespace sdl {

namespace {

using Clock = std::chrono::steady_clock;

// An X server with no client left resets itself (Xvfb does, unless told -noreset), and a window
// opened meanwhile waits for the reset: the game's window must not pay for the bare one's exit.
constexpr auto DISPLAY_SETTLE = std::chrono::milliseconds(500);

// Crosses the pipe as raw bytes, so it must hold no pointers or owning members; that is why the
// message is a fixed array. The initial values are what the parent reports if the child dies
// before writing.
struct BareResult {
    double ms = -1;
    char error[256] = "the measuring process ended without a word";
};

// The pipe's two ends, closed however the measurement ends.
struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() {
        if (pipe(ends) != 0) throw PlatformError("cannot measure a bare window: no pipe to a child process");
    }
    ~Pipe() {
        Close(0);
        Close(1);
    }
    // Marks the end as closed, so the destructor does not close a descriptor twice after an early
    // Close.
    void Close(int end) {
        if (ends[end] >= 0) close(ends[end]);
        ends[end] = -1;
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
};

// Runs in the forked child and never returns, so the child cannot carry on with the parent's code.
// A failure travels back as text, with ms still at -1.
[[noreturn]] void MeasureAndReport(int out, int width, int height) {
    BareResult result;
    try {
        result.ms = RenderBench::BareWindowFirstFrameMs(width, height);
    } catch (const std::exception& e) {
        std::snprintf(result.error, sizeof result.error, "%s", e.what());
    }
    const bool sent = write(out, &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    _exit(sent ? 0 : 1);  // the parent's objects are the parent's to clean up
}

// A plain count that can cross to another process as text. Subtracting two of them is meaningful
// because both sides read the same steady clock.
long long Nanoseconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// Runs the game's start as a program of its own and reads when it reached App and its first
// present, in ms from just before the exec; both negative when it could not say.
std::pair<double, double> TimeStart(const std::vector<std::string>& command) {
    Pipe channel;
    const std::string variable = std::string(RenderBench::START_TIMES_FD) + "=" + std::to_string(channel.ends[1]);
    std::vector<char*> args;
    for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The vector holds bare pointers, so `variable` and `command` must live until the spawn has
    // returned.
    std::vector<char*> environment{const_cast<char*>(variable.c_str())};
    for (char** e = environ; *e; ++e) environment.push_back(*e);
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child inherits only the write end, whose number is in the variable.
    posix_spawn_file_actions_addclose(&actions, channel.ends[0]);
    pid_t child = -1;
    const Clock::time_point start = Clock::now();
    const int failed = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw PlatformError("cannot measure the start: cannot run " + command[0]);
    channel.Close(1);  // so a child that dies unheard ends the read
    char text[64] = {};
    std::size_t got = 0;
    // A pipe may deliver the text in pieces, so this reads until the write end closes or 63 bytes
    // are in. The last byte stays zero and ends the string for sscanf.
    for (ssize_t n; got + 1 < sizeof text && (n = read(channel.ends[0], text + got, sizeof text - 1 - got)) > 0;)
        got += static_cast<std::size_t>(n);
    waitpid(child, nullptr, 0);
    long long app = 0;
    long long present = 0;
    if (std::sscanf(text, "%lld %lld", &app, &present) != 2) return {-1, -1};
    // A time 250,000,000 ns after `start` comes out as 250.0 ms.
    const auto since = [&](long long ns) { return static_cast<double>(ns - Nanoseconds(start)) / 1e6; };
    return {since(app), since(present)};
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One whole frame in the order the platform needs: input, step, draw. False means the platform
// asked to stop, and then nothing was stepped or drawn.
bool RunFrame(SdlWindowPlatform& platform, eng::World& world) {
    if (!platform.BeginFrame(world.GetInput())) return false;
    world.Step(platform.FrameDelta());
    platform.EndFrame(world);
    return true;
}

// Two fingers rubbing to and fro over the middle of the screen, where the block is; levels also
// press the developer key that brings the block to its last hit point, so the next rub clears it.
void Drive(RenderBench::Play play, int frame, bool clearNow) {
    if (play == RenderBench::Play::Idle) return;
    constexpr float FINGERS[2][2] = {{0.35f, 0.5f}, {0.62f, 0.45f}};  // window fractions
    constexpr float SWING = 0.04f;
    // The fingers swing in opposite directions: on even frames they are at x 0.39 and 0.58, on odd
    // ones at 0.31 and 0.66. Only frame 0 sends a touch down; after that they stay down and move.
    for (int f = 0; f < 2; ++f) {
        SDL_Event e{};
        e.type = frame == 0 ? SDL_FINGERDOWN : SDL_FINGERMOTION;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = f + 1;
        e.tfinger.x = FINGERS[f][0] + (frame % 2 == 0 ? SWING : -SWING) * (f == 0 ? 1.0f : -1.0f);
        e.tfinger.y = FINGERS[f][1];
        e.tfinger.dx = SWING;
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }
    if (play == RenderBench::Play::Levels && clearNow) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_d;
        SDL_PushEvent(&key);
    }
}

// VmHWM: the most resident memory the process has had.
double PeakResidentMb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    double kb = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
    }
    std::fclose(status);
    return kb / 1024.0;
}

constexpr double MB = 1024.0 * 1024.0;

struct NamedPlay {
    std::string_view name;
    RenderBench::Play play;
};
constexpr NamedPlay PLAYS[] = {
    {"idle", RenderBench::Play::Idle}, {"rub", RenderBench::Play::Rub}, {"levels", RenderBench::Play::Levels}};

// Nearest rank, with no interpolation: of ten times, p 0.5 gives the 5th smallest and 0.95 gives
// ceil(9.5), the 10th. The vector is taken by value because it is sorted here, and the clamp keeps
// the rank within 1 to the size.
double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

std::optional<RenderBench::Play> RenderBench::PlayFromName(std::string_view name) {
    for (const NamedPlay& p : PLAYS) {
        if (p.name == name) return p.play;
    }
    return std::nullopt;
}

RenderBench::Report RenderBench::Run(eng::WorldOptions worldOptions, const Settings& settings,
                                     const std::function<std::string(eng::World&)>& setup) {
    Report report;
    report.width = settings.width;
    report.height = settings.height;
    // Twice: the first start makes the data folder and its store, as only a player's very first does.
    for (int run = 0; run < 2 && !settings.startCommand.empty(); ++run) {
        // The second pass overwrites the first one's figures.
        std::tie(report.execToAppMs, report.execToPresentMs) = TimeStart(settings.startCommand);
        std::this_thread::sleep_for(DISPLAY_SETTLE);
    }
    report.bareFirstFrameMs = BareWindowInChildMs(settings.width, settings.height);
    std::this_thread::sleep_for(DISPLAY_SETTLE);
    {
        // The clock starts before the platform is built, so the first frame's time includes
        // everything the game must do to show it.
        const Clock::time_point start = Clock::now();
        SdlWindowPlatform::Options window;
        window.width = settings.width;
        window.height = settings.height;
        window.renderer = settings.renderer;
        window.textureBudgetBytes = settings.textureBudgetBytes;
        // Pacing would make each frame last as long as the display's interval and hide the real
        // cost.
        window.paced = false;
        window.fitToDesktop = false;
        window.title = "Ice Rub (bench)";
        window.openAtFirstFrame = true;  // as the game starts
        SdlWindowPlatform platform(window);
        // The window opens only at the first frame, so building the platform is timed apart and
        // WindowOpenMs is added to it below.
        const double fontsMs = MillisecondsSince(start);
        // The world plays through the platform's audio, so the platform is declared first and is
        // destroyed after the world.
        worldOptions.audio = &platform.Audio();
        eng::World world(worldOptions);
        report.worldMs = MillisecondsSince(start) - fontsMs;
        report.scene = setup(world);
        // The first step builds the scene (loads take effect at the end of a frame), then it is drawn.
        const Clock::time_point firstStep = Clock::now();
        platform.BeginFrame(world.GetInput());
        world.Step(platform.FrameDelta());
        report.sceneMs = MillisecondsSince(firstStep);
        platform.EndFrame(world);
        // At the present: the sound device opens after it, and a first frame is what shows.
        report.firstFrameMs =
            std::chrono::duration<double, std::milli>(platform.FirstPresentAt().value_or(Clock::now()) - start).count();
        report.renderer = platform.RendererName();
        report.windowMs = fontsMs + platform.WindowOpenMs();
        report.aheadPictures = platform.PicturesDecodedAhead();
        // Read before the loop, so these two cover the first frame's decoding and not that of
        // later frames.
        report.firstDecodeMs = platform.Scene().Sprites().DecodeMs();
        report.firstDecodes = platform.Scene().Sprites().Decodes();

        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(settings.frames));
        double nextClear = 0;
        for (int i = 0; i < settings.frames && !(settings.finished && settings.finished(world)); ++i) {
            // Counted in world time, not wall time, so a fast machine clears levels at the same
            // pace in the game. With nextClear at 0 the first frame already qualifies.
            const bool clearNow = world.Time().time >= nextClear;
            if (clearNow) nextClear = world.Time().time + SECONDS_PER_LEVEL;
            Drive(settings.play, i, clearNow);
            // Taken after Drive, so pushing the events is not part of the frame's time. A frame
            // that the platform refuses is not counted either.
            const Clock::time_point frameStart = Clock::now();
            if (!RunFrame(platform, world)) break;
            times.push_back(MillisecondsSince(frameStart));
        }
        report.frames = static_cast<int>(times.size());
        // These callbacks and the sprite figures need the live world and platform, so they are
        // read before the block ends.
        if (settings.describe) report.end = settings.describe(world);
        if (settings.problem) report.problem = settings.problem(world);
        report.textureMb = static_cast<double>(platform.Scene().Sprites().Bytes()) / MB;
        report.peakTextureMb = static_cast<double>(platform.Scene().Sprites().PeakBytes()) / MB;
        report.trims = platform.Scene().Sprites().Trims();
        report.trimMs = platform.Scene().Sprites().TrimMs();
        report.peakRssMb = PeakResidentMb();
        report.medianMs = Percentile(times, 0.5);
        report.p95Ms = Percentile(times, 0.95);
    }
    return report;
}

// Must run before this process opens SDL itself, as Run does, because a forked child would inherit
// whatever state SDL already had.
double RenderBench::BareWindowInChildMs(int width, int height) {
    Pipe channel;
    const pid_t child = fork();
    if (child < 0) throw PlatformError("cannot measure a bare window: no child process");
    if (child == 0) MeasureAndReport(channel.ends[1], width, height);
    channel.Close(1);  // so a child that dies unheard ends the read
    BareResult result;
    // One read is enough: the struct is 264 bytes, below the size up to which a pipe write is
    // atomic. A child that died gives end of file, and the default message is thrown.
    const bool heard = read(channel.ends[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    waitpid(child, nullptr, 0);
    if (!heard || result.ms < 0) throw PlatformError(std::string("cannot measure a bare window: ") + result.error);
    return result.ms;
}

// Writes the two numbers in the form TimeStart scans. Two 64-bit values take at most 42 characters
// with the space and newline, so the buffer cannot overflow.
void RenderBench::WriteStartTimes(int fd, Clock::time_point app, Clock::time_point present) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%lld %lld\n", Nanoseconds(app), Nanoseconds(present));
    if (write(fd, text, static_cast<std::size_t>(length)) != length)
        std::fputs("icerub: cannot report the start times\n", stderr);
}

double RenderBench::BareWindowFirstFrameMs(int width, int height) {
    const Clock::time_point start = Clock::now();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game's software window asks
    // The order of these declarations matters: the renderer is destroyed before its window, and
    // the window before the video subsystem.
    SdlSubsystem video(SDL_INIT_VIDEO);
    if (!video.Ok()) throw PlatformError("cannot open a window (no display?): " + video.Error());
    WindowPtr window(SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0));
    // A failed window leaves the renderer null too, so the one check below covers both, and
    // SDL_GetError tells which call failed.
    RendererPtr renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
    if (!renderer) throw PlatformError(std::string("cannot open a bare window: ") + SDL_GetError());
    SDL_SetRenderDrawColor(renderer.get(), 20, 30, 50, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderPresent(renderer.get());
    // Read before the destructors run, so closing the window is not counted.
    return MillisecondsSince(start);
}

namespace {

// Empty when no start was measured, so Describe can append it in any case.
std::string StartLine(const RenderBench::Report& r) {
    if (r.execToPresentMs < 0) return {};
    char text[256];
    std::snprintf(text, sizeof text,
                  "  game start   exec to first present %.1f ms (to the game's code %.1f ms, the libraries "
                  "loaded)\n",
                  r.execToPresentMs, r.execToAppMs);
    return text;
}

}  // namespace

// The first draw has no clock of its own: it is what remains of the first frame. With 400 ms in
// all, 150 for the window, 80 for the world and 60 for the scene, it shows 110. The ratio and the
// time per trim print 0 when their divisor is zero.
std::string RenderBench::Describe(const Report& r) {
    char text[1280];
    std::snprintf(text, sizeof text,
                  "icerub bench: scene \"%s\", %s renderer, %dx%d window\n"
                  "  first frame  %.1f ms (a bare SDL window: %.1f ms, ratio %.2f; window %.1f, world %.1f, scene and "
                  "first step %.1f, first draw %.1f)\n"
                  "               %zu pictures decoded while the window opened; the first draw waited %.1f ms "
                  "for %llu pictures and their textures\n"
                  "  frame time   median %.2f ms, 95th percentile %.2f ms over %d frames\n"
                  "  memory       peak RSS %.1f MB; pictures %.1f MB held at the end, %.1f MB at most;\n"
                  "               freed pixels given back on %llu frames, %.2f ms each\n%s%s%s%s",
                  r.scene.c_str(), r.renderer.c_str(), r.width, r.height, r.firstFrameMs, r.bareFirstFrameMs,
                  r.bareFirstFrameMs > 0 ? r.firstFrameMs / r.bareFirstFrameMs : 0.0, r.windowMs, r.worldMs, r.sceneMs,
                  r.firstFrameMs - r.windowMs - r.worldMs - r.sceneMs, r.aheadPictures, r.firstDecodeMs,
                  static_cast<unsigned long long>(r.firstDecodes), r.medianMs, r.p95Ms, r.frames, r.peakRssMb,
                  r.textureMb, r.peakTextureMb, static_cast<unsigned long long>(r.trims),
                  r.trims > 0 ? r.trimMs / static_cast<double>(r.trims) : 0.0, r.end.empty() ? "" : "  end          ",
                  r.end.c_str(), r.end.empty() ? "" : "\n", StartLine(r).c_str());
    return text;
}

}  // namespace sdl
