#pragma once
// The leaderboard service. Not built yet: showing and reporting do nothing.
#include "engine/Component.h"

class GameServiceManager : public eng::Component {
public:
    static inline GameServiceManager* gGameServiceManager = nullptr;

    void OnShowLeaderBoard() {}
    void OnReportLeaderBoard(int /*level*/) {}

protected:
    void Awake() override { gGameServiceManager = this; }
    void OnDestroy() override {
        if (gGameServiceManager == this) gGameServiceManager = nullptr;
    }
};
