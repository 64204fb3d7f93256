// Every label of the play screen reads at 4.5:1 or better (WCAG relative luminance) against what
// surrounds its letters: its outline laid over whatever a rendered frame shows behind the label.
#include <algorithm>
#include <cmath>
#include <vector>

#include "GameFixture.h"
#include "engine/Camera.h"
#include "engine/Text.h"
#include "platform/sdl/OffscreenCanvas.h"

namespace {

using eng::Color;

double Linear(float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// Blends as the renderer does, in sRGB.
Color Over(Color top, Color under) {
    const auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

// The colours the rules give the score (normal, torch) and the level name.
constexpr Color SCORE{0.31f, 0.72f, 0.9f, 1};
constexpr Color SCORE_TORCH{1, 0.36f, 0.047f, 1};
constexpr Color NAME{0.192f, 0.56f, 0.737f, 1};

class ContrastTest : public GameFixture {
protected:
    static constexpr int WIDTH = 540;  // half the logical screen
    static constexpr float PIXELS_PER_UNIT = WIDTH / eng::RectTransform::CANVAS_WIDTH;

    // The pixels behind the middle of a label, drawn with the label hidden.
    std::vector<Color> Backdrop(eng::Object& label) {
        label.SetActive(false);
        canvas.Draw(*world);
        label.SetActive(true);
        const eng::Vec3 centre = world->MainCamera()->WorldToScreenPoint(label.Transform().Position());
        const eng::Vec2 half = label.Transform().sizeDelta * (PIXELS_PER_UNIT * 0.5f);
        const int cx = static_cast<int>(centre.x * WIDTH / eng::Input::SCREEN_WIDTH);
        const int cy = static_cast<int>((eng::Input::SCREEN_HEIGHT - centre.y) * WIDTH / eng::Input::SCREEN_WIDTH);
        std::vector<Color> pixels;
        for (int y = cy - static_cast<int>(half.y * 0.5f); y <= cy + static_cast<int>(half.y * 0.5f); ++y) {
            for (int x = cx - static_cast<int>(half.x * 0.6f); x <= cx + static_cast<int>(half.x * 0.6f); ++x) {
                const SDL_Color p = canvas.PixelAt(x, y);
                pixels.push_back({p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1});
            }
        }
        return pixels;
    }

    sdl::OffscreenCanvas canvas{WIDTH, WIDTH * 16 / 9};
};

TEST_F(ContrastTest, EveryLabelReadsAtFourAndAHalfToOneAgainstItsSurround) {
    SeeAllTutorials();
    Start();
    Seconds(1.0f);  // the level name has faded in, the clouds have moved
    struct Case {
        const char* label;
        std::vector<Color> colours;  // every colour the label takes; empty: the one it has
        bool onPill;                 // its backdrop alone must give the contrast too
    };
    const Case cases[] = {
        {"txScore", {SCORE, SCORE_TORCH}, true},
        {"txName", {NAME}, false},
        {"txLevel", {}, false},
        {"txGold", {}, false},
    };
    for (const Case& c : cases) {
        eng::Object& object = *Scene().Find(c.label);
        const eng::Text& text = *object.GetComponent<eng::Text>();
        EXPECT_TRUE(text.outline) << c.label;
        EXPECT_GE(text.outlineWidth * PIXELS_PER_UNIT, 2.0f) << c.label << ": an outline too thin to see";
        const std::vector<Color> colours = c.colours.empty() ? std::vector<Color>{text.color} : c.colours;
        const std::vector<Color> behind = Backdrop(object);
        ASSERT_FALSE(behind.empty()) << c.label;
        double worstSurround = 1e9, worstBackdrop = 1e9;
        for (const Color& colour : colours) {
            for (const Color& pixel : behind) {
                worstSurround = std::min(worstSurround, Contrast(colour, Over(text.outlineColor, pixel)));
                worstBackdrop = std::min(worstBackdrop, Contrast(colour, pixel));
            }
        }
        EXPECT_GE(worstSurround, 4.5) << c.label << " against its outline";
        if (c.onPill) {
            EXPECT_GE(worstBackdrop, 4.5) << c.label << " against its pill";
        }
    }
}

}  // namespace
