/*
 * Registers the level-clear banner: a ribbon over turning rays that plays one show clip and is
 * then removed. The clip and the removal delay share one length, so the object goes just as its
 * fade reaches zero. The clip moves the root, and the rays turn on their own inside it.
 */
#include "content/EffectTemplates.h"

#include "content/ArtPaths.h"
#include "content/SceneKit.h"
#include "data/LifeTuning.h"
#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "scenery/Radial.h"
#include "scenery/ScDestroy.h"

namespace content {

namespace {

// Also the time of the clip's last keys; it must stay above 1.2, where the fade begins, or the
// keys fall out of order.
constexpr float BANNER_SECONDS = 1.6f;

// Springs in, holds, and fades away before the next block has settled.
eng::AnimationClip BannerShow() {
    eng::AnimationClip clip;
    clip.name = "show";
    clip.loop = false;
    clip.length = BANNER_SECONDS;
    clip.scale = {{0, {0.3f, 0.3f, 1}}, {0.25f, {1.12f, 1.12f, 1}}, {0.4f, {1, 1, 1}}, {BANNER_SECONDS, {1, 1, 1}}};
    // Fully visible at 0.2 seconds, just before the scale peaks at 1.12; the fade takes the last
    // 0.4 seconds.
    clip.alpha = {{0, 0}, {0.2f, 1}, {1.2f, 1}, {BANNER_SECONDS, 0}};
    return clip;
}

}  // namespace

void EffectTemplates::Register(eng::World& world, const LifeTuning& tuning) {
    eng::Resources& resources = world.GetResources();
    // Copied out so that the factory does not hold on to the tuning.
    const float raySpeed = tuning.rayRotSpeed;
    resources.RegisterTemplate("PrefClearUI", [&resources, raySpeed](eng::Object& parent) -> eng::Object& {
        const SceneKit kit(resources);
        // One group fades and springs as a whole: the turning rays behind, the ribbon in front.
        eng::Object& root = kit.Node(parent, "PrefClearUI", {}, {1700, 620});
        root.AddComponent<eng::CanvasGroup>();
        // The rays are 1024 high against the ribbon's 620, so they stand out 202 units above and
        // below it.
        kit.Image(root, "imgRays", art::CLEAR_RAYS, {}, {1024, 1024}, {1, 1, 1, 0.85f})
            .GetObject()
            .AddComponent<Radial>()
            .RotSpeed = raySpeed;
        kit.Image(root, "imgBanner", art::CLEAR_BANNER, {}, {1700, 620});
        root.AddComponent<eng::Animator>().states.push_back(BannerShow());
        root.AddComponent<ScDestroy>().Delay = BANNER_SECONDS;
        return root;
    });
}

}  // namespace content
