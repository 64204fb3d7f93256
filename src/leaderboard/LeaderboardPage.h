#pragma once
// One look at a leaderboard: the best players in rank order and where the local player stands.
#include <string>
#include <vector>

struct LeaderboardEntry {
    int rank = 0;  // players with a higher score, plus one: equal scores share a rank
    std::string player;
    int score = 0;
    std::string reached;  // the UTC date the score was first reached, YYYY-MM-DD
    bool own = false;     // the local player's row
};

struct LeaderboardPage {
    std::vector<LeaderboardEntry> top;
    int ownRank = 0;  // 0: the local player has no score yet
    int ownScore = 0;
    int players = 0;
    std::string problem;  // empty when the page could be read; otherwise why not, for the screen
};
