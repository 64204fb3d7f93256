#pragma once
// An ad creature whose picture faces left, so it is mirrored when it enters from the left; a touch
// opens the video offer.
#include "creatures/Crosser.h"

class Icecream : public Crosser {
protected:
    float Facing(int side) const override { return side == ScConst::LEFT ? -1.0f : 1.0f; }
};
