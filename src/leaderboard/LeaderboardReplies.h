#pragma once
// What the game takes from the leaderboard server's answers, read only once the whole answer fits
// the shape expected of it: any server, or anything between it and the game, may send anything.
// Each reader answers none (with `why` set) for a body that does not fit; fields the game does not
// know are ignored, so a newer server still fits.
#include <optional>
#include <string>
#include <string_view>

#include "leaderboard/LeaderboardPage.h"

struct IssuedToken {
    std::string player;
    std::string token;
    long long expires = 0;  // Unix seconds; 0 when the server did not say
};

struct StoredAccount {
    std::string server;
    IssuedToken issued;
    int unsent = 0;
};

class LeaderboardReplies {
public:
    // A new player's account, or a refreshed token (then for `player` only).
    static std::optional<IssuedToken> Token(std::string_view body, std::string_view player, std::string& why);
    // The standing a score report answers with.
    static bool Standing(std::string_view body, std::string& why);
    // The top of the board; `own` marks the local player's rows.
    static std::optional<LeaderboardPage> Top(std::string_view body, std::string_view own, std::string& why);
    // The local player's rank, filled into `page`.
    static bool OwnRank(std::string_view body, LeaderboardPage& page, std::string& why);
    // The account file as the game wrote it; none for a file that is not.
    static std::optional<StoredAccount> Account(std::string_view text);
    static std::string AccountText(const StoredAccount& account);
};
