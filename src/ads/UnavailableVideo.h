#pragma once
// A video network that never has a video: with a message every load fails with it, without one a
// load simply never completes (no network at all). Either way showing does nothing.
#include <string>

#include "ads/RewardedVideo.h"

class UnavailableVideo : public RewardedVideo {
public:
    explicit UnavailableVideo(std::string failure = {}) : failure(std::move(failure)) {}

    void LoadAd(const std::string& /*adUnitId*/) override {
        if (!failure.empty()) onAdFailedToLoad.Invoke(failure);
    }
    bool IsLoaded() const override { return false; }
    void Show() override {}

private:
    std::string failure;
};
