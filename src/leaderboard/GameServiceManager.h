#pragma once
// The leaderboard service of the whole run: signs the player in, reports the level reached at every
// clear and opens the leaderboard screen. The first instance survives scene loads; one that a later
// scene brings removes itself.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/ObjectId.h"
#include "leaderboard/GameService.h"

class GameServiceManager : public eng::Component {
public:
    static inline GameServiceManager* gGameServiceManager = nullptr;

    // Chosen once at start-up: "local" (`--leaderboard`) or the http:// address of a server.
    static constexpr const char* LOCAL = "local";
    static inline std::string target = LOCAL;
    // Where the local leaderboard keeps its file; empty keeps it in memory.
    static inline std::filesystem::path dataFolder;

    void OnLogin();
    void OnShowLeaderBoard();
    void OnReportLeaderBoard(int n);

    GameService* Service() const { return service.get(); }
    // Puts another service in place of the one chosen at start-up.
    void UseService(std::unique_ptr<GameService> replacement) { service = std::move(replacement); }
    // The open leaderboard screen, if any.
    eng::Object* Screen() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<GameService> CreateService() const;
    void AnswerKeys();

    std::unique_ptr<GameService> service;
    eng::ObjectId screen;
    bool duplicate = false;
};
