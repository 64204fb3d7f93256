/*
 * Sends a penguin across from a random side while it bobs and strikes the ice. It registers with
 * the game manager on start and signs off when disabled, with the counted flag pairing the two
 * calls. MoveSpeed steers everything: at LEAVING_SPEED or above, bobbing and attacks stop while
 * travel, animation and removal go on.
 */
#include "creatures/Penguin.h"

#include <string_view>

#include "data/AssetManager.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/GameManager.h"

namespace {

const eng::Vec3 BURST_PLACE{0, 0, -500};
const eng::Vec3 BURST_SCALE{600, 600, 600};
constexpr float BOB_SHARE = 0.5f;  // bobs at half its travel speed

// A sprite's name is the last part of its resource path.
std::string_view SpriteName(const eng::Sprite& s) {
    // A path such as "a/b/1" gives "1"; a path without a slash is returned whole.
    const std::string_view path = s.path;
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Penguin::Start() {
    img = GetObject().GetComponent<eng::Image>();
    // Base code needs both pointers: without rect the distance check returns early, and without
    // img no frame is drawn.
    rect = &Transform();
    direction = Rng().Range(0, 2) == 0 ? ScConst::LEFT : ScConst::RIGHT;
    const bool fromLeft = direction == ScConst::LEFT;
    setPosY = Rng().Range(minPosY, maxPosY);
    Transform().anchoredPosition = {fromLeft ? -ENTRY_X : ENTRY_X, setPosY};
    Transform().localScale = {1, 1, 1};  // faces the viewer either way
    moveDir = {fromLeft ? 1.0f : -1.0f, 0, 0};
    counted = true;
    if (GameManager* game = GameManager::gGameManager) game->IncreaseCount_Penguin();
}

void Penguin::Update() {
    Move();
    UpAndDown();
    Attack();
    ChangeSp(true);
    DestroyOverDistance();
}

// Destroying disables too; the count comes down once either way.
void Penguin::OnDisable() {
    if (!counted) return;
    counted = false;
    if (GameManager* game = GameManager::gGameManager) game->DecreaseCount_Penguin();
}

void Penguin::UpAndDown() {
    if (MoveSpeed <= 0 || MoveSpeed >= LEAVING_SPEED) return;
    Transform().Translate(upAndDownDir * (MoveSpeed * BOB_SHARE * Time().deltaTime));
    const float y = Transform().anchoredPosition.y;
    // With setPosY at 100 it turns down at 300 and up at -100. The isUp checks flip the direction
    // once per turn, even if it is still beyond the limit on the next update.
    if (y >= setPosY + BOB_HEIGHT) {
        if (isUp) {
            isUp = false;
            upAndDownDir = {0, -1, 0};
        }
    } else if (y <= setPosY - BOB_HEIGHT && !isUp) {
        isUp = true;
        upAndDownDir = {0, 1, 0};
    }
}

void Penguin::Attack() {
    if (MoveSpeed >= LEAVING_SPEED) return;
    timer += Time().deltaTime;
    // The timer keeps running past the interval until the attack frame shows, so strikes are at
    // least a second apart but often later.
    if (timer < ATTACK_INTERVAL || !img || !img->sprite || SpriteName(*img->sprite) != ATTACK_FRAME) return;
    const AssetManager* assets = AssetManager::gAssetManager;
    if (const eng::Template* pf = assets ? assets->GetEffPenguinAttack() : nullptr) {
        if (eng::Object* burst = GetWorld().GetResources().Instantiate(pf, GetObject())) {
            burst->Transform().SetLocalPosition(BURST_PLACE);
            burst->Transform().localScale = BURST_SCALE;
            burst->SetActive(true);
        }
    }
    // The strike counts even when no burst could be created.
    attacks += 1;
    if (GameManager* game = GameManager::gGameManager) game->Attack_Penguin();
    timer = 0;
}

float Penguin::FrameDelay(int frame) const {
    // A negative frame becomes a huge index here and so also falls back to the common delay.
    const auto f = static_cast<std::size_t>(frame);
    return f < SpsChangeDelay.size() ? SpsChangeDelay[f] : SpChangeDelay;
}
