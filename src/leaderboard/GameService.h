#pragma once
// What the game needs of a game service: sign the player in, report a score to a leaderboard and
// read a page of it. Completions run on the main thread: a service that works in the background
// keeps them until Poll, so no frame ever waits for it.
#include <functional>
#include <string_view>

#include "leaderboard/LeaderboardPage.h"

class GameService {
public:
    GameService() = default;
    virtual ~GameService() = default;
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    virtual void Authenticate(std::function<void(bool)> done) = 0;
    virtual void ReportScore(int score, std::string_view board, std::function<void(bool)> done) = 0;
    virtual void LoadPage(std::string_view board, int limit, std::function<void(LeaderboardPage)> done) = 0;
    // Hands finished work back to its completions; called once a frame on the main thread.
    virtual void Poll() {}
};
