/*
 * Fills a world with a fixed set of widgets that keep the renderer busy without any game logic.
 * Build makes the camera and a scaled canvas, gathers a few sprites from the world's resources,
 * then hangs the background, picture grid, labels and gauge under the canvas. Three small
 * components then change rotation, text and fill from their own Update. Counter and Sweeper look
 * up a sibling component without a null check, so the Text or Image must be on the same object.
 */
#include "dev/SyntheticScene.h"

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace sdl {

namespace {

constexpr int MAX_PICTURES = 16;

class Spinner : public eng::Component {
protected:
    void Update() override { Transform().localEulerAngles.z += 90.0f * Time().deltaTime; }
};

// Changes its label every few frames, as a coin counter does while coins fly in.
class Counter : public eng::Component {
protected:
    void Update() override {
        // The label changes on every sixth update: the sixth shows 1001, the twelfth 1002. In
        // between, the text is left untouched.
        if (++frames % 6 == 0) GetObject().GetComponent<eng::Text>()->text = std::to_string(1000 + frames / 6);
    }

private:
    int frames = 0;
};

class Sweeper : public eng::Component {
protected:
    void Update() override {
        auto* image = GetObject().GetComponent<eng::Image>();
        image->fillAmount += 0.5f * Time().deltaTime;
        // At half the circle per second a sweep takes two seconds; the overshoot past 1 is
        // dropped, not carried over.
        if (image->fillAmount > 1.0f) image->fillAmount = 0.0f;
    }
};

// Takes the first sprites that name a file, in catalogue order, up to the limit. The result may be
// empty, and the pointers are borrowed from the resources.
std::vector<const eng::Sprite*> SomePictures(const eng::Resources& resources) {
    std::vector<const eng::Sprite*> pictures;
    for (const std::string& path : resources.Paths()) {
        if (const eng::Sprite* s = resources.GetSprite(path); s && !s->file.empty()) pictures.push_back(s);
        if (pictures.size() == MAX_PICTURES) break;
    }
    return pictures;
}

eng::Object& Widget(eng::Object& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    eng::Object& o = parent.CreateChild(name);
    o.Transform().anchoredPosition = position;
    o.Transform().sizeDelta = size;
    return o;
}

void AddPictures(eng::Object& ui, const std::vector<const eng::Sprite*>& pictures) {
    for (int i = 0; i < SyntheticScene::IMAGES; ++i) {
        // Six columns centred on x, from -850 to 850, and rows 330 apart from y -1500. Picture 7
        // is column 1, row 1, at (-510, -1170).
        const eng::Vec2 at{static_cast<float>((i % 6) * 340 - 850), static_cast<float>((i / 6) * 330 - 1500)};
        eng::Object& o = Widget(ui, "img" + std::to_string(i), at, {260, 260});
        auto& image = o.AddComponent<eng::Image>();
        image.color = {0.6f + 0.04f * static_cast<float>(i % 10), 0.8f, 1.0f, 0.9f};
        // Fewer sprites than widgets are reused in turn: with 16, picture 17 gets sprite 1.
        if (!pictures.empty()) image.sprite = pictures[static_cast<std::size_t>(i) % pictures.size()];
        image.preserveAspect = true;
        if (i % 5 == 0) o.AddComponent<Spinner>();
    }
}

void AddTexts(eng::Object& ui) {
    // Needs at least TEXTS entries, since the loop below indexes it by label number.
    const char* LABELS[] = {"LEVEL 12",
                            "\xEB\xA0\x88\xEB\xB2\xA8 12",
                            "Rub the ice!",
                            "\xEC\x96\xBC\xEC\x9D\x8C\xEC\x9D\x84 \xEB\xAC\xBC\xEC\x84\xB8\xEC\x9A\x94",
                            "FEVER",
                            "Shop",
                            "\xEC\x83\x81\xEC\xA0\x90",
                            "Torch x3",
                            "Penguin",
                            "1000"};
    for (int i = 0; i < SyntheticScene::TEXTS; ++i) {
        eng::Object& o =
            Widget(ui, "tx" + std::to_string(i), {0, 1700.0f - 170.0f * static_cast<float>(i)}, {1800, 160});
        auto& text = o.AddComponent<eng::Text>();
        text.text = LABELS[i];
        text.fontSize = 90.0f + 6.0f * static_cast<float>(i);
        text.bold = i % 2 == 0;
        text.outline = i % 3 == 0;
        text.color = {1.0f, 0.95f, 0.7f, 1.0f};
        if (i == SyntheticScene::TEXTS - 1) o.AddComponent<Counter>();
    }
}

}  // namespace

void SyntheticScene::Build(eng::World& world) {
    eng::Object& camera = world.CreateObject("Main Camera");
    camera.AddComponent<eng::Camera>();
    eng::Object& ui = world.CreateObject("UI");
    ui.AddComponent<eng::Canvas>();
    ui.Transform().sizeDelta = {eng::RectTransform::CANVAS_WIDTH, eng::RectTransform::CANVAS_HEIGHT};
    const float scale = 1.0f / eng::RectTransform::CANVAS_UNITS_PER_WORLD_UNIT;
    // Children are placed in canvas units; this scale brings them down to world units.
    ui.Transform().localScale = {scale, scale, 1.0f};

    const std::vector<const eng::Sprite*> pictures = SomePictures(world.GetResources());
    eng::Object& background = Widget(ui, "imgBackground", {}, {});
    background.Transform().StretchToParent();
    auto& bg = background.AddComponent<eng::Image>();
    bg.color = {0.75f, 0.88f, 0.97f, 1.0f};
    // Without pictures the background has only its colour.
    if (!pictures.empty()) bg.sprite = pictures.front();

    AddPictures(ui, pictures);
    AddTexts(ui);

    eng::Object& gauge = Widget(ui, "imgGauge", {0, 0}, {700, 700});
    auto& fill = gauge.AddComponent<eng::Image>();
    fill.type = eng::Image::Type::Filled;
    fill.fillAmount = 0.0f;
    fill.color = {1.0f, 0.5f, 0.3f, 0.8f};
    gauge.AddComponent<Sweeper>();
}

}  // namespace sdl
