/*
 * Builds the plain widgets that the service screens share. Rect creates a child with a position
 * and size, Label adds styled text to such a child, and CloseButton combines both with a clickable
 * face. Cover instead stretches over its parent and gets its own canvas. The returned references
 * belong to objects under the given parent, so callers do not free them.
 */
#include "services/ServiceWidgets.h"

#include <limits>

#include "data/LocalizationManager.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace {

constexpr eng::Color COVER_COLOR{0.08f, 0.16f, 0.32f, 1};
constexpr eng::Color CLOSE_COLOR{0.9f, 0.3f, 0.3f, 1};
constexpr eng::Vec2 CLOSE_SIZE{240, 240};
constexpr float LABEL_WIDTH = 2000;

}  // namespace

// One below the largest int leaves exactly one sorting order free above the cover.
const int ServiceWidgets::SORTING_COVER = std::numeric_limits<int>::max() - 1;

eng::Object& ServiceWidgets::Rect(eng::Object& parent, std::string name, eng::Vec2 position, eng::Vec2 size) {
    eng::Object& o = parent.CreateChild(std::move(name));
    o.Transform().anchoredPosition = position;
    o.Transform().sizeDelta = size;
    return o;
}

eng::Object& ServiceWidgets::Cover(eng::Object& parent, std::string name) {
    eng::Object& root = parent.CreateChild(std::move(name));
    root.Transform().StretchToParent();
    auto& canvas = root.AddComponent<eng::Canvas>();
    // Without the override the canvas would follow its parent's sorting and the order set next
    // would have no effect.
    canvas.overrideSorting = true;
    canvas.sortingOrder = SORTING_COVER;
    auto& backdrop = root.AddComponent<eng::Image>();
    backdrop.color = COVER_COLOR;
    backdrop.raycastTarget = true;
    return root;
}

eng::Text& ServiceWidgets::Label(eng::Object& parent, std::string name, std::string text, eng::Vec2 position,
                                 float fontSize) {
    // The box height follows the font: size 50 gives 80 units, leaving room around the line.
    auto& label = Rect(parent, std::move(name), position, {LABEL_WIDTH, fontSize * 1.6f}).AddComponent<eng::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = eng::Color::White();
    label.bold = true;
    label.outline = true;
    label.outlineColor = {0.05f, 0.1f, 0.2f, 0.9f};
    return label;
}

eng::Button& ServiceWidgets::CloseButton(eng::Object& parent, std::string name, eng::Vec2 position) {
    eng::Object& close = Rect(parent, std::move(name), position, CLOSE_SIZE);
    auto& face = close.AddComponent<eng::Image>();
    face.color = CLOSE_COLOR;
    face.raycastTarget = true;
    auto& button = close.AddComponent<eng::Button>();
    button.targetGraphic = &face;
    // Label makes a box 2000 wide; shrinking it to the button's 240 by 240 keeps the X from
    // reaching far beyond the face.
    Label(close, "txClose", "X", {}, 150).GetObject().Transform().sizeDelta = CLOSE_SIZE;
    return button;
}

std::string ServiceWidgets::Localized(const char* key) {
    const LocalizationManager* words = LocalizationManager::instance;
    // Falling back to the key keeps a screen usable, with key names as its text, when no
    // localization manager exists.
    return words ? words->GetLocalizedValue(key) : key;
}
