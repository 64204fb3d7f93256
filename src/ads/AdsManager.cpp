/*
 * Carries a rewarded video from the choice of its source to the gold it pays. Start picks one
 * source, and from then on everything goes through the same pointer, whichever source it is. A
 * request subscribes the handlers and then loads; showing is a separate call that does nothing
 * until a video is loaded. The rewarded handler pays the player, the closed handler requests the
 * next video, and the others only log, so a failed load starts no new request from here. The
 * subscriptions are the shared state: each request replaces them and destruction drops them.
 */
#include "ads/AdsManager.h"

#include <sstream>

#include "ads/HouseAdPlayer.h"
#include "ads/UnavailableVideo.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Vector.h"
#include "game/GameManager.h"
#include "rules/Rewards.h"
#include "rules/ScConst.h"

namespace {

// Default stream formatting of a double, as a platform log would print it (1, 2.5, 1e+06).
std::string Number(double value) {
    // std::to_string would pad the number with zeros, 1 becoming 1.000000.
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

AdsManager::Network AdsManager::NetworkNamed(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        Network network;
    } NETWORKS[] = {{"none", Network::None}, {"house", Network::House}, {"fail", Network::Fail}};
    for (const auto& n : NETWORKS) {
        if (n.name == name) return n.network;
    }
    // Unknown names, the empty one included, fall back to the house video; matching is exact, so
    // "None" lands here too.
    return Network::House;
}

int AdsManager::RewardGold(int levelIndex) { return rules::AdRewardGold(levelIndex); }

void AdsManager::Start() {
    CreateNetwork();
    RequestRewardBasedVideo();
}

// The house video draws over the play screen, so it lives beside the play UI; without one it
// covers this object's own rectangle.
void AdsManager::CreateNetwork() {
    // The house player is a component of the child made for it, so only its address is kept; the
    // other two cases are owned by ownedVideo, and the shared pointer is set from it after the
    // switch.
    switch (network) {
        case Network::House: {
            eng::Object* ui = GetObject().Find("UI");
            eng::Object& host = (ui ? *ui : GetObject()).CreateChild("HouseAdPlayer");
            host.Transform().StretchToParent();
            rewardBasedVideo = &host.AddComponent<HouseAdPlayer>();
            return;
        }
        case Network::Fail: ownedVideo = std::make_unique<UnavailableVideo>(FAIL_MESSAGE); break;
        case Network::None: ownedVideo = std::make_unique<UnavailableVideo>(); break;
    }
    rewardBasedVideo = ownedVideo.get();
}

void AdsManager::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    lastAdUnit = testMode ? TEST_AD_UNIT : rewardID.ANDROID;
    DestroyRewardBasedVideoAd();  // one set of handlers at a time, whoever calls this
    RewardedVideo& v = *rewardBasedVideo;
    handlers.push_back(v.onAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); }));
    handlers.push_back(
        v.onAdFailedToLoad.Subscribe([this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }));
    handlers.push_back(v.onAdOpening.Subscribe([this] { HandleRewardBasedVideoOpened(); }));
    handlers.push_back(v.onAdStarted.Subscribe([this] { HandleRewardBasedVideoStarted(); }));
    handlers.push_back(
        v.onAdRewarded.Subscribe([this](double a, const std::string& t) { HandleRewardBasedVideoRewarded(a, t); }));
    handlers.push_back(v.onAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); }));
    handlers.push_back(v.onAdLeavingApplication.Subscribe([this] { HandleRewardBasedVideoLeftApplication(); }));
    // Loading comes last, so that a result reported during this very call already finds its
    // handlers.
    v.LoadAd(lastAdUnit);
}

void AdsManager::ShowRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

void AdsManager::DestroyRewardBasedVideoAd() { handlers.clear(); }

void AdsManager::HandleRewardBasedVideoLoaded() { eng::Log::Info("HandleRewardBasedVideoLoaded event received"); }

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    eng::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardBasedVideoOpened() { eng::Log::Info("HandleRewardBasedVideoOpened event received"); }

void AdsManager::HandleRewardBasedVideoStarted() { eng::Log::Info("HandleRewardBasedVideoStarted event received"); }

void AdsManager::HandleRewardBasedVideoClosed() {
    eng::Log::Info("HandleRewardBasedVideoClosed event received");
    DestroyRewardBasedVideoAd();
    RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
    eng::Log::Info("HandleRewardBasedVideoRewarded event received for " + Number(amount) + " " + type);
    GameManager* game = GameManager::gGameManager;
    // Without a running game the reward is logged but not paid, since both the level that sets the
    // amount and the payout belong to the game.
    if (!game) return;
    game->DeactiveAdCreature();
    game->GetItem_Animation(ScConst::GOLD, RewardGold(game->GetLevel()), eng::Vec3{0, 0, 0});
}

void AdsManager::HandleRewardBasedVideoLeftApplication() {
    eng::Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

void AdsManager::OnDestroy() {
    DestroyRewardBasedVideoAd();
    // Cleared only if it still points here, so a newer instance stays registered.
    if (gAdsManager == this) gAdsManager = nullptr;
}
