/*
 * Runs a sun through a fixed sequence: drift in, stop, fire for a while, drift back out. Update
 * handles movement, timed hits and removal, while the AttackMotion coroutine handles the staging.
 * The two meet through shared fields: SunMove sets isAttack and zeroes MoveSpeed on arrival, which
 * wakes the coroutine; the coroutine toggles isFire for Attack, and finally sets MoveSpeed again,
 * which SunMove now applies in the opposite direction.
 */
#include "creatures/Sun.h"

#include <cmath>
#include <numbers>

#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "scenery/SunRotate.h"

namespace {

constexpr float DRIFT_SHARE = 0.5f;  // drifts at half its speed
const eng::Vec2 GLASSES_LIFT{40, 120};
constexpr float GLASSES_SECONDS = 0.6f;
const eng::Color FIRING_TINT{1.0f, 0.33f, 0.3f, 1.0f};
constexpr float TINT_SECONDS = 1.0f;
constexpr float UNTINT_SECONDS = 0.5f;
constexpr float FIRING_SPIN = 244.0f;
constexpr float RESTING_SPIN = 10.0f;
// Where the block sits on the canvas: the beams are aimed at it.
const eng::Vec2 BEAM_AIM{0, -200};
// Offsets in the sun's own frame, used as the beams' anchored positions; the sun's mirrored scale
// flips them for the right side.
const eng::Vec2 BEAM_PLACES[2] = {{323, -907}, {712, -802}};
constexpr float BEAM_WIDTH = 150.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

enum Face { CALM, BETWEEN, FIRING };

}  // namespace

void Sun::Start() {
    rect = &Transform();
    direction = Rng().Range(0, 2) == 0 ? ScConst::LEFT : ScConst::RIGHT;
    Transform().anchoredPosition = {-ENTRY_X * Side(), posY};
    Transform().localScale = {Side(), 1, 1};
    StartRoutine(AttackMotion());
}

void Sun::Update() {
    SunMove();
    Attack();
    DestroyOverDistance();
}

void Sun::SunMove() {
    if (MoveSpeed <= 0 || MoveSpeed >= HURRY_SPEED) return;
    // Its scale mirrors it for the right side, and Translate ignores scale: the step is world x.
    const float step = MoveSpeed * DRIFT_SHARE * Time().deltaTime;
    if (!isAttack) {
        Transform().Translate({Side() * step, 0, 0});
        const float x = Transform().anchoredPosition.x;
        if ((direction == ScConst::LEFT && x >= -STOP_X) || (direction == ScConst::RIGHT && x <= STOP_X)) {
            isAttack = true;
            MoveSpeed = 0;
        }
        return;
    }
    Transform().Translate({-Side() * step, 0, 0});
}

void Sun::Attack() {
    // Only firing time is counted, so the first hit comes one full delay after firing starts. The
    // timer restarts from 0 and drops any excess, which limits it to one hit per frame.
    if (MoveSpeed >= HURRY_SPEED || !isFire) return;
    timer += Time().deltaTime;
    const GameManager* game = GameManager::gGameManager;
    if (!game || timer < game->SunAttackDelay()) return;
    hits += 1;
    GameManager::gGameManager->Attack_Sun();
    timer = 0;
}

// It leaves by the side it came from.
void Sun::DestroyOverDistance() {
    // This also runs while the sun is entering, so REMOVE_DISTANCE has to lie beyond the entry
    // distance of 1400 or the sun would vanish on arrival.
    const float x = Transform().anchoredPosition.x;
    if ((direction == ScConst::LEFT && x <= -REMOVE_DISTANCE) ||
        (direction == ScConst::RIGHT && x >= REMOVE_DISTANCE)) {
        DestroyThisObject();
    }
}

void Sun::OnDisable() {
    if (counted && GameManager::gGameManager) GameManager::gGameManager->DecreaseCount_Sun();
    counted = false;
}

eng::Task<> Sun::AttackMotion() {
    while (!isAttack) co_await eng::NextFrame{};
    co_await SunglassesUp();
    MoveSpeed = LEAVING_SPEED;
}

eng::Task<> Sun::SunglassesUp() {
    if (sunglasses) {
        Tween()
            .AnchorMove(*sunglasses, sunglasses->Transform().anchoredPosition + GLASSES_LIFT, GLASSES_SECONDS)
            .SetEase(eng::Ease::Linear);
    }
    // This wait and the next add up to 0.6 seconds, the length of the glasses' move, so firing
    // starts as the glasses reach the top. Change them together with GLASSES_SECONDS.
    co_await eng::Seconds{0.4f};
    ShowFace(BETWEEN);
    co_await eng::Seconds{0.2f};
    StartFiring();
    co_await eng::Seconds{FIRE_SECONDS};
    StopFiring();
    co_await eng::Seconds{0.2f};
    ShowFace(BETWEEN);
    co_await eng::Seconds{0.1f};
    ShowFace(CALM);
}

void Sun::StartFiring() {
    ShowFace(FIRING);
    isFire = true;
    fired = true;
    // Remembers that the count was raised, so that StopFiring or OnDisable lowers it once,
    // whichever runs first.
    counted = true;
    if (GameManager* game = GameManager::gGameManager) game->IncreaseCount_Sun();
    if (backImage)
        Tween().ColorTo(backImage->GetObject(), backImage->color, FIRING_TINT, TINT_SECONDS).SetEase(eng::Ease::Linear);
    SetRotators(FIRING_SPIN);
    for (const eng::Vec2 place : BEAM_PLACES) AddBeam(place);
}

void Sun::StopFiring() {
    isFire = false;
    if (counted && GameManager::gGameManager) GameManager::gGameManager->DecreaseCount_Sun();
    counted = false;
    if (sunglasses) {
        Tween()
            .AnchorMove(*sunglasses, sunglasses->Transform().anchoredPosition - GLASSES_LIFT, GLASSES_SECONDS)
            .SetEase(eng::Ease::Linear);
    }
    if (backImage)
        Tween()
            .ColorTo(backImage->GetObject(), backImage->color, eng::Color::White(), UNTINT_SECONDS)
            .SetEase(eng::Ease::Linear);
    SetRotators(RESTING_SPIN);
}

void Sun::ShowFace(int n) {
    auto* image = face ? face->GetComponent<eng::Image>() : nullptr;
    // The Face values index spFace directly, so both must keep the same order. A list that is too
    // short leaves the current picture in place.
    if (image && n < static_cast<int>(spFace.size())) image->sprite = spFace[static_cast<std::size_t>(n)];
}

void Sun::SetRotators(float speed) {
    for (eng::Object* part : {back, border}) {
        if (auto* spin = part ? part->GetComponent<SunRotate>() : nullptr) spin->SetRotateSpeed(speed);
    }
}

// A beam hangs from its place and reaches the block: the sun's mirrored scale carries it over
// for the right side, so the aim is worked out in the sun's own unmirrored frame.
void Sun::AddBeam(eng::Vec2 place) {
    if (!attackEff) return;
    eng::Object* beam = GetWorld().GetResources().Instantiate(attackEff, GetObject());
    if (!beam) return;
    const eng::Vec2 sun = Transform().anchoredPosition;
    const eng::Vec2 aim{(BEAM_AIM.x - sun.x) * Side(), BEAM_AIM.y - sun.y};
    // From a stop at x -800 and height 1000 the aim is (800, -1200). The place (323, -907) then
    // leaves a reach of (477, -293): a beam about 560 long, turned about 58 degrees. A stop at x
    // 800 gives the same numbers, because Side() turns the sign back.
    const eng::Vec2 reach{aim.x - place.x, aim.y - place.y};
    eng::RectTransform& r = beam->Transform();
    // The pivot is the top edge, so the beam grows downwards and turns about its place. An angle
    // of 0 points straight down, which is why the arctangent takes -reach.y as its second
    // argument.
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = place;
    r.sizeDelta = {BEAM_WIDTH, std::hypot(reach.x, reach.y)};
    r.localEulerAngles = {0, 0, std::atan2(reach.x, -reach.y) * RAD_TO_DEG};
    beam->SetActive(true);
}

const char* Sun::StateName() const {
    if (!isAttack) return "entering";
    if (isFire) return "firing";
    if (MoveSpeed > 0) return "leaving";
    // Before and after firing the sun stands still with isFire off; only fired tells the two
    // apart.
    return fired ? "cooling" : "preparing";
}
