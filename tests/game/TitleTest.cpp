// The start-up, the title screen and the way back: scenes by name over the real content.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "LocalServer.h"
#include "QuietLog.h"
#include "TempFolder.h"
#include "content/Content.h"
#include "data/ClientData.h"
#include "data/LocalizationManager.h"
#include "data/LocalizedText.h"
#include "data/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/net/UrlFetcher.h"
#include "title/LoadScene.h"

namespace {

// The fixture's world holds pointers to the platform's audio and to the fetcher, so both must
// outlive it: world is declared last, which destroys it first, and TearDown drops it earlier
// still. A test calls Open to build a world over the real assets, Enter to change scene and Frames
// to move time on.
class TitleTest : public QuietLogTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(ICERUB_TEST_ASSET_DIR) / "manifest.txt")) {
            GTEST_SKIP() << "generated assets are missing: build the game first";
        }
        ClientData::SetDataFolder(folder.Path());
    }
    void TearDown() override {
        world.reset();
        // Both settings are static and outlive the test; left as one test set them, they would
        // carry a language or a server address into the next one.
        LocalizationManager::systemLanguage = "en";
        LocalizationManager::packagedDataUrl.clear();
    }
    void Open(const std::function<void(eng::World&)>& prepare = {}) {
        eng::WorldOptions options;
        options.assetDir = ICERUB_TEST_ASSET_DIR;
        options.prefsFile = folder / storeName;
        options.audio = &platform.Audio();
        options.web = &urls;
        // make_unique finishes before the assignment destroys an earlier world, so two would exist
        // for a moment; tests that open several reset the old one first.
        world = std::make_unique<eng::World>(options);
        content::RegisterAll(*world);
        // Runs before a scene is loaded, so what prepare writes to the preferences is there when
        // the scene's objects start.
        if (prepare) prepare(*world);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.BeginFrame(world->GetInput());
            eng::MainLoop::RunOneFrame(platform, *world);
        }
    }
    // Loads a scene and runs the frame in which the load takes effect.
    void Enter(const char* scene) {
        world->LoadScene(scene);
        Frames(1);
    }
    const std::string& Scene() const { return world->GetScenes().Current(); }
    template <class T>
    T& Find() {
        T* found = world->SceneRoot().GetComponentInChildren<T>();
        if (!found) ADD_FAILURE() << "no such component in scene " << Scene();
        return *found;
    }

    TempFolder folder;
    std::string storeName = "prefs.sqlite3";
    headless::HeadlessPlatform platform;
    net::UrlFetcher urls{ICERUB_NET_MODULE};
    std::unique_ptr<eng::World> world;
};

TEST_F(TitleTest, StartupLeavesForTheTitleInItsFirstFrame) {
    Open();
    Enter(content::StartScene());
    EXPECT_EQ(Scene(), "Title");
    Frames(1);  // the start-up scene's first frame asks for the title, which replaces it at its end
    EXPECT_EQ(Scene(), "MenuScreen");
}

TEST_F(TitleTest, StartupWaitsForTheFetchedTableThenLeaves) {
    std::atomic<bool> release{false};
    LocalServer server;
    // The answer is held back until the test lets it go, so the wait is seen frame by frame.
    server.Routes().Get("/localizedText_en.json", [&release](const httplib::Request&, httplib::Response& res) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        res.set_content(R"({"items": [{"key": "txTouchToStart", "value": "Go"}]})", "application/json");
    });
    const std::string base = server.Start();
    ASSERT_FALSE(base.empty());
    // Locals are destroyed in reverse order, so a guard declared after the server sets the flag
    // first on whatever way out the test takes from here.
    struct Release {
        std::atomic<bool>& r;
        ~Release() { r = true; }  // before the server stops, or its handler never returns
    } letGo{release};

    LocalizationManager::packagedDataUrl = base;
    Open();
    Enter(content::StartScene());
    // In the test above one more frame is enough to leave, so ten without a change of scene show
    // the wait.
    Frames(10);
    EXPECT_EQ(Scene(), "Title") << "the start-up must wait while the table is on its way";
    EXPECT_FALSE(LocalizationManager::instance->GetIsReady());
    release = true;
    // The fetch needs real time, so each turn sleeps 10 ms: 500 turns give it at least five
    // seconds, and the loop ends early once the scene changes.
    for (int frame = 0; frame < 500 && Scene() == "Title"; ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Scene(), "MenuScreen");
    EXPECT_EQ(LocalizationManager::instance->GetLocalizedValue("txTouchToStart"), "Go");
}

TEST_F(TitleTest, TouchOpensTheDoorAndLoadsPlayAfterTheOpening) {
    Open();
    Enter("MenuScreen");
    Frames(1);
    LoadScene& loader = Find<LoadScene>();
    EXPECT_FALSE(loader.animTitle->Enabled());
    EXPECT_FALSE(loader.animDoor->Enabled());
    ASSERT_TRUE(loader.objTouch->ActiveSelf());

    world->SceneRoot().Find("btnStart")->GetComponent<eng::Button>()->Press();  // the whole screen is the start control
    Frames(1);
    EXPECT_TRUE(loader.animTitle->Enabled());
    EXPECT_TRUE(loader.animDoor->Enabled());
    EXPECT_FALSE(loader.objTouch->ActiveSelf());
    const auto& plays = platform.Audio().Plays();
    EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [](const auto& p) { return p.source == "imgDoor"; }))
        << "the door creaks as it opens";
    // The frame that handled the press counts too: 81 frames at 1/60 s make 1.35 s, short of the
    // 1.5 s opening, and 12 more make 93, or 1.55 s.
    Frames(80);  // 1.35 s
    EXPECT_EQ(Scene(), "MenuScreen");
    Frames(12);  // past 1.5 s
    EXPECT_EQ(Scene(), "Play");
}

// On a keyboard, Enter and Space start the game as a touch does; other keys do not.
TEST_F(TitleTest, EnterOrSpaceOpensTheDoorAsATouchDoes) {
    const struct {
        eng::Key key;
        bool opens;
    } cases[] = {{eng::Key::Enter, true}, {eng::Key::Space, true}, {eng::Key::A, false}};
    for (const auto& c : cases) {
        Open();
        Enter("MenuScreen");
        Frames(1);
        platform.PressKey(c.key);
        Frames(1);
        EXPECT_EQ(Find<LoadScene>().IsOpening(), c.opens) << static_cast<int>(c.key);
        // With the frame above this makes 96, or 1.6 s: past the opening for Enter and Space, and
        // long enough to show that A starts nothing late.
        Frames(95);
        EXPECT_EQ(Scene(), c.opens ? "Play" : "MenuScreen") << static_cast<int>(c.key);
        world.reset();
    }
}

TEST_F(TitleTest, TitleMusicPlaysAtTheStoredVolumeOrFull) {
    const struct {
        std::optional<float> stored;
        float expected;
    } cases[] = {{0.3f, 0.3f}, {std::nullopt, 1.0f}};
    for (const auto& c : cases) {
        // A file for each case, "0.300000.sqlite3" and "1.000000.sqlite3": with a shared one the
        // second case would find the 0.3 that the first had stored.
        storeName = std::to_string(c.expected) + ".sqlite3";
        Open([&c](eng::World& w) {
            if (c.stored) SavedProgress(w.GetPrefs()).SetBgmVolume(*c.stored);
        });
        Enter("MenuScreen");
        Frames(1);
        auto* music = world->SceneRoot().Find("BGM");
        ASSERT_NE(music, nullptr);
        EXPECT_FLOAT_EQ(music->GetComponent<eng::AudioSource>()->Volume(), c.expected);
        world.reset();
    }
}

TEST_F(TitleTest, ReturningToTitleRunsTheStartupAgainWithTheFirstTable) {
    Open();
    Enter(content::StartScene());
    Frames(1);
    // Kept to compare addresses after two more scene loads: the same object must still be the
    // instance, with its table loaded.
    const LocalizationManager* first = LocalizationManager::instance;
    Enter(content::PlaySceneName());
    Frames(2);
    Enter("Title");  // as the settings' back button and the last level's clear do
    Frames(1);
    EXPECT_EQ(world->SceneRoot().Find("LocalizationManager"), nullptr) << "the newcomer removes itself";
    EXPECT_EQ(Scene(), "MenuScreen");
    EXPECT_EQ(LocalizationManager::instance, first);
    EXPECT_TRUE(first->GetIsReady());
    EXPECT_NE(first->GetLocalizedValue("txLevel"), LocalizationManager::MISSING_TEXT);
}

// Every label a scene binds to a key finds it in both languages.
TEST_F(TitleTest, EveryLabelKeyOfEverySceneExistsInBothLanguages) {
    for (const char* language : {"en", "ko"}) {
        // Set before the world opens, so that its start-up loads this language's table; resetting
        // the world at the end of the turn lets the next language begin afresh.
        LocalizationManager::systemLanguage = language;
        Open();
        std::set<std::string> keys;
        // The start scene comes first, as its LocalizationManager is the instance asked for the
        // keys below. Enter runs a single frame, so the start scene has not yet given way to the
        // title when its labels are gathered.
        for (const char* scene : {content::StartScene(), "MenuScreen", content::PlaySceneName()}) {
            Enter(scene);
            std::vector<LocalizedText*> labels;
            world->SceneRoot().GetComponentsInChildren(labels);
            world->PersistentRoot().GetComponentsInChildren(labels);
            for (const LocalizedText* label : labels) keys.insert(label->key);
        }
        // Without this, a search that found no labels would let the loop below pass with nothing
        // checked.
        EXPECT_FALSE(keys.empty());
        for (const std::string& key : keys) {
            EXPECT_NE(LocalizationManager::instance->GetLocalizedValue(key), LocalizationManager::MISSING_TEXT)
                << language << " lacks " << key;
        }
        world.reset();
    }
}

}  // namespace
