/*
 * Makes the common pieces of a scene, each as a new child of the given parent with its component
 * set up. The helpers build on one another: Image and Label place their object through Node,
 * LocalizedLabel adds a key binding to a Label, and Button makes an Image pressable. Each returns
 * a reference, so the caller can go on adjusting the piece.
 */
#include "content/SceneKit.h"

#include "data/LocalizedText.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace content {

// An empty path means no picture is wanted and gives null silently; an unknown path gives null too
// but logs an error, and building goes on.
const eng::Sprite* SceneKit::Sprite(std::string_view path) const {
    if (path.empty()) return nullptr;
    const eng::Sprite* s = resources.GetSprite(path);
    if (!s) eng::Log::Error("picture \"" + std::string(path) + "\" is not in the asset folder");
    return s;
}

eng::Object& SceneKit::Node(eng::Object& parent, std::string name, eng::Vec2 position, eng::Vec2 size) const {
    eng::Object& o = parent.CreateChild(std::move(name));
    o.Transform().anchoredPosition = position;
    o.Transform().sizeDelta = size;
    return o;
}

eng::Image& SceneKit::Image(eng::Object& parent, std::string name, std::string_view sprite, eng::Vec2 position,
                            eng::Vec2 size, eng::Color color) const {
    eng::Object& o = Node(parent, std::move(name), position, size);
    auto& image = o.AddComponent<eng::Image>();
    image.sprite = Sprite(sprite);
    image.color = color;
    return image;
}

// Takes no place or size because the stretched rectangle follows its parent. No sprite is set, and
// whether it catches presses is left to the caller.
eng::Image& SceneKit::Panel(eng::Object& parent, std::string name, eng::Color color) const {
    eng::Object& o = parent.CreateChild(std::move(name));
    o.Transform().StretchToParent();
    auto& image = o.AddComponent<eng::Image>();
    image.color = color;
    return image;
}

eng::Text& SceneKit::Label(eng::Object& parent, std::string name, std::string text, eng::Vec2 position, eng::Vec2 size,
                           float fontSize, eng::Color color, eng::Text::Align align) const {
    eng::Object& o = Node(parent, std::move(name), position, size);
    auto& label = o.AddComponent<eng::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = align;
    // Every label starts bold with a nearly white outline; callers that want another look change
    // it on the returned reference.
    label.bold = true;
    label.outline = true;
    label.outlineColor = {1, 1, 1, 0.9f};
    return label;
}

eng::Text& SceneKit::LocalizedLabel(eng::Object& parent, std::string name, std::string key, eng::Vec2 position,
                                    eng::Vec2 size, float fontSize, eng::Color color, eng::Text::Align align) const {
    eng::Text& label = Label(parent, std::move(name), {}, position, size, fontSize, color, align);
    auto& binding = label.GetObject().AddComponent<LocalizedText>();
    binding.key = std::move(key);
    // The key has to be set before this call. The label was made with an empty text, so it shows
    // nothing until one is applied.
    binding.ApplyIfReady();
    return label;
}

eng::Button& SceneKit::Button(eng::Object& parent, std::string name, std::string_view sprite, eng::Vec2 position,
                              eng::Vec2 size) const {
    eng::Image& image = Image(parent, std::move(name), sprite, position, size);
    image.raycastTarget = true;
    auto& button = image.GetObject().AddComponent<eng::Button>();
    // The image sits on the same object as the button that points to it. No click handler is set
    // here, so the button does nothing until one is bound.
    button.targetGraphic = &image;
    return button;
}

}  // namespace content
