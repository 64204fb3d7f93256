/*
 * Moves a background strip left on each update and brings it back from the right with a new height
 * and picture. Start caches the transform and image and subscribes Drift, which calls Dress on a
 * re-entry.
 */
#include "scenery/DriftStrip.h"

#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/PictureSize.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

void DriftStrip::Start() {
    rect = &Transform();
    img = GetObject().GetComponent<eng::Image>();
    query = EveryUpdate().Subscribe([this] { Drift(); });
}

void DriftStrip::Drift() {
    rect->Translate(eng::Vec3{-1, 0, 0} * (Speed * Time().deltaTime));
    // Reaching -1500 sends the strip to +1500 exactly; any overshoot is dropped.
    if (rect->anchoredPosition.x > -EDGE_X) return;
    rect->anchoredPosition = {EDGE_X, Rng().Range(MinPos, MaxPos)};
    const auto& pictures = Pictures();
    if (!pictures.empty()) Dress(pictures[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(pictures.size())))]);
}

// May run before the strip's own start: a cloud re-dressed in the scene's first step.
void DriftStrip::Dress(const eng::Sprite* picture) {
    if (!rect) rect = &Transform();
    if (!img) img = GetObject().GetComponent<eng::Image>();
    if (img) img->sprite = picture;
    if (!picture) return;
    if (PinsAnchors()) rect->SetAnchors(rect->anchorMin, rect->anchorMin);
    // A 200 by 100 pixel picture gives a size of 300 by 150.
    if (const auto pixels = eng::PictureSize::Of(*picture)) rect->sizeDelta = *pixels * SIZE_PER_PIXEL;
}
