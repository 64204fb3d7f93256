#pragma once
// An ad creature that crosses facing the way it travels; a touch opens the video offer.
#include "creatures/Crosser.h"

class Chicken : public Crosser {};
