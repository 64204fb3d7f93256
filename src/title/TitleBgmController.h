#pragma once
// Plays the title music at the volume the player chose in the settings (full when never set).
#include "engine/Component.h"

namespace eng {
class AudioSource;
}

class TitleBgmController : public eng::Component {
public:
    eng::AudioSource* bgm = nullptr;

protected:
    void Start() override;
};
