#include "content/EffectTemplates.h"

#include "content/ArtPaths.h"
#include "content/SceneKit.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "scenery/ScDestroy.h"

namespace content {

namespace {

constexpr float BANNER_SECONDS = 1.6f;

// Springs in, holds, and fades away before the next block has settled.
eng::AnimationClip BannerShow() {
    eng::AnimationClip clip;
    clip.name = "show";
    clip.loop = false;
    clip.length = BANNER_SECONDS;
    clip.scale = {{0, {0.3f, 0.3f, 1}}, {0.25f, {1.12f, 1.12f, 1}}, {0.4f, {1, 1, 1}}, {BANNER_SECONDS, {1, 1, 1}}};
    clip.alpha = {{0, 0}, {0.2f, 1}, {1.2f, 1}, {BANNER_SECONDS, 0}};
    return clip;
}

}  // namespace

void EffectTemplates::Register(eng::World& world) {
    eng::Resources& resources = world.GetResources();
    resources.RegisterTemplate("PrefClearUI", [&resources](eng::Object& parent) -> eng::Object& {
        const SceneKit kit(resources);
        eng::Image& banner = kit.Image(parent, "PrefClearUI", art::CLEAR_BANNER, {}, {1700, 620});
        banner.GetObject().AddComponent<eng::Animator>().states.push_back(BannerShow());
        banner.GetObject().AddComponent<ScDestroy>().Delay = BANNER_SECONDS;
        return banner.GetObject();
    });
}

}  // namespace content
