#pragma once
// Base of everything that crosses the screen and can be tapped.
#include "engine/Component.h"

class Creature : public eng::Component {
public:
    // Called when the player taps this creature.
    virtual void Action() {}
};
