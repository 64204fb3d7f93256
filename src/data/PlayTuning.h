#pragma once
// The tuning values of the play scene that designers set in assets/data/play.json: the play
// controller's spawn, attacker, coin and glove-ability values and the item manager's cooldowns,
// torch time and reward weights. A missing file or field keeps its default; a malformed file, a
// value of the wrong type or one outside its range is logged and never stops the game.
//
// Every value's key, default and valid range are written once, in the tables of PlayTuning.cpp:
// a default-constructed PlayTuning already holds the defaults.
#include <array>
#include <filesystem>
#include <span>
#include <string_view>
#include <variant>

#include "engine/Ease.h"

struct PlayTuning {
    // ---- play controller ----
    float feverDecrease;  // gauge drain per second; one finger fills it only below ~0.98
    float rubSensivity;   // divisor of rub damage
    float touchEffDelay;
    float minCreateDelay, maxCreateDelay;
    float santaDamage;
    int santaDuration;
    float penguinDamage;
    float sunDamage, sunAttackDelay;
    float minCreateAdsDelay, maxCreateAdsDelay;
    float minAnimDuration, maxAnimDuration;
    eng::Ease easyAnimType;
    float minCreateLightDelay, maxCreateLightDelay;
    int minLightValue, maxLightValue;
    int minDamageWitchValue, maxDamageWitchValue;
    float questionDelay;

    // ---- item manager, by item kind TORCH, SANTA, PENGUIN, SUN ----
    float cooltime_Torch, cooltime_Santa, cooltime_Penguin, cooltime_Sun;
    std::array<int, 4> duration;  // burn seconds; only the torch's entry is read
    std::array<int, 4> getItemPer;
    std::array<bool, 4> getItem;

    // One number of the file: a value outside [low, high) is logged and its default kept.
    struct Number {
        const char* key;
        std::variant<float PlayTuning::*, int PlayTuning::*> field;
        double fallback;
        double low, high;
        const char* rule;  // why the range is what it is; empty says only the range
    };
    // A list of four whole numbers, one per item kind; a negative entry becomes 0.
    struct IntList {
        const char* key;
        std::array<int, 4> PlayTuning::*field;
        std::array<int, 4> fallback;
        const char* entry;  // what one entry is, for the log line
    };

    PlayTuning();

    // The file's values over the defaults.
    static PlayTuning Load(const std::filesystem::path& file);
    static PlayTuning Parse(std::string_view text, std::string_view source);

    static std::span<const Number> Numbers();
    static bool IsKnownKey(std::string_view key);
};
