#pragma once
// Shows an image as much as a label: a plate behind a word takes the word's alpha every update,
// so it fades in and out with it, one frame behind the tween that moves the word.
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"

class FadeWithText : public eng::Component {
public:
    const eng::Text* text = nullptr;  // scene-set

protected:
    void Start() override { image = GetObject().GetComponent<eng::Image>(); }
    void Update() override {
        if (image && text) image->color.a = text->color.a;
    }

private:
    eng::Image* image = nullptr;
};
