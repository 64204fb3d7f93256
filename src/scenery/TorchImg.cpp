/*
 * Steps through the frame list on a countdown and draws a new random time after each step.
 */
#include "scenery/TorchImg.h"

#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace {

constexpr float MIN_FRAME = 0.03f;
constexpr float MAX_FRAME = 0.05f;

}  // namespace

void TorchImg::OnEnable() {
    if (!img) img = GetObject().GetComponent<eng::Image>();
    num = 0;
    timer = Delay;
    Show();
}

void TorchImg::Update() {
    timer -= Time().deltaTime;
    if (timer > 0) return;
    num += 1;
    // With an empty list this holds num at 0, and the bounds check in Show leaves the picture
    // alone.
    if (num >= static_cast<int>(spTorch.size())) num = 0;
    Show();
    Delay = Rng().Range(MIN_FRAME, MAX_FRAME);
    timer = Delay;
}

void TorchImg::Show() {
    if (img && num < static_cast<int>(spTorch.size())) img->sprite = spTorch[static_cast<std::size_t>(num)];
}
