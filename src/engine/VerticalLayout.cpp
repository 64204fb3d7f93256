/*
 * Walks the active children in order with a running y that falls by each height plus spacing, then
 * turns the final y into the object's height.
 */
#include "engine/VerticalLayout.h"

#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace eng {

void VerticalLayout::Arrange() {
    Object& self = GetObject();
    float y = -padding;
    bool any = false;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        Object& child = *self.Child(i);
        if (!child.ActiveSelf()) continue;
        RectTransform& t = child.Transform();
        t.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        t.pivot = {0.5f, 1.0f};
        t.anchoredPosition = {0, y};
        y -= t.sizeDelta.y + spacing;
        any = true;
    }
    // Takes back the gap after the last child: padding 10, spacing 5 and heights 20 and 30 bring y
    // to -70, then -65, for a total height of 75.
    if (any) y += spacing;
    Transform().sizeDelta.y = -y + padding;
}

}  // namespace eng
