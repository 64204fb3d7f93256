/*
 * Registers one template for each passing creature from a table of recipes. A recipe gives the
 * kind, name, size, frame order and a function that adds the right behaviour; the registering loop
 * adds what the creatures share. Frames and tuning values are looked up once per recipe and copied
 * into the factory. The factory then builds the picture, the hit area, the bird's reward picture
 * and the behaviour, in that order.
 */
#include "content/CreatureTemplates.h"

#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "creatures/Bear.h"
#include "creatures/Bird.h"
#include "creatures/Chicken.h"
#include "creatures/Citrus.h"
#include "creatures/Cloud_Ads.h"
#include "creatures/Icecream.h"
#include "creatures/Snowman.h"
#include "data/LifeTuning.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace content {

namespace {

constexpr float HIT_SHARE = 0.8f;  // the hit area leaves out the picture's transparent margin
const eng::Vec2 REWARD_PLACE{0, -170};
const eng::Vec2 REWARD_SIZE{180, 180};

// To add a creature, add a row to the table. Its name serves as the template name and as the
// folder under "Creature/", so the two must match.
struct CreatureRecipe {
    int kind;
    const char* name;
    float size;               // display size, twice the generated picture
    std::vector<int> frames;  // the crossing cycle skips its last entry, so frame 0 closes it
    // Adds the concrete behaviour, sets the fields only that kind has, and returns the base so the
    // caller can set the common ones.
    Creature& (*add)(eng::Object&, const LifeTuning::Creature&);
};

// Serves the kinds that have a height range, minPosY to maxPosY. The bear has posNum and posY
// instead, and so needs its own function.
template <class T>
Creature& AddCrosser(eng::Object& o, const LifeTuning::Creature& t) {
    T& c = o.AddComponent<T>();
    c.minPosY = t.minPosY;
    c.maxPosY = t.maxPosY;
    return c;
}

Creature& AddBear(eng::Object& o, const LifeTuning::Creature& t) {
    Bear& b = o.AddComponent<Bear>();
    b.posNum = t.posNum;
    b.posY = t.posY;
    return b;
}

const std::vector<CreatureRecipe>& Recipes() {
    // Built on the first call and shared afterwards. The bear's list is the one that does not
    // close with frame 0; it ends in a picture of its own, frame 4.
    static const std::vector<CreatureRecipe> recipes{
        {ScConst::BIRD, "Bird", 384, {0, 1, 2, 3, 0}, AddCrosser<Bird>},
        {ScConst::BEAR, "Bear", 640, {0, 1, 2, 3, 4}, AddBear},
        {ScConst::CHICKEN, "Chicken", 512, {0, 1, 2, 3, 0}, AddCrosser<Chicken>},
        {ScConst::CITRUS, "Citrus", 512, {0, 1, 2, 3, 0}, AddCrosser<Citrus>},
        {ScConst::CLOUD, "Cloud", 512, {0, 1, 2, 3, 0}, AddCrosser<Cloud_Ads>},
        {ScConst::ICECREAM, "Icecream", 512, {0, 1, 2, 3, 0}, AddCrosser<Icecream>},
        {ScConst::SNOWMAN, "Snowman", 512, {0, 1, 2, 3, 0}, AddCrosser<Snowman>},
    };
    return recipes;
}

eng::AnimationClip RewardPop() {
    eng::AnimationClip clip;
    clip.name = "action";
    clip.loop = false;
    clip.length = 0.35f;
    // Swells to 1.6 times its size at 0.12 seconds and is back to normal at 0.35, the clip's
    // length, so it ends at rest.
    clip.scale = {{0, {1, 1, 1}}, {0.12f, {1.6f, 1.6f, 1}}, {0.35f, {1, 1, 1}}};
    return clip;
}

// The reward hangs under the bird; the bird shows its kind once SetItem has run.
void AddRewardPicture(const SceneKit& kit, eng::Object& bird) {
    // The node holds the place, 170 units below the bird's centre, and the picture is its child.
    // The pop therefore scales the picture without touching the node.
    eng::Object& item = kit.Node(bird, "Item", REWARD_PLACE, REWARD_SIZE);
    eng::Image& picture = kit.Image(item, "imgItem", "Item/ImgGold", {}, REWARD_SIZE);
    auto& pop = picture.GetObject().AddComponent<eng::Animator>();
    pop.states.push_back(RewardPop());
    // Off at first, so the pop does not play as soon as the bird is built.
    pop.SetEnabled(false);
}

}  // namespace

void CreatureTemplates::Register(eng::World& world, const LifeTuning& tuning) {
    eng::Resources& resources = world.GetResources();
    for (const CreatureRecipe& recipe : Recipes()) {
        const SceneKit kit(resources);
        std::vector<const eng::Sprite*> frames;
        for (int f : recipe.frames)
            frames.push_back(kit.Sprite(std::string("Creature/") + recipe.name + "/" + std::to_string(f)));
        const LifeTuning::Creature values = tuning.CreatureOf(recipe.kind);
        // Everything but the resources is captured by copy, since the loop's locals are gone when
        // a creature is built.
        resources.RegisterTemplate(
            recipe.name, [&resources, recipe, frames, values](eng::Object& parent) -> eng::Object& {
                const SceneKit kit(resources);
                eng::Image& image = kit.Image(parent, recipe.name, "", {}, {recipe.size, recipe.size});
                image.sprite = frames.front();
                eng::Object& o = image.GetObject();
                // A square around the middle: the bird's 384 gives 307.2 a side, leaving 38.4 free
                // at each edge.
                o.AddComponent<eng::BoxCollider2D>().size = {recipe.size * HIT_SHARE, recipe.size * HIT_SHARE};
                if (recipe.kind == ScConst::BIRD) AddRewardPicture(kit, o);
                Creature& c = recipe.add(o, values);
                // These fields are set after the component has been added, so code that runs
                // during the adding cannot rely on them.
                c.MoveSpeed = values.MoveSpeed;
                c.SpChangeDelay = values.SpChangeDelay;
                c.BackDelay = values.BackDelay;
                c.Sp = frames;
                c.img = &image;
                c.rect = &o.Transform();
                return o;
            });
    }
}

}  // namespace content
