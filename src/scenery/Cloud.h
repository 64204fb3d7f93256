#pragma once
// A drifting cloud; it changes its picture set with the background band.
#include "engine/Task.h"
#include "scenery/DriftStrip.h"

class Cloud : public DriftStrip {
public:
    std::vector<const eng::Sprite*> spCloud;

    // Re-dresses the cloud for the band the play controller shows; the controller sets its new
    // band right after calling this, so the cloud looks one fixed step later.
    void SetTex();

protected:
    const std::vector<const eng::Sprite*>& Pictures() const override { return spCloud; }
    bool PinsAnchors() const override { return true; }

private:
    eng::Task<> Redress();
};
