#include "content/PoolTemplates.h"

#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "data/LifeTuning.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "scenery/ScEnable.h"

namespace content {

namespace {

using E = LifeTuning::Effect;

// Coins draw above the top bar even while the shop has raised it (order 51).
constexpr int COIN_SORTING_ORDER = 60;

enum class Play { Burst, Flicker, Flap, Still };

struct EffectSpec {
    const char* name;
    E delay;
    std::string framePrefix;  // frames are framePrefix + 0, 1, ...
    int frames;
    eng::Vec2 size;
    Play play;
    eng::Vec2 pivot{0.5f, 0.5f};
    eng::Vec2 place{};  // where a copy shows when its borrower does not place it
};

// Sizes are twice the generated pictures' pixels, the canvas scale of all the art.
std::vector<EffectSpec> Specs() {
    std::vector<EffectSpec> specs;
    for (int set = 0; set < 3; ++set) {
        specs.push_back({nullptr, E::TOUCH_NORMAL, "Effect/TouchNormal/" + std::to_string(set) + "/", 3, {320, 320}, Play::Burst});
    }
    specs.push_back({"EffTouch_Special", E::TOUCH_SPECIAL, "Effect/TouchSpecial/", 3, {384, 384}, Play::Burst});
    specs.push_back({"EffTouch_Fever", E::TOUCH_FEVER, "Effect/TouchFever/", 3, {384, 384}, Play::Burst});
    // The borrower only switches the strike on: it falls on the block's centre by itself.
    specs.push_back({"EffTouch_Light", E::TOUCH_LIGHT, "Effect/Light/", 3, {384, 1280}, Play::Flicker, {0.5f, 0.1f}, {0, -200}});
    specs.push_back({"EffTouch_Bat_Normal", E::BAT_NORMAL, "Effect/Bat/Normal/", 2, {320, 320}, Play::Flap});
    specs.push_back({"EffTouch_Bat_Special", E::BAT_SPECIAL, "Effect/Bat/Special/", 2, {320, 320}, Play::Flap});
    specs.push_back({"EffTouch_Bird", E::BIRD_TOUCH, "Effect/BirdTouch/", 3, {384, 384}, Play::Burst});
    specs.push_back({"Gold", E::COIN, "Effect/Coin/", 1, {128, 128}, Play::Still});
    return specs;
}

// A burst grows and fades over the effect's whole time out; a flicker and a flap loop quickly.
eng::AnimationClip ClipFor(const EffectSpec& spec, const std::vector<const eng::Sprite*>& frames, float life) {
    switch (spec.play) {
        case Play::Burst: {
            eng::AnimationClip clip = eng::AnimationClip::Flipbook("show", frames, static_cast<float>(frames.size()) / life, false);
            clip.scale = {{0, {0.6f, 0.6f, 1}}, {life, {1.15f, 1.15f, 1}}};
            clip.alpha = {{0, 1}, {life * 0.6f, 1}, {life, 0}};
            return clip;
        }
        case Play::Flicker: return eng::AnimationClip::Flipbook("show", frames, 24.0f);
        case Play::Flap: return eng::AnimationClip::Flipbook("show", frames, 10.0f);
        case Play::Still: break;
    }
    return {};
}

void RegisterEffect(eng::World& world, const EffectSpec& spec, std::string name, float life) {
    eng::Resources& resources = world.GetResources();
    const SceneKit kit(resources);
    std::vector<const eng::Sprite*> frames;
    for (int f = 0; f < spec.frames; ++f) frames.push_back(kit.Sprite(spec.framePrefix + std::to_string(f)));
    const eng::AnimationClip clip = ClipFor(spec, frames, life);
    const bool animated = spec.play != Play::Still;
    const bool coin = spec.delay == E::COIN;
    resources.RegisterTemplate(name, [&resources, spec, name, frames, clip, animated, coin, life](eng::Object& parent) -> eng::Object& {
        const SceneKit kit(resources);
        eng::Image& image = kit.Image(parent, name, "", spec.place, spec.size);
        image.sprite = frames.front();
        image.Transform().pivot = spec.pivot;
        eng::Object& o = image.GetObject();
        if (animated) o.AddComponent<eng::Animator>().states.push_back(clip);
        if (coin) o.AddComponent<eng::Canvas>().sortingOrder = COIN_SORTING_ORDER;
        o.AddComponent<ScEnable>().Delay = life;
        return o;
    });
}

}  // namespace

void PoolTemplates::Register(eng::World& world, const LifeTuning& tuning) {
    int normalSet = 0;
    for (const EffectSpec& spec : Specs()) {
        std::string name = spec.name ? spec.name : "EffTouch_Normal" + std::to_string(normalSet++);
        RegisterEffect(world, spec, std::move(name), tuning.EffectDelay(spec.delay));
    }
}

}  // namespace content
