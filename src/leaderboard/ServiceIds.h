#pragma once
// Identifiers the game services issued for this game.
class ServiceIds {
public:
    static constexpr const char* leaderboard = "CgkIicerubLvEAIQAQ";
};
