/*
 * Builds the title screen as a tree of objects: camera, music, a canvas with background, gate,
 * logo and touch prompt, and a clear full-screen button. The gate and logo each get an animation
 * clip on a disabled animator, and LoadScene receives both animators along with the prompt object
 * and the gate's sound. The button's SceneButton names the play scene and points at that same
 * loader, so the pictures have to exist before the loader is wired, and the loader before the
 * button.
 */
#include "content/TitleScene.h"

#include <vector>

#include "content/ArtPaths.h"
#include "content/PlayScene.h"
#include "content/SceneKit.h"
#include "data/LocalizationManager.h"
#include "data/LocalizedImage.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "title/LoadScene.h"
#include "title/SceneButton.h"
#include "title/TitleBgmController.h"

namespace content {

namespace {

// The gate swings open in its first second, then the view flies through it until the play scene
// takes over at the end of the opening.
eng::AnimationClip DoorOpening(const SceneKit& kit) {
    eng::AnimationClip clip;
    clip.name = "open";
    clip.loop = false;
    clip.length = LoadScene::OPENING_SECONDS;
    constexpr float SWING_SECONDS = 0.9f;
    for (int f = 0; f < art::TITLE_DOOR_FRAMES; ++f) {
        // The first picture lands at 0 and the last exactly at 0.9 s; ten frames, for example,
        // would be 0.1 s apart. The division needs at least two frames.
        clip.frames.push_back({SWING_SECONDS * f / (art::TITLE_DOOR_FRAMES - 1), kit.Sprite(art::TitleDoor(f))});
    }
    // The keys stay in time order only while the opening lasts longer than the swing: the gate
    // grows to 1.15 as it opens, then to 3.4 by the end of the clip.
    clip.scale = {{0, {1, 1, 1}}, {SWING_SECONDS, {1.15f, 1.15f, 1}}, {clip.length, {3.4f, 3.4f, 1}}};
    return clip;
}

// The logo lifts away and fades while the gate opens.
eng::AnimationClip LogoLeaving() {
    eng::AnimationClip clip;
    clip.name = "leave";
    clip.loop = false;
    clip.length = 0.8f;
    clip.offset = {{0, {0, 0}}, {clip.length, {0, 700}}};
    clip.alpha = {{0, 1}, {clip.length, 0}};
    return clip;
}

// Returns the new component so that Build can hand its address to the loader.
eng::Animator& Opening(eng::Object& object, eng::AnimationClip clip) {
    auto& animator = object.AddComponent<eng::Animator>();
    animator.states.push_back(std::move(clip));
    animator.SetEnabled(false);  // still until the player starts the game
    return animator;
}

}  // namespace

void TitleScene::Build(eng::World& world, eng::Object& sceneRoot) {
    const SceneKit kit(world.GetResources());
    // Started by name (a developer's --scene) there is no table yet; the survivor rule keeps the
    // first one when the start-up made it.
    if (!LocalizationManager::instance)
        sceneRoot.CreateChild("LocalizationManager").AddComponent<LocalizationManager>();

    eng::Object& title = sceneRoot.CreateChild("Title");
    title.CreateChild("Camera").AddComponent<eng::Camera>();
    eng::Object& music = title.CreateChild("BGM");
    auto& source = music.AddComponent<eng::AudioSource>();
    source.clip = world.GetResources().GetClip(art::MUSIC_TITLE);
    source.loop = true;
    source.playOnAwake = true;
    music.AddComponent<TitleBgmController>();

    eng::Object& ui = kit.Node(title, "UI", {}, {eng::RectTransform::CANVAS_WIDTH, eng::RectTransform::CANVAS_HEIGHT});
    ui.AddComponent<eng::Canvas>();
    // Children are laid out in canvas units; this scale turns CANVAS_UNITS_PER_WORLD_UNIT of them
    // into one world unit.
    const float scale = 1.0f / eng::RectTransform::CANVAS_UNITS_PER_WORLD_UNIT;
    ui.Transform().localScale = {scale, scale, 1};

    kit.Panel(ui, "imgTitleBackground", {1, 1, 1, 1}).sprite = kit.Sprite(art::TITLE_BACKGROUND);
    eng::Image& door = kit.Image(ui, "imgDoor", art::TitleDoor(0), {0, -380}, {1280, 1800});
    eng::Image& logo = kit.Image(ui, "imgTitle", art::TITLE_LOGO, {0, 1100}, {1800, 840});
    eng::Image& touch = kit.Image(ui, "imgTouch", art::TITLE_TOUCH_TEXT[0], {0, -1500}, {1440, 220});
    auto& prompt = touch.GetObject().AddComponent<LocalizedImage>();
    // The image above starts with the same entry 0, so prompt and image agree from the beginning.
    prompt.spEn = kit.Sprite(art::TITLE_TOUCH_TEXT[0]);
    prompt.spKo = kit.Sprite(art::TITLE_TOUCH_TEXT[1]);

    auto& loader = title.CreateChild("LoadScene").AddComponent<LoadScene>();
    loader.animDoor = &Opening(door.GetObject(), DoorOpening(kit));
    loader.animTitle = &Opening(logo.GetObject(), LogoLeaving());
    loader.objTouch = &touch.GetObject();
    auto& creak = door.GetObject().AddComponent<eng::AudioSource>();
    creak.clip = world.GetResources().GetClip(art::CLIP_DOOR_OPEN);
    loader.sfxDoor = &creak;

    // The whole screen is the start control.
    eng::Image& start = kit.Panel(ui, "btnStart", eng::Color::Clear());
    // The panel's colour is clear, so this flag, not anything visible, is what makes it the target
    // for touches.
    start.raycastTarget = true;
    auto& button = start.GetObject().AddComponent<eng::Button>();
    button.targetGraphic = &start;
    auto& binding = start.GetObject().AddComponent<SceneButton>();
    binding.sceneName = PlayScene::NAME;
    binding.loader = &loader;
    binding.keys = {eng::Key::Enter, eng::Key::Space};
}

}  // namespace content
