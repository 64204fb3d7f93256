#pragma once
// A wave strip of the sea band.
#include "scenery/DriftStrip.h"

class Wave : public DriftStrip {
public:
    std::vector<const eng::Sprite*> spWave;

protected:
    const std::vector<const eng::Sprite*>& Pictures() const override { return spWave; }
};
