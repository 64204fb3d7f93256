#pragma once
// The first thing that runs: waits, frame by frame, until the string table is ready, then opens
// the title screen. With a table read from disk that is the very first frame.
#include "engine/Component.h"
#include "engine/Task.h"

class StartupManager : public eng::Component {
public:
    static constexpr const char* NEXT_SCENE = "MenuScreen";

protected:
    void Start() override;

private:
    eng::Task<> WaitForTexts();
};
