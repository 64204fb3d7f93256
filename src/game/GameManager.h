#pragma once
// The controller of the play scene: the running game's state (level, hit points, gold, glove,
// fever gauge, attackers, spawn timers, glove abilities), the start-up, and the play tick that
// drives rubbing, damage and the level cycle. Methods are spread over files by concern:
// GameManager.cpp (start-up, tick, keys), GameManagerRub.cpp (rubbing and damage),
// GameManagerLevel.cpp (level start and clear), GameManagerBackground.cpp (scenery),
// GameManagerGold.cpp (gold and sound), GameManagerPassingCreatures.cpp (spawning and hurrying
// creatures away), GameManagerFever.cpp (fever), GameManagerAttackers.cpp (the summoned attackers).
// The arithmetic they run (damage, factors, glove abilities, rewards, stages) is in rules/; these
// methods draw the random values, call the rules and show the result.
#include <array>
#include <string>
#include <vector>

#include "data/PlayTuning.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/ObjectId.h"
#include "engine/Physics2D.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/Vector.h"
#include "rules/GloveAbilities.h"
#include "rules/ScConst.h"
#include "rules/TutorialFlags.h"

namespace eng {
struct Sprite;
struct Template;
class Animator;
class AudioSource;
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Object;
class RectTransform;
class Slider;
class Text;
}  // namespace eng

class Artic;
class Cloud;
class ItemManager;
class PoolingManager;
class SavedProgress;
class Wave;

class GameManager : public eng::Component {
public:
    static inline GameManager* gGameManager = nullptr;

    // ---- companions and scene references ----
    ItemManager* itemManager = nullptr;
    eng::AudioSource* bgm = nullptr;
    eng::AudioSource* sfx = nullptr;
    eng::AudioSource* rub = nullptr;
    eng::AudioSource* fever = nullptr;
    eng::RectTransform* target = nullptr;  // where flying coins go; set by the scene

    // ---- tuning values set by the scene from the designers' file (read, never written) ----
    PlayTuning tuning;

    bool isClear = false;  // erase all progress at start-up

    // Initial values a scene may set.
    int nowHand = 0;
    float rubTimer = 0, createBirdTimer = 0, createAdsTimer = 0, createLightTimer = 0, questionTimer = 0;
    int santaCount = 0, penguinCount = 0, sunCount = 0;

    // Read directly by other components.
    bool isAction = false;
    int gold = 0;
    int backgroundNum = 0;

    // ---- operations: start-up and accessors ----
    void LoadData();
    void LoadLevel();
    void LoadGold();
    void LoadGlove();
    bool IsPossibleRub() const { return true; }
    void ResetSortingOrder();
    int GetNowHand() const { return nowHand; }
    bool IsAction() const { return isAction; }
    int GetBackgroundNum() const { return backgroundNum; }
    int GetLevel() const { return nowLevel; }
    eng::Canvas* GetCanvas() const { return canvas; }
    int GetResHp() const { return resHp; }
    bool IsFever() const { return isFever; }
    bool IsGameClear() const { return isGameClear; }

    // ---- rubbing and damage ----
    void Rub_Mobile();
    void Rub_PC();
    void Rub_PC_();
    void TouchRes(int resRubValue);
    void DamageOnce(int nDamage);
    int GetGlovePower() const;
    float FeverValue();
    float TorchValue();
    void ChangeScoreColor();
    void ControlHand();
    void ShowTouchEff();
    void ShowHand();
    void HideHand();
    void SetHand(int n, bool useTorch);
    void SetNowHand(int n);
    void ActivateHitAnim();
    void StopHitAnim();
    void RayCast();
    bool IsPointerOverUI(eng::Vec2 touchPos) const;
    eng::Vec2 WorldToCanvasPosition(const eng::Camera& cam, eng::Vec3 pos, const eng::RectTransform& rect) const;

    // ---- level cycle ----
    void StartGame();
    eng::Task<> DelayForStartGame();
    bool CheckEvent_GameStart();
    void StartAction();
    void SettingUI();
    void ChangeIceSp();
    static int GetResImg(int spCount, float per);
    void ActionClearGame();
    void SaveLevel();
    void SaveData();
    void ChangeBackground();
    void MoveBackground();
    void SetBackground();
    void DeactiveCurtain();

    // ---- gold and sound ----
    void SettingGold();
    void SaveGold();
    void SetGold(int n);
    int HaveGold() const { return gold; }
    void SaveItem(int type, int amount);
    void GetItem_Animation(int itemIndex, int amount, eng::Vec3 startPosition);
    void AniGold(int n, int nn, eng::Vec3 startPosition);
    int BirdItem();
    void ShowAdPopUp();
    void TouchEff_Bird(eng::Vec3 position);
    int CoinsInFlight() const { return coinsInFlight; }
    void PlayClip(ScConst::Clip n, float pitch = 1.0f);
    void CheckSound();
    void PlayRubClip();
    void PlayFeverClip();
    float FeverSourceVolume() const;
    void StartFeverLoop();
    void StopFeverLoop();
    eng::AudioSource* GetBgm() const { return bgm; }
    eng::AudioSource* GetSfx() const { return sfx; }
    eng::AudioSource* GetRub() const { return rub; }
    eng::AudioSource* GetFever() const { return fever; }

    // ---- spawning, fever and attackers ----
    void ControlCreature();
    void CreateCreature(int kind, int side);
    void CreateItem(int character);
    void FarAwayBird();
    void FarAwayPenguin();
    void FarAwayBear();
    void DeactiveAdCreature();
    void CheckFever();
    void Fever();
    float FeverTimeLeft() const { return isFever ? feverTime : 0.0f; }
    void ControlSanta();
    void ResetSanta();
    void Attack_Penguin();
    void Attack_Sun();
    void AddCount_Santa(eng::Object& santa);
    void DecreaseCount_Santa();
    void IncreaseCount_Penguin();
    void DecreaseCount_Penguin();
    void IncreaseCount_Sun();
    void DecreaseCount_Sun();
    void SetSantaCount(int n) { santaCount += n; }
    int GetSantaDuration() const;
    float SunAttackDelay() const { return tuning.sunAttackDelay; }
    void ShowAttackEff();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool FlagSet(TutorialFlags::Flag flag);  // a tutorial flag holds "1"
    SavedProgress Progress() const;
    static void SetFlag(TutorialFlags::Flag flag);
    void FindSceneReferences();
    void BindButtons();
    void SetTopBarSortingOrder(int order);
    void PlayTick();
    void CheckDesktopKeys();
    eng::Task<> StartGameSequence();
    eng::Task<> WaitForLevelPictures();
    std::vector<const eng::Sprite*> LevelPictures() const;
    void ClearStep1();
    void ClearStep2();
    void ClearStep3();
    void ClearStep4();
    void ClearStep5();
    void Congratulate();
    void FadeToTitle();
    void ShowLevelLabel(const std::string& text);
    void ShowScore(int value);
    void PlaceBackgroundPanels(int band);
    void PlayBandMusic(int band);
    void SetBandDecorationsActive(bool active);
    void PulseGoldIcon();
    void FeverTick();
    void CreateBird(const eng::Template& pf, int index);
    void CreateAdCreature(const eng::Template& pf, int creature);
    void CreditCoinsInFlight();
    void AttackOnce(ScConst::Clip clip, int count, float damageFactor);
    void StrikeLight();
    void SendQuestionGift();
    void ReleaseBat(PoolingManager& pools);

    // ---- scene references ----
    eng::RectTransform* ui = nullptr;
    eng::Object* uiRoot = nullptr;  // the object of `ui`: creatures are made under it
    eng::Canvas* canvas = nullptr;
    eng::Object* skyBackground = nullptr;
    eng::Button* btnLeaderboard = nullptr;
    eng::Button* btnSetting = nullptr;
    eng::Button* btnShop = nullptr;
    eng::Object* goldTr = nullptr;
    eng::Image* imgMainGold = nullptr;
    eng::Camera* gameCamera = nullptr;
    eng::Text* txName = nullptr;
    eng::Text* txLevel = nullptr;
    eng::Text* txScore = nullptr;
    eng::Text* txGold = nullptr;
    eng::Image* imgHand = nullptr;
    eng::Object* imgTorch = nullptr;
    eng::Image* imgIcePrev = nullptr;
    eng::Animator* animIce = nullptr;
    bool hitSinceTick = false;  // the block was hit since the last play tick, so it wobbles on
    eng::Image* imgIceNext = nullptr;
    std::array<eng::Object*, ScConst::MAX_GLOVE_COUNT> handEff{};
    std::array<eng::Image*, 2> imgBackground{};
    std::array<eng::Image*, 2> imgForeground{};
    std::array<Wave*, 3> imgWave{};
    std::array<Artic*, 2> imgArtic{};
    eng::Slider* feverSlider = nullptr;
    std::array<Cloud*, 3> imgCloud{};
    eng::CanvasGroup* fadeout = nullptr;
    eng::Object* curtain = nullptr;
    eng::Object* feverTouch = nullptr;

    // ---- state ----
    int backgroundChange = 0;
    eng::Ray ray;
    eng::RaycastHit2D hit;
    int resHp = 0;
    eng::Color scoreChangeColor{};
    eng::Color scoreOriginColor{};
    bool isScoreColorChange = false;
    int nowLevel = 0;
    bool isFever = false;
    eng::Subscription ITouch;
    eng::Subscription IFever;
    float feverTimer = 0;  // the running fever's whole length
    float feverTime = 0;   // and what is left of it
    float rubSoundTimer = 0;
    eng::Vec3 touchEffPos{};
    float touchEffTimer = 0;
    eng::Vec3 attackEffPos{};
    float attackEffTimer = 0;
    float createDelay = 0;
    float createAdsDelay = 0;
    eng::Vec3 targetPosition{};
    float createLightDelay = 0;
    rules::GloveAbility gloveAbility;  // the equipped glove's, taken at the start of each play tick
    int spCount = 0;
    bool isGameClear = false;
    bool isEventDelay = false;
    eng::Color nameColor{};
    int testCreatureNum = 0;
    eng::Subscription query1, query2, query3, query4, query5;
    // The newest ad creature by weak id: it may have left and been destroyed since.
    eng::ObjectId adCreature;
    std::vector<eng::Subscription> creatureLinks;  // the spawner's handlers on live creatures
    std::array<bool, ScConst::CREATURE_COUNT> missingCreatureLogged{};
    int coinsInFlight = 0;
    long long goldInFlight = 0;  // worth of the coins out; paid if the scene ends first
    eng::Subscription closedPopupListener;
    eng::Subscription leaderboardClick, settingClick, shopClick;
};
