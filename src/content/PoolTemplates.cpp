/*
 * Turns a table of effect recipes into named templates in the world's resources. Register walks
 * the table and looks up each effect's time out in the tuning; RegisterEffect then resolves the
 * frames and the clip once and hands over a factory that captures them. Each run of the factory
 * builds one copy under the parent it is given, with the same time out set on its ScEnable. The
 * factory keeps a reference to the resources and plain sprite pointers, so both have to stay alive
 * as long as copies can be made.
 */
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

struct EffectRecipe {
    // Null for the three normal touch sets, which Register names by a running number.
    const char* name;
    E delay;
    std::string framePrefix;  // frames are framePrefix + 0, 1, ...
    int frames;
    eng::Vec2 size;
    Play play;
    // Fractions of the size: the strike's 0.1 of a height of 1280 puts its pivot 128 units from
    // one end.
    eng::Vec2 pivot{0.5f, 0.5f};
    eng::Vec2 place{};  // where a copy shows when its borrower does not place it
};

// Sizes are twice the generated pictures' pixels, the canvas scale of all the art.
std::vector<EffectRecipe> Recipes() {
    std::vector<EffectRecipe> recipes;
    for (int set = 0; set < 3; ++set) {
        recipes.push_back(
            {nullptr, E::TOUCH_NORMAL, "Effect/TouchNormal/" + std::to_string(set) + "/", 3, {320, 320}, Play::Burst});
    }
    recipes.push_back({"EffTouch_Special", E::TOUCH_SPECIAL, "Effect/TouchSpecial/", 3, {384, 384}, Play::Burst});
    recipes.push_back({"EffTouch_Fever", E::TOUCH_FEVER, "Effect/TouchFever/", 3, {384, 384}, Play::Burst});
    // The borrower only switches the strike on: it falls on the block's centre by itself.
    recipes.push_back(
        {"EffTouch_Light", E::TOUCH_LIGHT, "Effect/Light/", 3, {384, 1280}, Play::Flicker, {0.5f, 0.1f}, {0, -200}});
    recipes.push_back({"EffTouch_Bat_Normal", E::BAT_NORMAL, "Effect/Bat/Normal/", 2, {320, 320}, Play::Flap});
    recipes.push_back({"EffTouch_Bat_Special", E::BAT_SPECIAL, "Effect/Bat/Special/", 2, {320, 320}, Play::Flap});
    recipes.push_back({"EffTouch_Bird", E::BIRD_TOUCH, "Effect/BirdTouch/", 3, {384, 384}, Play::Burst});
    recipes.push_back({"Gold", E::COIN, "Effect/Coin/", 1, {128, 128}, Play::Still});
    return recipes;
}

// A burst grows and fades over the effect's whole time out; a flicker and a flap loop quickly.
eng::AnimationClip ClipFor(const EffectRecipe& recipe, const std::vector<const eng::Sprite*>& frames, float life) {
    switch (recipe.play) {
        case Play::Burst: {
            eng::AnimationClip clip =
                eng::AnimationClip::Flipbook("show", frames, static_cast<float>(frames.size()) / life, false);
            clip.scale = {{0, {0.6f, 0.6f, 1}}, {life, {1.15f, 1.15f, 1}}};
            // Opaque for the first 60 percent: with a life of 0.5 the fade starts at 0.3.
            clip.alpha = {{0, 1}, {life * 0.6f, 1}, {life, 0}};
            return clip;
        }
        case Play::Flicker: return eng::AnimationClip::Flipbook("show", frames, 24.0f);
        case Play::Flap: return eng::AnimationClip::Flipbook("show", frames, 10.0f);
        case Play::Still: break;
    }
    // A still recipe gets this empty clip, which RegisterEffect never adds to an object.
    return {};
}

void RegisterEffect(eng::World& world, const EffectRecipe& recipe, std::string name, float life) {
    eng::Resources& resources = world.GetResources();
    const SceneKit kit(resources);
    std::vector<const eng::Sprite*> frames;
    for (int f = 0; f < recipe.frames; ++f) frames.push_back(kit.Sprite(recipe.framePrefix + std::to_string(f)));
    const eng::AnimationClip clip = ClipFor(recipe, frames, life);
    const bool animated = recipe.play != Play::Still;
    const bool coin = recipe.delay == E::COIN;
    // The recipe is captured by copy because Register's table is gone by the time a copy is made.
    resources.RegisterTemplate(
        name, [&resources, recipe, name, frames, clip, animated, coin, life](eng::Object& parent) -> eng::Object& {
            const SceneKit kit(resources);
            // The empty path gives no picture and logs no error; the first frame is set right
            // after, so a recipe needs at least one.
            eng::Image& image = kit.Image(parent, name, "", recipe.place, recipe.size);
            image.sprite = frames.front();
            image.Transform().pivot = recipe.pivot;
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
    for (const EffectRecipe& recipe : Recipes()) {
        // Only unnamed recipes move the counter, giving EffTouch_Normal0 to EffTouch_Normal2 in
        // table order wherever the named ones stand.
        std::string name = recipe.name ? recipe.name : "EffTouch_Normal" + std::to_string(normalSet++);
        RegisterEffect(world, recipe, std::move(name), tuning.EffectDelay(recipe.delay));
    }
}

}  // namespace content
