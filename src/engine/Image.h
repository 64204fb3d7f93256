#pragma once
// A picture stretched over its object's rectangle, tinted by its colour. With no sprite it draws
// a solid rectangle of its colour. A filled image shows only fillAmount of itself as a radial wedge.
#include "engine/Graphic.h"

namespace eng {

struct Sprite;

class Image : public Graphic {
public:
    static constexpr EngineKind KIND = EngineKind::Image;
    using KindOwner = Image;  // a subclass inherits KIND but is not every Image
    KindSet Kinds() const override { return Graphic::Kinds() | KindBit(KIND); }

    enum class Type { Simple, Filled };

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    float fillAmount = 1.0f;    // 0..1 share of the radial wedge that is drawn
    bool fillClockwise = true;  // the wedge grows clockwise from the top
    bool preserveAspect = false;

    void SetSprite(const Sprite* s) { sprite = s; }
};

}  // namespace eng
