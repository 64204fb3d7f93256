#pragma once
// The game's own rewarded video: the shop's gloves one after another on a popup-style panel, with a
// countdown, a progress bar and a close button that is there from the first frame (Escape too).
// Only a sequence watched to its end pays; every show ends with "closed". The scene underneath is
// paused while it shows, and carries on from where it stood when the video ends.
#include <string>
#include <vector>

#include "ads/RewardedVideo.h"
#include "engine/Component.h"
#include "engine/ObjectId.h"
#include "engine/PauseScope.h"
#include "engine/Subscription.h"

namespace eng {
class AudioSource;
class Image;
class RectTransform;
struct Sprite;
class Text;
}  // namespace eng

class HouseAdPlayer : public eng::Component, public RewardedVideo {
public:
    static constexpr float DURATION = 15.0f;
    static constexpr const char* REWARD_TYPE = "coins";

    void LoadAd(const std::string& adUnitId) override;
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override;

    bool IsShowing() const override { return state == State::Showing; }
    // The close button: ends the show at once, before the end without a reward.
    void Skip();
    float SecondsLeft() const;
    // The picture path of the glove shown at this point of the sequence.
    static std::string GlovePicture(int n);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    enum class State { Idle, Loading, Loaded, Showing };

    void FinishLoading();
    void BuildOverlay();
    void ShowFrame();
    // True when a key ended the show.
    bool AnswerKeys();
    void Finish(bool watched);

    State state = State::Idle;
    bool startedSent = false;
    float elapsed = 0.0f;
    std::vector<const eng::Sprite*> gloves;
    eng::ObjectId overlay;
    eng::Image* imgGlove = nullptr;
    eng::Text* txCountdown = nullptr;
    eng::RectTransform* imgProgress = nullptr;
    eng::AudioSource* sound = nullptr;
    eng::Subscription closeClick;
    eng::PauseScope sceneHeld;
};
