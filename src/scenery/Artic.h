#pragma once
// An ice-floe strip of the sea band.
#include "scenery/DriftStrip.h"

class Artic : public DriftStrip {
public:
    std::vector<const eng::Sprite*> spArtic;

protected:
    const std::vector<const eng::Sprite*>& Pictures() const override { return spArtic; }
};
