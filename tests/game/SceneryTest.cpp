// Scenery: drifting strips that come back at the right edge, clouds that follow the band, ice
// sparkles and the torch flicker.
#include <filesystem>

#include "GameFixture.h"
#include "QuietLog.h"
#include "data/AssetManager.h"
#include "engine/Image.h"
#include "scenery/Cloud.h"
#include "scenery/ShowEffect.h"
#include "scenery/TorchImg.h"
#include "scenery/Wave.h"

namespace {

// Drives the scenery components in two ways: strip and torch tests build a bare world by hand and
// step it, while cloud and sparkle tests start the whole game and run its frames. The bare world
// steps by 1/64 s, which a float holds exactly, so summed times gain no rounding error. Components
// get their pictures and delays before the first step or activation, because that is when they
// begin to use them. Speeds are set to 0 where drift would spoil a comparison of positions.
constexpr float DT = 1.0f / 64.0f;

class StripTest : public QuietLogTest {
protected:
    void SetUp() override {
        // One picture stands for the whole generated set; without it the tests are skipped, not
        // failed.
        if (!std::filesystem::exists(std::filesystem::path(ICERUB_TEST_ASSET_DIR) / "Wave" / "0.qoi"))
            GTEST_SKIP() << "no generated assets";
    }
    const eng::Sprite& Picture(const std::string& path) {
        return world.GetResources().AddSprite(path, std::filesystem::path(ICERUB_TEST_ASSET_DIR) / (path + ".qoi"));
    }
    eng::World world;
};

TEST_F(StripTest, AStripPastTheLeftEdgeComesBackAtExactly1500WithANewPictureAndSize) {
    eng::Object& o = world.CreateObject("imgWave_0");
    o.AddComponent<eng::Image>();
    Wave& wave = o.AddComponent<Wave>();
    wave.spWave = {&Picture("Wave/1")};
    wave.MinPos = 100;
    wave.MaxPos = 140;
    wave.Speed = 6.4f;  // 0.1 a step: the unparented strip measures world units
    // One step moves x from -1499.95 to -1500.05, just past the edge. The y of 700 lies outside
    // 100 to 140, so a y inside that range shows a new one was drawn.
    o.Transform().anchoredPosition = {-1499.95f, 700};
    world.Step(DT);  // starts and drifts past the edge
    EXPECT_EQ(o.Transform().anchoredPosition.x, 1500.0f);
    EXPECT_GE(o.Transform().anchoredPosition.y, 100.0f);
    EXPECT_LE(o.Transform().anchoredPosition.y, 140.0f);
    EXPECT_EQ(o.GetComponent<eng::Image>()->sprite, wave.spWave[0]);
    EXPECT_EQ(o.Transform().sizeDelta, (eng::Vec2{420 * 2.0f, 68 * 2.0f})) << "its picture's pixels at full HD";

    wave.SetSpeed(0);
    o.Transform().anchoredPosition = {-1499.9f, 700};
    for (int i = 0; i < 100; ++i) world.Step(DT);
    EXPECT_EQ(o.Transform().anchoredPosition.x, -1499.9f) << "a strip at speed 0 never comes back";
}

TEST_F(StripTest, TheTorchFlickersThroughEveryFrameAndRestartsWhenShown) {
    eng::Object& o = world.CreateObject("imgTorch");
    // Kept inactive until its pictures and delay are set, since activation alone must show the
    // first picture: the check after SetActive(true) runs before any step.
    o.SetActive(false);
    auto& image = o.AddComponent<eng::Image>();
    TorchImg& torch = o.AddComponent<TorchImg>();
    torch.spTorch = {&Picture("Torch/0"), &Picture("Torch/1"), &Picture("Torch/2")};
    torch.Delay = 0.1f;
    o.SetActive(true);
    EXPECT_EQ(image.sprite, torch.spTorch[0]);
    std::vector<int> shown;
    std::vector<float> held;
    float since = 0;
    // 40 steps are 0.625 s. Five changes take at most about 0.116 + 4 * 0.066 = 0.38 s, so the
    // count below holds whatever delays are drawn.
    for (int i = 0; i < 40; ++i) {
        const int before = torch.Num();
        world.Step(DT);
        since += DT;
        if (torch.Num() != before) {
            shown.push_back(torch.Num());
            held.push_back(since);
            since = 0;
        }
    }
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 5), (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_NEAR(held[0], 0.1f, DT) << "the first frame keeps the scene's delay";
    for (std::size_t i = 1; i < held.size(); ++i) {
        EXPECT_GE(held[i], 0.03f - 1e-4f);
        // A change is only seen at the end of a step, so a hold can measure up to one DT longer
        // than its delay.
        EXPECT_LE(held[i], 0.05f + DT);
    }
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(torch.Num(), 0);
    EXPECT_EQ(image.sprite, torch.spTorch[0]);
}

class SceneryTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so the rest of this one has to
        // be held back here.
        if (IsSkipped()) return;
        SeeAllTutorials();
    }
};

TEST_F(SceneryTest, ACloudTakesTheNewBandsPictureButKeepsItsPlace) {
    Start();
    eng::Object& o = *Scene().Find("imgCloud_1");
    Cloud& cloud = *o.GetComponent<Cloud>();
    cloud.SetSpeed(0);
    const eng::Vec2 at = o.Transform().anchoredPosition;
    cloud.SetTex();
    Game().backgroundNum = 4;  // the controller sets the band right after asking
    Frames(4);
    const auto& set = *AssetManager::gAssetManager->GetSpCloud(4);
    EXPECT_EQ(cloud.spCloud, set);
    EXPECT_NE(std::find(set.begin(), set.end(), o.GetComponent<eng::Image>()->sprite), set.end());
    EXPECT_EQ(o.Transform().anchoredPosition, at);
}

TEST_F(SceneryTest, SparklesWaitForTheirStartAndThenComeOnePerDelay) {
    Start({}, [](GameManager& g) {
        auto* sparkles = g.GetObject().Find("imgIcePrev")->GetComponent<ShowEffect>();
        sparkles->startDelay = 1.0f;
        // Equal bounds leave no spread in the delay: at 60 frames a second a sparkle is due every
        // 30 frames.
        sparkles->effDelay = sparkles->minDelay = sparkles->maxDelay = 0.5f;
    });
    const eng::Object& shine = *Scene().Find("imgShiny");
    std::vector<int> arrivals;  // frames at which a sparkle appeared
    std::size_t shown = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        std::size_t now = 0;
        for (std::size_t i = 0; i < shine.ChildCount(); ++i) now += shine.Child(i)->ActiveSelf() ? 1 : 0;
        // Only a rise in the number of active children counts as an arrival; a sparkle that goes
        // out just lowers the count for the next comparison.
        if (now > shown) arrivals.push_back(frame);
        shown = now;
    }
    ASSERT_FALSE(arrivals.empty());
    EXPECT_NEAR(arrivals.front(), 90, 3) << "1 s of start delay, then 0.5 s to the first";
    for (std::size_t i = 1; i < arrivals.size(); ++i) EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 30, 2);
    EXPECT_GE(arrivals.size(), 4u);
}

}  // namespace
