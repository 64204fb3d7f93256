#pragma once
// An ad creature that crosses facing the way it travels and writes the side it faces to the log.
#include "creatures/Crosser.h"

class Citrus : public Crosser {
protected:
    float Facing(int side) const override;
};
