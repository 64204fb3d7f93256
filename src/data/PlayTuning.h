#pragma once
// The tuning values of the play scene that designers set in assets/data/play.json: the play
// controller's spawn, attacker, coin and glove-ability values and the item manager's cooldowns,
// torch time and reward weights. A missing file or field keeps the default below; a malformed file
// or a value of the wrong type is logged and never stops the game.
#include <array>
#include <filesystem>
#include <string_view>

#include "engine/Ease.h"

struct PlayTuning {
    // ---- play controller ----
    float feverDecrease = 0.45f;  // gauge drain per second; one finger fills it only below ~0.98
    float rubSensivity = 100.0f;  // divisor of rub damage, must stay positive
    float touchEffDelay = 0.033f;
    float minCreateDelay = 6.0f;
    float maxCreateDelay = 10.0f;
    float santaDamage = 2.5f;
    int santaDuration = 10;
    float penguinDamage = 300.0f;
    float sunDamage = 60.0f;
    float sunAttackDelay = 0.1f;
    float minCreateAdsDelay = 150.0f;
    float maxCreateAdsDelay = 240.0f;
    float minAnimDuration = 0.6f;
    float maxAnimDuration = 1.0f;
    eng::Ease easyAnimType = eng::Ease::InQuad;
    float minCreateLightDelay = 2.0f;
    float maxCreateLightDelay = 4.0f;
    int minLightValue = 400;
    int maxLightValue = 1200;
    int minDamageWitchValue = 200;
    int maxDamageWitchValue = 600;
    float questionDelay = 5.0f;

    // ---- item manager, by item kind TORCH, SANTA, PENGUIN, SUN ----
    float cooltime_Torch = 20.0f;
    float cooltime_Santa = 25.0f;
    float cooltime_Penguin = 25.0f;
    float cooltime_Sun = 30.0f;
    std::array<int, 4> duration{10, 0, 0, 0};  // burn seconds; only the torch's entry is read
    std::array<int, 4> getItemPer{50, 25, 15, 10};
    std::array<bool, 4> getItem{};

    // The file's values over the defaults.
    static PlayTuning Load(const std::filesystem::path& file);
    static PlayTuning Parse(std::string_view text, std::string_view source);
};
