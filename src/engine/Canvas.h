#pragma once
// A drawing layer. The root canvas maps canvas units into world units; a nested canvas with
// override sorting draws its subtree in the order of its sorting order, above lower orders.
#include "engine/Component.h"

namespace eng {

class Canvas : public Component {
public:
    static constexpr EngineKind KIND = EngineKind::Canvas;
    using KindOwner = Canvas;  // a subclass inherits KIND but is not every Canvas
    KindSet Kinds() const override { return KindBit(KIND); }

    bool overrideSorting = false;
    int sortingOrder = 0;
};

}  // namespace eng
