// GameManager: the scenery of the six bands and its slide between levels.
#include <array>

#include "data/AssetManager.h"
#include "data/AssetTables.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "rules/Bands.h"
#include "rules/ScConst.h"
#include "scenery/Artic.h"
#include "scenery/Cloud.h"
#include "scenery/Wave.h"

namespace {

// Scrolls the scenery one canvas width to the left at each level clear. ChangeBackground dresses
// the panels for the band of nowLevel, places them from LAYOUT and then flips backgroundChange.
// MoveBackground uses the flipped value to choose the slides of the next clear, and SetBackground
// uses the same value to return the panel that has slid out to its waiting place. A clear must
// therefore run MoveBackground, SetBackground and ChangeBackground in that order.
constexpr float SLIDE_SECONDS = 1.0f;
constexpr float CANVAS_W = eng::RectTransform::CANVAS_WIDTH;

// Panel places and sizes by band kind (0: the sea band with its low panels; 1: tall panels) and
// by the flip value BC.
struct PanelLayout {
    eng::Vec2 p0, p1, size0, size1;
};
// Read with the flip value as it is before ChangeBackground toggles it, while SLIDES is read after
// the toggle. Row 0 here is thus followed by row 1 there: panel 0 is placed at CANVAS_W and the
// next clear slides it to 0.
constexpr PanelLayout LAYOUT[2][2] = {
    {{{CANVAS_W, 1694.4f}, {-CANVAS_W, 1694.4f}, {CANVAS_W, 1380.3f}, {CANVAS_W, 1390}},
     {{0, 1694.4f}, {0, 1702.2f}, {CANVAS_W, 1380.3f}, {CANVAS_W, 1390}}},
    {{{CANVAS_W, 0}, {-CANVAS_W, 0}, {CANVAS_W, 4179}, {CANVAS_W, 4200}},
     {{0, 0}, {0, 0}, {CANVAS_W, 4179}, {CANVAS_W, 4200}}},
};

// Where the panels slide at a clear, by band kind and BC. Absent moves stay where they are.
struct Slide {
    // A false flag leaves its target unread, so the tall bands can keep empty foreground targets;
    // their foregrounds are inactive anyway.
    bool moveP0, moveP1, moveF0, moveF1;
    eng::Vec2 p0, p1, f0, f1;
};
// With W as the canvas width, panel 0 goes from W to 0 to -W and is put back at W, while panel 1
// goes from 0 to -W to -2W and is put back at 0. A changed target here needs the matching place
// changed in LAYOUT and SetBackground.
constexpr Slide SLIDES[2][2] = {
    {{true, true, true, true, {-CANVAS_W, 1694.4f}, {-CANVAS_W, 1702.2f}, {-CANVAS_W, 0}, {0, 0}},
     {true, true, true, true, {0, 1694.4f}, {-2 * CANVAS_W, 1702.2f}, {0, 0}, {-CANVAS_W, 0}}},
    {{true, true, false, false, {-CANVAS_W, 0}, {-CANVAS_W, 0}, {}, {}},
     {true, true, false, false, {0, 0}, {-2 * CANVAS_W, 0}, {}, {}}},
};

int KindOf(int band) { return band == 0 ? 0 : 1; }

// A band's panels are full-screen pictures that show again only when the game comes round to the
// band: once its panels are swapped out their pixels can go.
void ReleaseBand(eng::Resources& resources, const AssetManager& assets, int oldBand, int newBand) {
    // A negative old band means no scenery has been shown that could be released.
    if (oldBand < 0) return;
    for (int i = 0; i < AssetTables::BACKGROUNDS_PER_BAND; ++i) {
        const eng::Sprite* old = assets.GetSpBackground(oldBand, i);
        bool kept = false;
        // Two bands may share a sprite, so the pointers are compared and a picture the new band
        // also uses keeps its pixels.
        for (int j = 0; j < AssetTables::BACKGROUNDS_PER_BAND; ++j)
            kept = kept || assets.GetSpBackground(newBand, j) == old;
        if (old && !kept) resources.ReleaseDecoded(*old);
    }
}

}  // namespace

void GameManager::ChangeBackground() {
    if (nowLevel >= 0 && nowLevel < ScConst::MAX_LEVEL) {
        const int band = rules::BandOf(nowLevel);
        const AssetManager* assets = AssetManager::gAssetManager;
        // backgroundNum still names the old band here. It is overwritten only after the release
        // and the cloud update, which both need the comparison.
        if (assets && backgroundNum != band) ReleaseBand(GetWorld().GetResources(), *assets, backgroundNum, band);
        if (assets) {
            if (skyBackground) {
                if (auto* sky = skyBackground->GetComponent<eng::Image>()) sky->color = assets->GetSkyColor(band);
            }
            for (int i = 0; i < 2; ++i) {
                if (imgBackground[static_cast<std::size_t>(i)])
                    imgBackground[static_cast<std::size_t>(i)]->sprite = assets->GetSpBackground(band, i);
            }
        }
        PlaceBackgroundPanels(band);
        SetBandDecorationsActive(band == 0);
        PlayBandMusic(band);
        if (backgroundNum != band) {
            for (Cloud* c : imgCloud) {
                if (c) c->SetTex();
            }
        }
        backgroundNum = band;
    }
    // Flipped last because PlaceBackgroundPanels needs the old value. It flips even when nowLevel
    // is out of range, and it stays 0 or 1 as the table index requires.
    backgroundChange = backgroundChange == 0 ? 1 : 0;
}

// Each band has its own variation of the tune; it starts from its top as the scenery changes.
void GameManager::PlayBandMusic(int band) {
    const AssetManager* assets = AssetManager::gAssetManager;
    const eng::AudioClip* music = assets ? assets->GetBandMusic(band) : nullptr;
    // Between levels of one band the clip is already playing, so the tune runs on without a
    // restart. A missing clip leaves the current tune alone.
    if (!bgm || !music || (bgm->clip == music && bgm->IsPlaying())) return;
    bgm->clip = music;
    bgm->loop = true;
    bgm->Play();
}

void GameManager::PlaceBackgroundPanels(int band) {
    const PanelLayout& l = LAYOUT[KindOf(band)][backgroundChange];
    if (imgBackground[0]) {
        imgBackground[0]->Transform().anchoredPosition = l.p0;
        imgBackground[0]->Transform().sizeDelta = l.size0;
    }
    if (imgBackground[1]) {
        imgBackground[1]->Transform().anchoredPosition = l.p1;
        imgBackground[1]->Transform().sizeDelta = l.size1;
    }
}

void GameManager::SetBandDecorationsActive(bool active) {
    for (eng::Image* f : imgForeground) {
        if (f) f->GetObject().SetActive(active);
    }
    for (Wave* w : imgWave) {
        if (w) w->GetObject().SetActive(active);
    }
    for (Artic* a : imgArtic) {
        if (a) a->GetObject().SetActive(active);
    }
}

void GameManager::MoveBackground() {
    if (backgroundNum < 0 || backgroundNum >= ScConst::BAND_COUNT) return;
    // ClearStep1 calls this while backgroundNum is still the finished band, so the old scenery
    // decides how the panels leave even if the next level opens a new band.
    const Slide& s = SLIDES[KindOf(backgroundNum)][backgroundChange];
    auto slide = [this](eng::Image* panel, bool move, eng::Vec2 to) {
        if (panel && move) Tween().AnchorMove(panel->GetObject(), to, SLIDE_SECONDS).SetEase(eng::Ease::OutQuad);
    };
    slide(imgBackground[0], s.moveP0, s.p0);
    slide(imgBackground[1], s.moveP1, s.p1);
    slide(imgForeground[0], s.moveF0, s.f0);
    slide(imgForeground[1], s.moveF1, s.f1);
    if (backgroundNum == 0) {
        for (Artic* a : imgArtic) {
            // Ice and waves rush along with the sliding scenery; ClearStep3 brings them back to a
            // slow drift shortly before the slide ends.
            if (a) a->SetSpeed(Rng().Range(12.0f, 14.0f));
        }
        for (Wave* w : imgWave) {
            if (w) w->SetSpeed(Rng().Range(20.0f, 25.0f));
        }
    }
}

void GameManager::SetBackground() {
    if (backgroundNum < 0 || backgroundNum >= ScConst::BAND_COUNT) return;
    auto place = [](eng::Image* panel, eng::Vec2 at) {
        if (panel) panel->Transform().anchoredPosition = at;
    };
    const bool sea = backgroundNum == 0;
    if (backgroundChange == 0) {
        place(imgBackground[0], sea ? eng::Vec2{CANVAS_W, 1694.4f} : eng::Vec2{CANVAS_W, 0});
        if (sea) place(imgForeground[0], {CANVAS_W, 0});
    } else {
        place(imgBackground[1], sea ? eng::Vec2{0, 1702.2f} : eng::Vec2{0, 0});
        if (sea) place(imgForeground[1], {CANVAS_W, 0});
    }
}
