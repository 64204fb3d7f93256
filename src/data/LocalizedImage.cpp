/*
 * Chooses the sprite from the system locale alone, so it needs no LocalizationManager instance,
 * and hands it to the image on the same object.
 */
#include "data/LocalizedImage.h"

#include "data/LocalizationManager.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"

void LocalizedImage::Start() {
    sprite = LocalizationManager::SystemIsKorean() ? spKo : spEn;
    auto* image = GetObject().GetComponent<eng::Image>();
    if (!image) {
        eng::Log::Error("LocalizedImage on " + GetObject().Name() + " has no image beside it; add an eng::Image");
        return;
    }
    image->sprite = sprite;
}
