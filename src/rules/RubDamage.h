#pragma once
// What one rub, tap or attacker hit takes off the block's hit points. Every value drawn at random
// is drawn by the caller and handed in, so the arithmetic is the same on every run and in tests.
namespace rules {

constexpr int MAX_HP = 999999999;
constexpr float RUB_PIXEL_FACTOR = 7.0f;  // damage per pixel moved, times glove power, over sensitivity
constexpr int FEVER_TAP_FACTOR = 10000;   // a fever tap is worth this many glove powers, over sensitivity
constexpr int DESKTOP_RUB_FACTOR = 100;   // one frame of a held mouse button
constexpr float CRUSH_SHARE = 0.8f;       // of the hit points left, when the crusher glove crushes

// The raw worth of a finger moved this many pixels, of a fever tap, and of a desktop rub frame.
int MoveRubValue(float movedPixels, int glovePower, float sensitivity);
int FeverTapValue(int glovePower, float sensitivity);
int DesktopRubValue(int glovePower, float sensitivity);

// A rub's damage: the fever factor applies to the raw worth (cut to whole points), then the torch.
int RubDamage(int rubValue, float feverFactor, float torchFactor);
int CrushDamage(int hitPoints);

// Santas strike together, each with the tuned damage; the penguin and the sun strike once.
int SantaDamage(float santaDamage, int santas, int glovePower, float feverFactor, float attackRatio, float itemFactor);
int AttackerDamage(float damageFactor, int glovePower, float feverFactor, float itemFactor);

// Hit points after a hit, kept within 0 .. MAX_HP (a negative hit heals, within the cap).
int HitPointsAfter(int hitPoints, int damage);

}  // namespace rules
