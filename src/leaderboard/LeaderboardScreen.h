#pragma once
// The leaderboard drawn over the play screen as a popup: the best players in rows, the player's
// own row lit, the player's rank in the foot and the popups' close button. It shows "loading"
// until its page arrives, and the service's problem when there is one. Scores are the level
// reached; the board speaks of the levels cleared, one fewer.
#include <string>

#include "engine/Component.h"
#include "engine/Subscription.h"
#include "leaderboard/LeaderboardPage.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

class LeaderboardScreen : public eng::Component {
public:
    static constexpr int ROWS = 10;  // as many as the panel holds at a size a phone can read
    static constexpr const char* PANEL = "Popup/Leaderboard";

    void Fill(const LeaderboardPage& page);
    void Close();
    bool IsFilled() const { return filled; }

    // A score is the level reached (the level just cleared plus one).
    static int LevelsCleared(int score);
    // The name as it fits its row: a longer one is cut, never inside a character, and ends in "…".
    static std::string ShortName(const std::string& name);

protected:
    void Awake() override;

private:
    void AddRow(std::size_t index, const LeaderboardEntry& entry);

    eng::Object* rows = nullptr;
    eng::Text* txOwn = nullptr;
    eng::Subscription closeClick;
    bool filled = false;
};
