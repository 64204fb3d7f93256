#include "app/App.h"

#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "app/BrowserLoop.h"
#include "app/DataFolder.h"
#include "app/FolderLock.h"
#include "app/PicturesFolder.h"
#include "content/Content.h"
#include "data/AssetManager.h"
#include "data/ClientData.h"
#include "data/LocalizationManager.h"
#include "data/SavedProgress.h"
#include "dev/Autoplay.h"
#include "dev/InputRecorder.h"
#include "dev/ScriptFormat.h"
#include "dev/ScriptRunner.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/FetchClient.h"
#else
#include "platform/net/UrlFetcher.h"
#endif
#include "ads/AdsManager.h"
#include "leaderboard/GameServiceManager.h"
#include "platform/web/PackArrivals.h"
#include "rules/ScConst.h"
#if ICERUB_HAS_SDL
#include "dev/RenderBench.h"
#include "dev/SyntheticScene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/PlatformError.h"
#include "platform/sdl/ProblemBox.h"
#include "platform/sdl/SdlWindowPlatform.h"
#endif

namespace {

// When the game's own code began, for the bench that started this run.
std::chrono::steady_clock::time_point appEnteredAt;

// Both the asset check in Run and the world's options come through here, so the folder checked is
// the folder used.
std::filesystem::path AssetDirFor(const Options& options, const char* argv0) {
    return options.assetsDir.empty() ? DataFolder::AssetsNextTo(argv0) : std::filesystem::path(options.assetsDir);
}

eng::WorldOptions WorldOptionsFor(const Options& options, const char* argv0, eng::AudioBackend* audio) {
    eng::WorldOptions w;
    w.assetDir = AssetDirFor(options, argv0);
    w.prefsFile = DataFolder::Resolve(options.dataDir) / FolderLock::STORE_FILE;
    w.seed = options.seed.value_or(static_cast<std::uint64_t>(std::random_device{}()));
    w.audio = audio;
#ifdef __EMSCRIPTEN__
    static web::FetchClient urls;
#else
    // Its end waits for the exchanges still under way.
    static net::UrlFetcher urls(net::UrlFetcher::ModuleNear(DataFolder::ExecutableFolder(argv0)));
#endif
    w.web = &urls;
    return w;
}

// Settings the game reads from outside the world: the language and the tutorial-flag folder.
void ApplyEnvironment(const Options& options) {
    // These are statics, not parts of a world, so Run sets them before it builds one.
    LocalizationManager::systemLanguage =
        options.language.empty() ? LocalizationManager::LanguageFromEnvironment() : options.language;
    ClientData::SetDataFolder(DataFolder::Resolve(options.dataDir));
    AdsManager::network = AdsManager::NetworkNamed(options.ads);
    GameServiceManager::dataFolder = DataFolder::Resolve(options.dataDir);
    GameServiceManager::target = options.leaderboard;
}

// The scene a run starts in; false (said on stderr) when the asked-for one does not exist.
bool StartContent(eng::World& world, const Options& options) {
    // Content is registered before the world is asked whether it has the scene.
    content::RegisterAll(world);
    const std::string scene = options.scene.empty() ? content::StartScene() : options.scene;
    if (!world.GetScenes().Has(scene)) {
        std::fprintf(stderr, "icerub: there is no scene \"%s\" (try Title, MenuScreen or Play)\n", scene.c_str());
        return false;
    }
    // This only requests the scene; the load takes effect at the end of the first frame.
    world.LoadScene(scene);
    return true;
}

// Returns 1 so that a caller can report and leave in one statement. A missing scene or an
// unreadable script gives 2 instead.
int Fail(const char* message) {
    std::fprintf(stderr, "icerub: %s\n", message);
    return 1;
}

// Runs `play` on the platform, or on an input recorder over it when --record asks for one.
template <typename Play>
int MaybeRecording(const Options& options, eng::Platform& platform, eng::TouchTracker& pointer, eng::World& world,
                   Play play) {
    if (options.record.empty()) return play(platform);
    if (std::string why; !eng::AtomicFile::MayReplace(options.record, why))
        return Fail(("cannot write " + why).c_str());
    std::ofstream file(options.record, std::ios::trunc);
    if (!file) return Fail(("cannot write the recording " + options.record).c_str());
    InputRecorder recorder(platform, pointer, file, world.Rng().SeedValue());
    const int status = play(static_cast<eng::Platform&>(recorder));
    if (!recorder.Finish()) return Fail(("the recording " + options.record + " could not be written whole").c_str());
    return status;
}

#if ICERUB_HAS_SDL

// Draws the world as it stands into a PNG; false (logged) when it could not.
bool DrawPng(eng::World& world, const std::filesystem::path& file) {
    try {
        sdl::OffscreenCanvas canvas;
        canvas.Draw(world);
        if (canvas.SavePng(file.string())) return true;  // a failure has logged its reason
    } catch (const sdl::PlatformError& e) {
        eng::Log::Error(e.what());
    }
    return false;
}

// The last frame of a headless run as a PNG.
int SaveScreenshot(eng::World& world, const std::string& file) {
    if (std::string why; !eng::AtomicFile::MayReplace(file, why)) return Fail(("cannot write " + why).c_str());
    if (!DrawPng(world, file)) return Fail(("cannot write the screenshot " + file).c_str());
    std::printf("icerub headless: screenshot saved to %s\n", file.c_str());
    return 0;
}

ScriptRunner::Screenshot ScriptScreenshots() { return DrawPng; }

// Megabytes to bytes: 64 becomes 67108864. The cast comes before the shift so that 4096, which
// gives 4294967296, is not computed in a 32-bit int.
std::size_t TextureBudgetBytes(const Options& options) {
    if (!options.textureBudgetMb) return sdl::SpriteCache::DEFAULT_BUDGET_BYTES;
    return static_cast<std::size_t>(*options.textureBudgetMb) << 20;
}

// The window's own words come from the game's table once it has loaded.
std::string WindowWords(const char* key) {
    const LocalizationManager* table = LocalizationManager::instance;
    if (!table || !table->GetIsReady()) return {};
    std::string words = table->GetLocalizedValue(key);
    return words == LocalizationManager::MISSING_TEXT ? std::string() : words;
}

// Said on stderr, and in a box too when the game was meant to open a window.
int FailAtStart(const Options& options, const std::string& message) {
    const int status = Fail(message.c_str());
    if (!options.headless) sdl::ProblemBox::Show("Ice Rub", message);
    return status;
}

// A run the bench started tells it when the game's code began and its first frame showed.
void ReportStartTimes(const sdl::SdlWindowPlatform& platform) {
    const char* fd = std::getenv(sdl::RenderBench::START_TIMES_FD);
    if (!fd || !platform.FirstPresentAt()) return;
    sdl::RenderBench::WriteStartTimes(std::atoi(fd), appEnteredAt, *platform.FirstPresentAt());
}

// The game started as a player starts it, for one frame, on a data folder of its own.
std::vector<std::string> StartCommand(const Options& options, const char* argv0, const std::string& dataDir) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::string> command{ec ? std::string(argv0) : self.string(), "--frames", "1", "--data-dir", dataDir};
    const auto pass = [&command](const char* option, const std::string& value) {
        if (value.empty()) return;
        command.push_back(option);
        command.push_back(value);
    };
    pass("--window", options.windowWidth > 0
                         ? std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight)
                         : std::to_string(sdl::RenderBench::WIDTH) + "x" + std::to_string(sdl::RenderBench::HEIGHT));
    pass("--renderer", options.renderer);
    pass("--assets", options.assetsDir);
    pass("--scene", options.scene);
    if (options.textureBudgetMb) pass("--texture-budget", std::to_string(*options.textureBudgetMb));
    return command;
}

#ifdef __EMSCRIPTEN__
std::optional<std::ifstream> OpenScript(const std::string& path);
Options WithScriptSeed(Options options);

// A page asked for a script (?script=): the headless platform plays it, the page's canvas shows it.
int StartPageScript(const Options& given, const char* argv0, std::unique_ptr<sdl::SdlWindowPlatform> window) {
    const Options options = WithScriptSeed(given);
    std::optional<std::ifstream> file = OpenScript(options.script);
    if (!file) {
        BrowserLoop::FailScript("cannot read the script " + options.script);
        return 2;
    }
    auto scripted = std::make_unique<headless::HeadlessPlatform>();
    auto world = std::make_unique<eng::World>(WorldOptionsFor(options, argv0, &scripted->Audio()));
    if (!StartContent(*world, options)) {
        BrowserLoop::FailScript("there is no scene " + options.scene);
        return 2;
    }
    BrowserLoop::StartScript(std::move(window), std::move(scripted), std::move(world), std::move(*file),
                             ScriptScreenshots());
    return 0;
}
#endif

int RunWindow(const Options& options, const char* argv0) {
    sdl::SdlWindowPlatform::Options window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.renderer = sdl::RendererChoice::FromName(options.renderer).value_or(sdl::RendererChoice::Mode::Auto);
    window.textureBudgetBytes = TextureBudgetBytes(options);
    window.screenshotFallbackDir = DataFolder::Resolve(options.dataDir);
    window.screenshotDir = PicturesFolder::Choose(window.screenshotFallbackDir);
    window.words = WindowWords;
    window.iconFile = (AssetDirFor(options, argv0) / "Icon" / "IceRub.png").string();
    window.openAtFirstFrame = true;
#ifdef __EMSCRIPTEN__
    // The page's viewport is the window (the default size there); the browser paces the frames.
    window.fitToDesktop = false;
    window.paced = false;
#endif
    std::unique_ptr<sdl::SdlWindowPlatform> platform;
    try {
        platform = std::make_unique<sdl::SdlWindowPlatform>(window);
#ifdef __EMSCRIPTEN__
        if (!options.script.empty()) return StartPageScript(options, argv0, std::move(platform));
        auto world = std::make_unique<eng::World>(WorldOptionsFor(options, argv0, &platform->Audio()));
        static const web::PackArrivals packs;  // outlives the world, which the page never ends
        world->GetResources().SetArrivals(&packs);
        if (!StartContent(*world, options)) return 2;
        const int band = std::clamp(SavedProgress(world->GetPrefs()).LoadLevel() / ScConst::LEVELS_PER_BAND, 0,
                                    ScConst::BAND_COUNT - 1);
        BrowserLoop::Start(std::move(platform), std::move(world), band);
        return 0;
#else
        eng::World world(WorldOptionsFor(options, argv0, &platform->Audio()));
        if (!StartContent(world, options)) return 2;
        return MaybeRecording(options, *platform, platform->Pointer(), world, [&](eng::Platform& through) {
            eng::MainLoop::RunFrames(through, world, options.frames.value_or(-1));
            ReportStartTimes(*platform);
            return 0;
        });
#endif
    } catch (const sdl::PlatformError& e) {
        return Fail(e.what());  // the first frame opens the window: no display shows up there
    }
}

// The bench's own data folder, made fresh and removed at its end: every tutorial in it is already
// seen, so no hint stands over the ice the bench rubs, and the player's folder is left alone.
class BenchFolder {
public:
    BenchFolder() {
        std::error_code ec;
        std::string name = (std::filesystem::temp_directory_path(ec) / "icerub-bench-XXXXXX").string();
        if (!ec && mkdtemp(name.data()) && ClientData::WriteAllSeen(name)) path = name;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path path;  // empty when it could not be made
};

// The level the bench reached and the hit points left of its block.
std::string DescribeRubbing() {
    const GameManager* game = GameManager::gGameManager;
    if (!game) return {};
    const int full = AssetManager::gAssetManager ? AssetManager::gAssetManager->GetHp(game->GetLevel()) : 0;
    return "level " + std::to_string(game->GetLevel()) + ", " + std::to_string(game->GetResHp()) + " of " +
           std::to_string(full) + " hit points left";
}

// Figures of a rubbing bench that never melted the ice measure a screen nobody plays; a levels
// bench must also have reached the last level for its memory to be the whole game's.
std::string RubbingProblem(bool toTheEnd) {
    const GameManager* game = GameManager::gGameManager;
    if (!game) return "there is no block to rub in this scene";
    const int full = AssetManager::gAssetManager ? AssetManager::gAssetManager->GetHp(0) : 0;
    if (game->GetLevel() == 0 && game->GetResHp() >= full) return "the rubbing dealt no damage to the ice";
    if (toTheEnd && game->GetLevel() < ScConst::MAX_LEVEL - 1) {
        return "the bench stopped at level " + std::to_string(game->GetLevel()) + ", short of the last";
    }
    return {};
}

int RunBench(const Options& options, const char* argv0) {
    const BenchFolder folder;
    if (folder.path.empty()) return Fail("cannot make the bench's own data folder");
    ClientData::SetDataFolder(folder.path);
    GameServiceManager::dataFolder = folder.path;
    eng::WorldOptions world = WorldOptionsFor(options, argv0, nullptr);
    world.prefsFile.clear();  // progress in memory: every run starts from the first level
    const auto setup = [&options](eng::World& w) -> std::string {
        content::RegisterAll(w);
        // The play scene by default: the start-up and the title are not what the player looks at.
        const std::string scene = options.scene.empty() ? content::PlaySceneName() : options.scene;
        if (w.GetScenes().Has(scene)) {
            w.LoadScene(scene);
            return scene;
        }
        sdl::SyntheticScene::Build(w);
        return "synthetic";
    };
    sdl::RenderBench::Settings settings;
    if (options.windowWidth > 0) {
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
    }
    settings.renderer = sdl::RendererChoice::FromName(options.renderer).value_or(sdl::RendererChoice::Mode::Auto);
    settings.textureBudgetBytes = TextureBudgetBytes(options);
    settings.play = sdl::RenderBench::PlayFromName(options.benchPlay).value_or(sdl::RenderBench::Play::Idle);
    if (settings.play == sdl::RenderBench::Play::Levels) {
        settings.frames = sdl::RenderBench::MAX_LEVEL_FRAMES;
        settings.finished = [](eng::World&) {
            return GameManager::gGameManager && GameManager::gGameManager->GetLevel() >= ScConst::MAX_LEVEL - 1;
        };
    }
    // Its own folder, so the start measured is a first start and no player's progress is touched.
    const std::filesystem::path startFolder =
        std::filesystem::temp_directory_path() / ("icerub-bench-start-" + std::to_string(getpid()));
    settings.startCommand = StartCommand(options, argv0, startFolder.string());
    settings.describe = [](eng::World&) { return DescribeRubbing(); };
    if (settings.play != sdl::RenderBench::Play::Idle) {
        const bool toTheEnd = settings.play == sdl::RenderBench::Play::Levels;
        settings.problem = [toTheEnd](eng::World&) { return RubbingProblem(toTheEnd); };
    }
    int status = 0;
    try {
        const sdl::RenderBench::Report report = sdl::RenderBench::Run(world, settings, setup);
        std::fputs(sdl::RenderBench::Describe(report).c_str(), stdout);
        if (!report.problem.empty()) status = Fail(("the figures above do not count: " + report.problem).c_str());
    } catch (const sdl::PlatformError& e) {
        status = Fail(e.what());
    }
    std::error_code ignored;
    std::filesystem::remove_all(startFolder, ignored);
    return status;
}

#else

int SaveScreenshot(eng::World&, const std::string&) { return Fail("this build has no renderer for --screenshot"); }
int FailAtStart(const Options&, const std::string& message) { return Fail(message.c_str()); }
ScriptRunner::Screenshot ScriptScreenshots() { return {}; }
int RunWindow(const Options&, const char*) { return Fail("no window backend in this build; run with --headless"); }
int RunBench(const Options&, const char*) { return Fail("no window backend in this build to measure"); }

#endif

// The script file, opened; empty with a message printed when it cannot be played.
std::optional<std::ifstream> OpenScript(const std::string& path) {
    // The error-code form does not throw for a path that does not exist: it gives false, and the
    // failed open below reports the problem.
    std::error_code ec;
    // A folder opens as an empty stream here, which would run nothing and claim success.
    if (std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "icerub: script %s is a folder; pass a script file\n", path.c_str());
        return std::nullopt;
    }
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "icerub: cannot read script %s\n", path.c_str());
        return std::nullopt;
    }
    return file;
}

// `through` is either the platform itself or the recorder over it. Returns 2 when the script
// cannot be opened, 1 when it stops with an error, and otherwise the result of the optional
// screenshot.
int RunScript(const Options& options, headless::HeadlessPlatform& platform, eng::Platform& through, eng::World& world) {
    std::optional<std::ifstream> file = OpenScript(options.script);
    if (!file) return 2;
    ScriptRunner runner(platform, world, std::cout);
    runner.SetScreenshot(ScriptScreenshots());
    // Set before Run, so that a recording covers the script's frames from the first one.
    runner.StepThrough(through);
    if (!runner.Run(*file)) {
        std::fprintf(stderr, "icerub: %s: %s\n", options.script.c_str(), runner.Error().c_str());
        return 1;
    }
    return options.screenshot.empty() ? 0 : SaveScreenshot(world, options.screenshot);
}

// Writes one of the bot's reports; false (said on stderr) when the file cannot be written whole.
template <typename Write>
bool WriteReport(const std::string& path, Write write) {
    if (path.empty()) return true;
    if (std::string why; !eng::AtomicFile::MayReplace(path, why)) {
        std::fprintf(stderr, "icerub: cannot write %s\n", why.c_str());
        return false;
    }
    std::ofstream file(path, std::ios::trunc);
    if (file) write(file);
    file.close();
    if (file) return true;
    std::fprintf(stderr, "icerub: cannot write %s\n", path.c_str());
    return false;
}

int RunAutoplay(const Options& options, headless::HeadlessPlatform& platform, eng::Platform& through,
                eng::World& world) {
    Autoplay::Settings settings;
    settings.untilLevel = options.untilLevel;
    settings.profile = Autoplay::ProfileNamed(options.profile).value_or(Autoplay::Profile::Quick);
    settings.seed = world.Rng().SeedValue();
    Autoplay bot(platform, world, std::cout, settings);
    bot.StepThrough(through);
    const auto wallStart = std::chrono::steady_clock::now();
    const bool finished = bot.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const AutoplayReport& report = bot.Report();
    const bool written = WriteReport(options.report, [&](std::ostream& o) { report.WriteCsv(o); }) &&
                         WriteReport(options.chart, [&](std::ostream& o) { report.WriteSvg(o); });
    std::printf("autoplay: %zu levels, %.1f s of play in %.2f s wall (%.0fx real time), gold %d, %s\n",
                report.Rows().size(), world.Time().time, wall, wall > 0 ? world.Time().time / wall : 0.0,
                report.Rows().empty() ? 0 : report.Rows().back().gold,
                bot.ReachedTitle() ? "back at the title" : "stopped as asked");
    if (!finished) {
        std::fprintf(stderr, "icerub: autoplay stopped: %s\n", bot.Error().c_str());
        return 1;
    }
    if (!written) return 1;
    return options.screenshot.empty() ? 0 : SaveScreenshot(world, options.screenshot);
}

// A recorded script names the seed it was played with; it is the run's seed unless --seed says
// otherwise (and then the script's own seed line reports the mismatch).
Options WithScriptSeed(Options options) {
    // A seed given on the command line wins, and without a script there is nothing to read one
    // from.
    if (options.script.empty() || options.seed) return options;
    // Reading the seed uses up this stream. RunScript opens the file again and plays it from its
    // first line.
    if (std::optional<std::ifstream> file = OpenScript(options.script))
        options.seed = ScriptFormat::DeclaredSeed(*file);
    return options;
}

int RunHeadless(const Options& given, const char* argv0) {
    const Options options = WithScriptSeed(given);
    headless::HeadlessPlatform platform;
    eng::World world(WorldOptionsFor(options, argv0, &platform.Audio()));
    if (!StartContent(world, options)) return 2;
    return MaybeRecording(options, platform, platform.Pointer(), world, [&](eng::Platform& through) {
        if (!options.script.empty()) return RunScript(options, platform, through, world);
        if (options.autoplay) return RunAutoplay(options, platform, through, world);
        const long long frames = options.frames.value_or(600);
        eng::MainLoop::RunFrames(through, world, frames);
        std::printf("icerub headless: %lld frames, %.2f s, scene \"%s\", %zu components\n", frames, world.Time().time,
                    world.GetScenes().Current().c_str(), world.LiveComponentCount());
        return options.screenshot.empty() ? 0 : SaveScreenshot(world, options.screenshot);
    });
}

// The files a run writes, refused before it starts when their paths name something that is not a
// regular file: a long run must not end in a write that cannot be made.
std::string UnwritableOutput(const Options& options) {
    for (const std::string* path : {&options.screenshot, &options.record, &options.report, &options.chart}) {
        std::string why;
        if (!path->empty() && !eng::AtomicFile::MayReplace(*path, why)) return "cannot write " + why;
    }
    return {};
}

}  // namespace

int App::Run(const Options& options, const char* argv0) {
    appEnteredAt = std::chrono::steady_clock::now();
    ApplyEnvironment(options);
    if (const std::string problem = UnwritableOutput(options); !problem.empty()) return Fail(problem.c_str());
    if (options.bench) return RunBench(options, argv0);
    if (const std::string problem = AssetFolder::Problem(AssetDirFor(options, argv0)); !problem.empty()) {
        return Fail(problem.c_str());
    }
    // Held for the whole run: a second copy on the same folder stops here.
    const FolderLock dataFolder(DataFolder::Resolve(options.dataDir));
    if (!dataFolder.Error().empty()) return FailAtStart(options, dataFolder.Error());
    if (options.headless) return RunHeadless(options, argv0);
    return RunWindow(options, argv0);
}
