/*
 * Registers factories that build the attackers, the penguin's burst and the sun's beam under a
 * given parent. Each registering function loads its frame lists once and copies them, with the
 * tuning values, into the factory, so building another attacker reuses the same sprite pointers.
 * The factories hold the resources by reference, which must therefore outlive them. A factory
 * first makes the pictures, then adds the behaviour and fills in its fields. The sun's factory
 * also looks up the beam template by name, so that one has to be registered before a sun is built.
 */
#include "content/AttackerTemplates.h"

#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "creatures/Penguin.h"
#include "creatures/Santa.h"
#include "creatures/Sun.h"
#include "data/LifeTuning.h"
#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "scenery/ScDestroy.h"
#include "scenery/SunRotate.h"

namespace content {

namespace {

const eng::Vec2 SANTA_SIZE{512, 512};
const eng::Vec2 PENGUIN_SIZE{512, 512};
const eng::Vec2 SUN_SIZE{640, 640};
const eng::Vec2 RAYS_SIZE{896, 896};
const eng::Vec2 BORDER_SIZE{800, 800};
const eng::Vec2 GLASSES_SIZE{400, 160};
const eng::Vec2 GLASSES_PLACE{0, 32};  // the lenses cover the eyes
const eng::Vec2 BEAM_SIZE{192, 1024};
// The penguin scales its burst by 600, so the burst is drawn at 384 canvas units.
const eng::Vec2 BURST_SIZE{0.64f, 0.64f};
// Sets both the burst's playing speed and its removal delay, so the two stay in step when it
// changes.
constexpr float BURST_SECONDS = 0.45f;
constexpr float RESTING_SPIN = 10.0f;
constexpr float ATTACK_FRAME_HOLD = 2.0f;  // the strike frame stays a little longer

// Shared by the registration and the lookup in the sun's factory, so that the two names cannot
// drift apart.
constexpr const char* BEAM = "SunBeam";

// Each cycle repeats frame 0 at its end: the cycle never shows its last entry.
std::vector<const eng::Sprite*> Frames(const SceneKit& kit, const std::string& prefix, const std::vector<int>& order) {
    std::vector<const eng::Sprite*> out;
    // A number may come up twice in the order: "Penguin/" with 0, 1, 2, 3, 0 gives five entries,
    // the first and last being the same sprite.
    for (int f : order) out.push_back(kit.Sprite(prefix + std::to_string(f)));
    return out;
}

// Santa has two looks, 0 and 1, each with its own run and attack cycle. All four cycles go to the
// component, as the _1 and _2 lists.
void RegisterSanta(eng::Resources& resources, const LifeTuning::Creature& t) {
    const SceneKit kit(resources);
    const std::vector<int> run{0, 1, 2, 3, 0};
    const std::vector<int> attack{0, 1, 2, 0};
    const auto run0 = Frames(kit, "Santa/0/Run/", run), run1 = Frames(kit, "Santa/1/Run/", run);
    const auto attack0 = Frames(kit, "Santa/0/Attack/", attack), attack1 = Frames(kit, "Santa/1/Attack/", attack);
    // The tuning values and frame lists are captured by copy because the factory runs after this
    // function has returned. Capturing t by reference would leave it dangling.
    resources.RegisterTemplate("Santa",
                               [&resources, t, run0, run1, attack0, attack1](eng::Object& parent) -> eng::Object& {
                                   eng::Image& image = SceneKit(resources).Image(parent, "Santa", "", {}, SANTA_SIZE);
                                   // The image is made with an empty path and gets its sprite
                                   // here, so it shows the first run frame from the start.
                                   image.sprite = run0.front();
                                   eng::Object& o = image.GetObject();
                                   Santa& s = o.AddComponent<Santa>();
                                   s.group = &o.AddComponent<eng::CanvasGroup>();
                                   s.MoveSpeed = t.MoveSpeed;
                                   s.SpChangeDelay = t.SpChangeDelay;
                                   s.minPosY = t.minPosY;
                                   s.maxPosY = t.maxPosY;
                                   s.spRun_1 = run0;
                                   s.spRun_2 = run1;
                                   s.spAttack_1 = attack0;
                                   s.spAttack_2 = attack1;
                                   return o;
                               });
}

void RegisterPenguin(eng::Resources& resources, const LifeTuning::Creature& t) {
    const SceneKit kit(resources);
    const auto frames = Frames(kit, "Penguin/", {0, 1, 2, 3, 0});
    resources.RegisterTemplate("Penguin", [&resources, t, frames](eng::Object& parent) -> eng::Object& {
        eng::Image& image = SceneKit(resources).Image(parent, "Penguin", "", {}, PENGUIN_SIZE);
        image.sprite = frames.front();
        eng::Object& o = image.GetObject();
        Penguin& p = o.AddComponent<Penguin>();
        p.MoveSpeed = t.MoveSpeed;
        p.SpChangeDelay = t.SpChangeDelay;
        p.minPosY = t.minPosY;
        p.maxPosY = t.maxPosY;
        p.Sp = frames;
        // One delay for each entry of Sp, so the two lists must keep the same length.
        p.SpsChangeDelay.assign(frames.size(), t.SpChangeDelay);
        // Entry 1 is the strike frame. With a delay of 0.1 the list becomes 0.1, 0.2, 0.1, 0.1,
        // 0.1. The frame list needs at least two entries for this line.
        p.SpsChangeDelay[1] *= ATTACK_FRAME_HOLD;
        return o;
    });
    const auto burst = Frames(kit, "Effect/PenguinAttack/", {0, 1, 2});
    resources.RegisterTemplate("EffPenguinAttack", [&resources, burst](eng::Object& parent) -> eng::Object& {
        eng::Image& image = SceneKit(resources).Image(parent, "EffPenguinAttack", "", {}, BURST_SIZE);
        image.sprite = burst.front();
        eng::Object& o = image.GetObject();
        // Spreads the frames evenly over the burst: 3 frames in 0.45 seconds is about 6.67 a
        // second, or 0.15 seconds each.
        const float fps = static_cast<float>(burst.size()) / BURST_SECONDS;
        o.AddComponent<eng::Animator>().states.push_back(eng::AnimationClip::Flipbook("burst", burst, fps, false));
        o.AddComponent<ScDestroy>().Delay = BURST_SECONDS;
        return o;
    });
}

// Gives the rays and the border the same slow turn to start with.
SunRotate& Spinning(eng::Image& image) {
    SunRotate& spin = image.GetObject().AddComponent<SunRotate>();
    spin.rotSpeed = RESTING_SPIN;
    return spin;
}

void RegisterSun(eng::Resources& resources, const LifeTuning::Creature& t) {
    const SceneKit kit(resources);
    const auto faces = Frames(kit, "Sun/Face_", {0, 1, 2});
    // A beam lasts as long as the firing, so it goes with the sun at the latest.
    resources.RegisterTemplate(BEAM, [&resources](eng::Object& parent) -> eng::Object& {
        eng::Image& image = SceneKit(resources).Image(parent, BEAM, "Sun/Beam", {}, BEAM_SIZE);
        image.GetObject().AddComponent<ScDestroy>().Delay = Sun::FIRE_SECONDS;
        return image.GetObject();
    });
    // The root node draws nothing itself; its children make up the sun. Their order is the drawing
    // order, from the rays at the back through the border and the face to the sunglasses in front.
    resources.RegisterTemplate("Sun", [&resources, t, faces](eng::Object& parent) -> eng::Object& {
        // The factory makes its own kit, since the one outside is a local that is gone by the time
        // this runs.
        const SceneKit kit(resources);
        eng::Object& o = kit.Node(parent, "Sun", {}, SUN_SIZE);
        eng::Image& rays = kit.Image(o, "back", "Sun/Rays", {}, RAYS_SIZE);
        Spinning(rays);
        eng::Image& border = kit.Image(o, "border", "Sun/Border", {}, BORDER_SIZE);
        Spinning(border);
        eng::Image& face = kit.Image(o, "face", "", {}, SUN_SIZE);
        face.sprite = faces.front();
        eng::Image& glasses = kit.Image(o, "sunglasses", "Sun/Sunglasses", GLASSES_PLACE, GLASSES_SIZE);
        Sun& s = o.AddComponent<Sun>();
        s.MoveSpeed = t.MoveSpeed;
        s.posY = t.posY;
        s.spFace = faces;
        // The sun reaches its parts through these pointers. The parts are children of the sun's
        // own object, so removing one of them elsewhere would leave a pointer dangling.
        s.back = &rays.GetObject();
        s.backImage = &rays;
        s.border = &border.GetObject();
        s.face = &face.GetObject();
        s.sunglasses = &glasses.GetObject();
        // Looked up each time a sun is built, not at registration. It relies on the beam having
        // been registered under the same name.
        s.attackEff = resources.GetTemplate(BEAM);
        return o;
    });
}

}  // namespace

// The tuning is needed only during this call, because the factories keep copies of their values.
// The three registrations do not depend on one another.
void AttackerTemplates::Register(eng::World& world, const LifeTuning& tuning) {
    eng::Resources& resources = world.GetResources();
    RegisterSanta(resources, tuning.AttackerOf(ScConst::SANTA));
    RegisterPenguin(resources, tuning.AttackerOf(ScConst::PENGUIN));
    RegisterSun(resources, tuning.AttackerOf(ScConst::SUN));
}

}  // namespace content
