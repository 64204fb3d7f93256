#include "leaderboard/GameServiceManager.h"

#include <cstdlib>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "leaderboard/LeaderboardScreen.h"
#include "leaderboard/LocalLeaderboard.h"
#include "leaderboard/NetworkLeaderboard.h"
#include "leaderboard/ServiceIds.h"
#include "popups/ServiceWidgets.h"

namespace {

// The local board names the player after the account the game runs under.
std::string LocalProfile() {
    for (const char* name : {"ICERUB_PLAYER", "USER", "USERNAME"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "Player";
}

}  // namespace

std::unique_ptr<GameService> GameServiceManager::CreateService() const {
    if (target == LOCAL) return std::make_unique<LocalLeaderboard>(dataFolder, LocalProfile());
    eng::WebClient* web = GetWorld().Web();
    if (web) return std::make_unique<NetworkLeaderboard>(*web, target, dataFolder, LocalProfile());
    eng::Log::Error("this world reaches no network; the leaderboard is kept locally instead of at " + target);
    return std::make_unique<LocalLeaderboard>(dataFolder, LocalProfile());
}

void GameServiceManager::Awake() {
    if (gGameServiceManager && gGameServiceManager != this) {
        duplicate = true;
        GetObject().Destroy();
        return;
    }
    gGameServiceManager = this;
    if (!GetObject().Parent() || GetObject().Parent() == &GetWorld().SceneRoot())
        GetWorld().DontDestroyOnLoad(GetObject());
    service = CreateService();
    OnLogin();
}

void GameServiceManager::Start() {
    if (!duplicate) OnLogin();
}

void GameServiceManager::Update() {
    if (service) service->Poll();
    AnswerKeys();
}

// The screen lies over the popups and the shop, and this manager updates before them: Escape closes
// the screen alone, and Enter cannot press a button hidden under it.
void GameServiceManager::AnswerKeys() {
    eng::Object* open = Screen();
    auto* board = open ? open->GetComponent<LeaderboardScreen>() : nullptr;
    if (!board) return;
    eng::Input& input = GetInput();
    if (input.TakeKeyDown(eng::Key::Escape)) board->Close();
    input.TakeKeyDown(eng::Key::Enter);
}

void GameServiceManager::OnLogin() {
    if (service) service->Authenticate([](bool) {});
}

void GameServiceManager::OnReportLeaderBoard(int n) {
    if (service) service->ReportScore(n, ServiceIds::leaderboard, [](bool) {});
}

eng::Object* GameServiceManager::Screen() const { return GetWorld().Resolve(screen); }

// The screen belongs to the scene on show, so a scene change takes it away with the scene.
void GameServiceManager::OnShowLeaderBoard() {
    if (!service || Screen()) return;
    eng::Object& scene = GetWorld().SceneRoot();
    eng::Object* ui = scene.Find("UI");
    eng::Object& cover = ServiceWidgets::Cover(ui ? *ui : scene, "LeaderboardScreen", ServiceWidgets::POPUP_DIM);
    cover.AddComponent<LeaderboardScreen>();
    screen = cover.Id();
    service->LoadPage(ServiceIds::leaderboard, LeaderboardScreen::ROWS, [this, id = cover.Id()](LeaderboardPage page) {
        eng::Object* o = GetWorld().Resolve(id);
        if (auto* s = o ? o->GetComponent<LeaderboardScreen>() : nullptr) s->Fill(page);
    });
}

void GameServiceManager::OnDestroy() {
    if (gGameServiceManager == this) gGameServiceManager = nullptr;
}
