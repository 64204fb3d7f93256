#pragma once
// An item's cooldown: a radial overlay that starts full and empties at a steady rate.
namespace rules {

constexpr float COOLDOWN_GUARD = 0.01f;  // a press is refused while this much of a cooldown remains

// The designers' seconds, as whole seconds.
int CooldownSeconds(float tunedSeconds);
// The share of the overlay that empties per second; a zero delay empties it at once.
float CooldownRate(int seconds);
float CooldownFillAfter(float fill, float rate, float deltaTime);
bool IsCoolingDown(float fill);

// A Santa's stay: the tuned seconds plus the glove's extra, as whole seconds.
int SantaStaySeconds(int tunedSeconds, float gloveExtraSeconds);

}  // namespace rules
