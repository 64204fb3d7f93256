/*
 * Builds small object trees under a caller's parent and hands back a reference to the part the
 * caller goes on to adjust. Rect makes the placed child that Picture and Words add their component
 * to; Title restyles a Words label and CloseButton makes a Picture pressable. Cover stands apart,
 * since it stretches to its parent instead of taking a position and size.
 */
#include "popups/ServiceWidgets.h"

#include <limits>

#include "data/LocalizedText.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

constexpr eng::Vec2 CLOSE_SIZE{224, 224};
constexpr eng::Color TITLE_OUTLINE{0.1f, 0.25f, 0.45f, 1};

}  // namespace

// One below the largest int, which leaves a single sorting order free above the covers.
const int ServiceWidgets::SORTING_COVER = std::numeric_limits<int>::max() - 1;

eng::Object& ServiceWidgets::Rect(eng::Object& parent, std::string name, eng::Vec2 position, eng::Vec2 size) {
    eng::Object& o = parent.CreateChild(std::move(name));
    o.Transform().anchoredPosition = position;
    o.Transform().sizeDelta = size;
    return o;
}

// Returns the root, so that what a caller adds under it belongs to the cover and goes away with
// it.
eng::Object& ServiceWidgets::Cover(eng::Object& parent, std::string name, eng::Color dim) {
    eng::Object& root = parent.CreateChild(std::move(name));
    root.Transform().StretchToParent();
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = SORTING_COVER;
    auto& backdrop = root.AddComponent<eng::Image>();
    backdrop.color = dim;
    // The backdrop has to be a touch target, or touches would pass through the dimming to what
    // lies behind.
    backdrop.raycastTarget = true;
    return root;
}

eng::Image& ServiceWidgets::Picture(eng::Object& parent, std::string name, std::string_view sprite, eng::Vec2 position,
                                    eng::Vec2 size, eng::Color tint) {
    auto& image = Rect(parent, std::move(name), position, size).AddComponent<eng::Image>();
    image.sprite = parent.GetWorld().GetResources().GetSprite(sprite);
    // Only logged: the image component stays without a sprite, so the returned reference is valid
    // either way.
    if (!image.sprite) eng::Log::Error("picture \"" + std::string(sprite) + "\" is not in the asset folder");
    image.color = tint;
    return image;
}

eng::Text& ServiceWidgets::Title(eng::Object& parent, std::string name, std::string text, eng::Vec2 position,
                                 eng::Vec2 size, float fontSize) {
    // Leaves out the alignment, so a title is centred by the default of Words, which also makes it
    // bold.
    eng::Text& title = Words(parent, std::move(name), std::move(text), position, size, fontSize, TITLE_INK);
    title.outline = true;
    title.outlineColor = TITLE_OUTLINE;
    return title;
}

eng::Text& ServiceWidgets::Words(eng::Object& parent, std::string name, std::string text, eng::Vec2 position,
                                 eng::Vec2 size, float fontSize, eng::Color ink, eng::Text::Align align) {
    auto& label = Rect(parent, std::move(name), position, size).AddComponent<eng::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = ink;
    label.bold = true;
    label.alignment = align;
    return label;
}

eng::Button& ServiceWidgets::CloseButton(eng::Object& parent, std::string name, eng::Vec2 position) {
    eng::Image& face = Picture(parent, std::move(name), CLOSE_BUTTON, position, CLOSE_SIZE);
    face.raycastTarget = true;
    auto& button = face.GetObject().AddComponent<eng::Button>();
    // The button and its graphic sit on the same object. No press handler is attached here; the
    // caller wires the returned button.
    button.targetGraphic = &face;
    return button;
}

std::string ServiceWidgets::Localized(const char* key) { return LocalizedText::Label(key); }
