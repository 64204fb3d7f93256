#pragma once
// The leaderboard drawn over the play screen: the best players, the player's own rank and a close
// button. It shows "loading" until its page arrives, and the service's problem when there is one.
#include "engine/Component.h"
#include "engine/Subscription.h"
#include "services/LeaderboardPage.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

class LeaderboardScreen : public eng::Component {
public:
    static constexpr int ROWS = 50;

    void Fill(const LeaderboardPage& page);
    void Close();
    bool IsFilled() const { return filled; }

protected:
    void Awake() override;

private:
    eng::Object* rows = nullptr;
    eng::Text* txOwn = nullptr;
    eng::Subscription closeClick;
    bool filled = false;
};
