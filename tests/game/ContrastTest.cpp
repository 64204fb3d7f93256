// Every label reads against what is behind it (WCAG relative luminance): its ink against its
// outline laid over the frame behind it, and the label as a whole (ink or outline, whichever
// stands out more) against that frame, at 4.5:1, or 3:1 for large display text. Checked on the
// play screen of every band and on every popup.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Camera.h"
#include "engine/Text.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"

namespace {

using eng::Color;

double Linear(float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
std::string Hex(Color c) {
    char s[16];
    std::snprintf(s, sizeof s, "#%02X%02X%02X/%d", static_cast<int>(c.r * 255 + 0.5f),
                  static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f),
                  static_cast<int>(c.a * 100 + 0.5f));
    return s;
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

// Display text this large (canvas units; about 50 pixels on a phone) needs 3:1, the rest 4.5:1.
constexpr float LARGE_TEXT = 100;
constexpr int FIRST_LEVEL_OF_BAND[] = {0, 15, 30, 45, 60, 75};

struct Reading {
    double againstOutline = 1e9;   // worst ink against its outline over the backdrop
    double againstBackdrop = 1e9;  // worst of the label as a whole against the backdrop
    double inkOnBackdrop = 1e9;    // worst ink alone against the backdrop
};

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

    Reading Read(eng::Object& object, const std::vector<Color>& inks) {
        const eng::Text& text = *object.GetComponent<eng::Text>();
        Reading r;
        for (const Color& pixel : Backdrop(object)) {
            for (const Color& ink : inks) {
                const Color surround = text.outline ? Over(text.outlineColor, pixel) : pixel;
                r.againstOutline = std::min(r.againstOutline, Contrast(ink, surround));
                r.againstBackdrop =
                    std::min(r.againstBackdrop, std::max(Contrast(ink, pixel), Contrast(surround, pixel)));
                r.inkOnBackdrop = std::min(r.inkOnBackdrop, Contrast(ink, pixel));
            }
        }
        return r;
    }

    // Checks one label; `where` names the band or popup in a failure.
    void ExpectReadable(eng::Object& object, const std::string& where, std::vector<Color> inks = {}) {
        const eng::Text& text = *object.GetComponent<eng::Text>();
        if (inks.empty()) inks = {text.color};
        const double need = text.fontSize >= LARGE_TEXT ? 3.0 : 4.5;
        const std::string name = where + " " + object.Name() + " \"" + text.text + "\" ink " + Hex(inks.front()) +
                                 " outline " + Hex(text.outlineColor);
        if (text.outline) {
            EXPECT_GE(text.outlineWidth * PIXELS_PER_UNIT, 2.0f) << name << ": an outline too thin to see";
        }
        const Reading r = Read(object, inks);
        EXPECT_GE(r.againstOutline, need) << name << " against its outline";
        EXPECT_GE(r.againstBackdrop, need) << name << " against what is behind it";
    }

    sdl::OffscreenCanvas canvas{WIDTH, WIDTH * 16 / 9};
};

TEST_F(ContrastTest, EveryPlayScreenLabelReadsInEveryBand) {
    SeeAllTutorials();
    struct Case {
        const char* label;
        std::vector<Color> inks;  // every colour the label takes; empty: the one it has
        bool onPill;              // its backdrop alone must give the contrast too
    };
    const Case cases[] = {
        {"txScore", {SCORE, SCORE_TORCH}, true},
        {"txName", {NAME}, false},
        {"txLevel", {}, false},
        {"txGold", {}, false},
    };
    for (int level : FIRST_LEVEL_OF_BAND) {
        Start([level](eng::World& w) { w.GetPrefs().SetInt("LEVEL", level); });
        Seconds(2.5f);  // the level name has waited a second and faded in over another
        const std::string band = "band " + std::to_string(level / ScConst::LEVELS_PER_BAND);
        for (const Case& c : cases) {
            eng::Object& object = *Scene().Find(c.label);
            const eng::Text& text = *object.GetComponent<eng::Text>();
            EXPECT_TRUE(text.outline) << band << " " << c.label;
            EXPECT_GT(text.color.a, 0.99f) << band << " " << c.label << " is not fully shown yet";
            ExpectReadable(object, band, c.inks);
            if (c.onPill) {
                const std::vector<Color> inks = c.inks.empty() ? std::vector<Color>{text.color} : c.inks;
                EXPECT_GE(Read(object, inks).inkOnBackdrop, 4.5) << band << " " << c.label << " against its pill";
            }
        }
        world.reset();
    }
}

TEST_F(ContrastTest, EveryPopupLabelReadsOnItsPanel) {
    SeeAllTutorials();
    Start();
    PopupManager& popups = *PopupManager::gPopupManager;
    for (int n = 0; n < ScConst::POPUP_COUNT; ++n) {
        const auto id = static_cast<ScConst::Popup>(n);
        popups.ShowPopup(id);
        Seconds(1.0f);  // the panel has grown to its size
        eng::Object& panel = *popups.GetPopup(id);
        std::vector<eng::Text*> labels;
        panel.GetComponentsInChildren(labels);
        ASSERT_FALSE(labels.empty()) << panel.Name();
        for (eng::Text* label : labels) {
            if (!label->GetObject().ActiveInHierarchy() || label->text.empty()) continue;
            ExpectReadable(label->GetObject(), panel.Name());
        }
    }
}

}  // namespace
