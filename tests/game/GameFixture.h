#pragma once
// A play scene on the headless backend, built from the real content and generated assets, with
// its progress in a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "QuietLog.h"
#include "TempFolder.h"
#include "content/Content.h"
#include "data/ClientData.h"
#include "engine/Camera.h"
#include "engine/DrawOrder.h"
#include "engine/MainLoop.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"

class GameFixture : public QuietLogTest {
protected:
    void SetUp() override {
        folder = temp.Path();
        ClientData::SetDataFolder(folder);
        if (!std::filesystem::exists(std::filesystem::path(ICERUB_TEST_ASSET_DIR) / "manifest.txt")) {
            GTEST_SKIP() << "generated assets are missing: build the game first";
        }
    }

    void TearDown() override { world.reset(); }

    // Builds the world; `prepare` may seed the store before the scene is built, and `configure`
    // may set the controller's scene values after it is built but before it starts.
    void Start(const std::function<void(eng::World&)>& prepare = {},
               const std::function<void(GameManager&)>& configure = {}) {
        eng::WorldOptions options;
        options.assetDir = ICERUB_TEST_ASSET_DIR;
        options.prefsFile = folder / "prefs.sqlite3";
        options.seed = 7;
        options.audio = audio ? audio : &platform.Audio();
        world = std::make_unique<eng::World>(options);
        if (recordLookups) world->GetResources().RecordLookups();  // templates look up their art as they register
        content::RegisterAll(*world);
        if (prepare) prepare(*world);
        world->LoadScene(content::PlaySceneName());
        Frames(1);  // the load takes effect at the end of this frame
        if (configure) configure(*world->SceneRoot().GetComponentInChildren<GameManager>());
        Frames(1);  // and the scene starts on the next
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.BeginFrame(world->GetInput());
            eng::MainLoop::RunOneFrame(platform, *world);
        }
    }

    // Seconds of game time at the fixed headless step.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Marks every tutorial flag as seen, so no hint holds the game up.
    void SeeAllTutorials() { std::ofstream(folder / "Data.txt") << "1=1=1=1=1=1=1=1=1\n"; }

    GameManager& Game() { return *GameManager::gGameManager; }
    eng::Object& Scene() { return world->SceneRoot(); }

    // The tint the frame draws an object with: white unless something (a disabled button) dims it.
    eng::Color DrawnTint(const eng::Object& o) {
        for (const eng::DrawItem& item : eng::DrawOrder::Collect(*world)) {
            if (item.object == &o) return item.tint;
        }
        ADD_FAILURE() << o.Name() << " is not drawn";
        return {};
    }
    // A finger down on the object's centre for a frame, then lifted.
    void TapOn(const eng::Object& o) {
        const eng::Vec2 at = world->MainCamera()->WorldToScreenPoint(o.Transform().Position()).XY();
        platform.Pointer().Down(0, at);
        Frames(1);
        platform.Pointer().Up(0, at);
        Frames(1);
    }

    headless::HeadlessPlatform platform;
    eng::AudioBackend* audio = nullptr;  // a real mixer instead of the recording one, for the next Start
    bool recordLookups = false;          // the next Start records every picture and sound asked for
    std::unique_ptr<eng::World> world;
    TempFolder temp;
    std::filesystem::path folder;
};

// A play scene already started with every tutorial seen, for tests of play itself.
class StartedGameFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped()) return;
        SeeAllTutorials();
        Start();
    }
};
