#pragma once
// Keeps one rewarded video loaded, shows it on the player's request and pays the band's gold when
// the network reports a watched video. A failed load is not retried until the next play scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Subscription.h"

#include "ads/RewardedVideo.h"

struct PlatformID {
    std::string ANDROID;
    std::string IOS;  // held for the day an iOS build exists; never read
};

class AdsManager : public eng::Component {
public:
    // Which network serves the videos; chosen once at start-up (`--ads`).
    enum class Network { None, House, Fail };
    static inline Network network = Network::House;
    // "none", "house" or "fail"; anything else is the house video, the default.
    static Network NetworkNamed(std::string_view name);
    static constexpr const char* TEST_AD_UNIT = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* FAIL_MESSAGE = "no video available (--ads fail)";

    static inline AdsManager* gAdsManager = nullptr;

    bool testMode = false;
    PlatformID rewardID{"icerub-house-gloves", "icerub-house-gloves"};

    // The gold a watched video pays at a level index: a thousand more for every band of fifteen.
    static int RewardGold(int levelIndex);

    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo();
    void DestroyRewardBasedVideoAd();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
    void HandleRewardBasedVideoLeftApplication();

    // The network in use, for the scene's own checks; null before the scene starts.
    RewardedVideo* Video() const { return rewardBasedVideo; }
    const std::string& LastAdUnit() const { return lastAdUnit; }
    std::size_t AttachedHandlers() const { return handlers.size(); }

protected:
    void Awake() override { gAdsManager = this; }
    void Start() override;
    void OnDestroy() override;

private:
    void CreateNetwork();

    RewardedVideo* rewardBasedVideo = nullptr;
    std::unique_ptr<RewardedVideo> ownedVideo;  // networks that are not scene components
    std::vector<eng::Subscription> handlers;
    std::string lastAdUnit;
};
