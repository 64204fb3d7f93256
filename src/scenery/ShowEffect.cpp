/*
 * Runs one timer first against startDelay, then against effDelay, and on expiry places a borrowed
 * sparkle on the ice.
 */
#include "scenery/ShowEffect.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "scenery/PoolingManager.h"

namespace {

constexpr float SPREAD = 200.0f;  // sparkles land within this many canvas units of the centre
constexpr float SPARKLE_Z = -200.0f;

}  // namespace

void ShowEffect::Update() {
    timer += Time().deltaTime;
    if (!isStart) {
        if (timer >= startDelay) {
            isStart = true;
            // The first sparkle therefore waits for both delays: 1.5 + 1.0 = 2.5 s with the
            // defaults.
            timer = 0;
        }
        return;
    }
    if (timer < effDelay) return;
    PoolingManager* pools = PoolingManager::gPoolingManager;
    eng::Object* eff = pools && Ice ? pools->GetTouchEff(0) : nullptr;
    if (!eff) return;
    eff->SetParent(*Ice, true);
    // Each axis is drawn separately, so sparkles fill a 400 by 400 square.
    eff->Transform().SetLocalPosition({Rng().Range(-SPREAD, SPREAD), Rng().Range(-SPREAD, SPREAD), SPARKLE_Z});
    eff->SetActive(true);
    effDelay = Rng().Range(minDelay, maxDelay);
    timer = 0;
}
