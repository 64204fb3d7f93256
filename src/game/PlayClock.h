#pragma once
// The time the player has spent in the play scene over all sessions, kept in the store. It counts
// frame time, so a window out of focus (frames of no length) and a scene paused under a video add
// nothing. It is written every SAVE_SECONDS and when the scene ends, so a crash loses at most that
// much; once progress has been reset (the store holds no gold) it writes nothing, so the time
// goes with the rest.
#include "engine/Component.h"

class PlayClock : public eng::Component {
public:
    static constexpr double SAVE_SECONDS = 10.0;

    // Whole seconds played, this session's included.
    int Seconds() const;
    void Save();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { Save(); }

private:
    int saved = 0;       // whole seconds the store holds
    double unsaved = 0;  // played since
};
