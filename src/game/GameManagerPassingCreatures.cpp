// GameManager: when birds and the band's ad creature appear, what they carry, and sending them
// off at a level clear or when the shop opens.
#include <string>
#include <vector>

#include "creatures/Bear.h"
#include "creatures/Bird.h"
#include "creatures/Penguin.h"
#include "data/AssetManager.h"
#include "data/ClientData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "rules/Bands.h"
#include "rules/Rewards.h"
#include "rules/ScConst.h"

namespace {

// Spawns birds and ad creatures on two separate timers and hurries the living ones away at a level
// clear. ControlCreature counts the time and calls CreateCreature, which looks up the template and
// hands it to CreateBird or CreateAdCreature. These connect a touch to the reward or to the ad
// popup and keep the connection in creatureLinks. The FarAway methods find their creatures by
// searching the scene, so no separate list of living ones is kept.
constexpr float HURRY_SPEED = 16.6f;
constexpr float PENGUIN_HURRY_SPEED = 14.4f;  // above the speed at which a penguin stops striking

// Every live, active creature of one class in the scene.
template <class T>
std::vector<T*> ActiveInScene(eng::World& world) {
    // The result is a snapshot for immediate use. Creatures already marked for destruction are
    // still in the scene tree, so they are taken out here.
    std::vector<T*> all;
    world.SceneRoot().GetComponentsInActiveChildren(all);
    std::erase_if(all, [](const T* c) { return c->GetObject().IsDestroyPending(); });
    return all;
}

}  // namespace

void GameManager::ControlCreature() {
    // Both timers stand still until this flag is set, so no creatures pile up before the tutorial.
    if (!FlagSet(ClientData::HOW_TO_GET_ITEM)) return;
    const float dt = Time().deltaTime;
    createBirdTimer += dt;
    if (createBirdTimer >= createDelay) {
        CreateCreature(ScConst::BIRD, -1);
        // The glove ability divides the random delay: a drawn delay of 6 with a speed-up of 2
        // gives 3. The ad creature's delay is not shortened.
        createDelay = Rng().Range(tuning.minCreateDelay, tuning.maxCreateDelay) / gloveAbility.birdSpawnSpeedUp;
        createBirdTimer = 0;
    }
    createAdsTimer += dt;
    if (createAdsTimer >= createAdsDelay) {
        CreateCreature(rules::AdCreatureOf(nowLevel), -1);
        createAdsDelay = Rng().Range(tuning.minCreateAdsDelay, tuning.maxCreateAdsDelay);
        createAdsTimer = 0;
    }
}

void GameManager::CreateCreature(int creature, int index) {
    // Also protects the index into missingCreatureLogged further down; creatures need uiRoot as
    // their parent.
    if (creature < ScConst::BIRD || creature > ScConst::SNOWMAN || !uiRoot) return;
    const AssetManager* assets = AssetManager::gAssetManager;
    const eng::Template* pf = assets ? assets->GetCreature(creature) : nullptr;
    if (!pf) {
        // One flag per kind keeps the timers from writing the same error at each spawn.
        bool& logged = missingCreatureLogged[static_cast<std::size_t>(creature)];
        if (!logged)
            eng::Log::Error("creature kind " + std::to_string(creature) +
                            " has no template: none of that kind will appear");
        logged = true;
        return;
    }
    // Handlers of creatures that have gone are dropped, so the list stays as long as the screen's.
    std::erase_if(creatureLinks, [](const eng::Subscription& s) { return !s.IsActive(); });
    if (creature == ScConst::BIRD) {
        CreateBird(*pf, index);
    } else {
        CreateAdCreature(*pf, creature);
    }
}

void GameManager::CreateBird(const eng::Template& pf, int index) {
    eng::Object* o = GetWorld().GetResources().Instantiate(&pf, *uiRoot);
    Bird* bird = o ? o->GetComponent<Bird>() : nullptr;
    if (!bird) {
        eng::Log::Error("template \"" + pf.name + "\" carries no Bird; it cannot pay a reward");
        return;
    }
    // A negative index means the caller leaves the choice to BirdItem. If that also yields -1, the
    // bird carries gold.
    if (index < 0) index = BirdItem();
    if (index == -1) index = ScConst::GOLD;
    // An item comes singly; gold gets a random amount from the level's range.
    int amount = 1;
    if (index == ScConst::GOLD) {
        const eng::Vec2 range = AssetManager::gAssetManager->GetBirdGold(nowLevel);
        const rules::GoldRange gold = rules::BirdGold(range.x, range.y);
        amount = Rng().Range(gold.min, gold.end);
    }
    // Owned by the bird, so it can never reach a bird that was destroyed before its first frame.
    bird->StartRoutine(bird->SetItem(index, amount));
    creatureLinks.push_back(
        bird->onTouched.Subscribe([this](int kind, int count, eng::Vec3 at) { GetItem_Animation(kind, count, at); }));
}

void GameManager::CreateAdCreature(const eng::Template& pf, int creature) {
    PlayClip(ScConst::CLIP_ADS);
    eng::Object* o = GetWorld().GetResources().Instantiate(&pf, *uiRoot);
    Creature* c = o ? o->GetComponent<Creature>() : nullptr;
    if (!c) {
        eng::Log::Error("template \"" + pf.name + "\" for creature kind " + std::to_string(creature) +
                        " carries no Creature");
        return;
    }
    // Keeps an id and not a pointer, so DeactiveAdCreature can look it up later and do nothing if
    // the creature has gone. A newer ad creature replaces the id of the one before.
    adCreature = o->Id();
    creatureLinks.push_back(c->onTouched.Subscribe([this] { ShowAdPopUp(); }));
}

void GameManager::DeactiveAdCreature() {
    if (eng::Object* o = GetWorld().Resolve(adCreature)) o->SetActive(false);
}

void GameManager::FarAwayBird() {
    for (Bird* bird : ActiveInScene<Bird>(GetWorld())) {
        bird->SetTouch(true);
        bird->SetMoveSpeed(HURRY_SPEED);
    }
}

void GameManager::FarAwayPenguin() {
    // Penguins get their own, lower speed and no other change, while birds and bears also have a
    // state switched.
    for (Penguin* penguin : ActiveInScene<Penguin>(GetWorld())) penguin->SetMoveSpeed(PENGUIN_HURRY_SPEED);
}

void GameManager::FarAwayBear() {
    for (Bear* bear : ActiveInScene<Bear>(GetWorld())) {
        bear->SetMove(true);
        bear->SetMoveSpeed(HURRY_SPEED);
    }
}
