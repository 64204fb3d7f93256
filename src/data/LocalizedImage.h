#pragma once
// A picture drawn in two languages: the image on its object shows the one of the system language,
// chosen once when its scene starts.
#include "engine/Component.h"

namespace eng {
struct Sprite;
}

class LocalizedImage : public eng::Component {
public:
    const eng::Sprite* spEn = nullptr;
    const eng::Sprite* spKo = nullptr;
    const eng::Sprite* sprite = nullptr;  // the one chosen

protected:
    void Start() override;
};
