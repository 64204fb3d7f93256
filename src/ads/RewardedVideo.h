#pragma once
// What the game needs of a rewarded-video network: load one video for an ad unit, ask whether it
// is ready, show it, and hear back through seven events. Implementations raise every event on the
// main thread, because the handlers change scene objects.
#include <string>

#include "engine/Event.h"

class RewardedVideo {
public:
    RewardedVideo() = default;
    virtual ~RewardedVideo() = default;
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    virtual void LoadAd(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual bool IsShowing() const { return false; }

    eng::Event<> onAdLoaded;
    eng::Event<const std::string&> onAdFailedToLoad;  // the network's message
    eng::Event<> onAdOpening;
    eng::Event<> onAdStarted;
    eng::Event<double, const std::string&> onAdRewarded;  // amount and type, as the network reports them
    eng::Event<> onAdClosed;                              // after every shown video, rewarded or not
    eng::Event<> onAdLeavingApplication;
};
