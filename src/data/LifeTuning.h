#pragma once
// The tuning values of what moves on the play screen, from assets/data/life.json: how long each
// pooled effect stays out, each passing creature's speed, frame time and flight heights, the
// drifting strips, the ice sparkles, the torch flicker and the clear banner's rays. A missing file
// or field keeps the default below; a value that cannot work (a delay of 0 or less, a speed of 0,
// a range written backwards) is repaired with one log line, never left to hang or crash the game.
#include <array>
#include <filesystem>
#include <string_view>

#include "rules/ScConst.h"

struct LifeTuning {
    // Pooled effect templates, in the order of EFFECT_NAMES.
    enum Effect {
        TOUCH_NORMAL,
        TOUCH_SPECIAL,
        TOUCH_FEVER,
        TOUCH_LIGHT,
        BAT_NORMAL,
        BAT_SPECIAL,
        BIRD_TOUCH,
        COIN,
        EFFECT_COUNT
    };
    static constexpr std::array<const char*, EFFECT_COUNT> EFFECT_NAMES{
        "EffTouch_Normal",     "EffTouch_Special",     "EffTouch_Fever", "EffTouch_Light",
        "EffTouch_Bat_Normal", "EffTouch_Bat_Special", "EffTouch_Bird",  "Gold"};
    // The passing creatures by kind, then the three summoned attackers by item (Santa, penguin, sun).
    static constexpr std::array<const char*, 10> CREATURE_NAMES{"Bird",     "Bear",    "Chicken", "Citrus",  "Cloud",
                                                                "Icecream", "Snowman", "Santa",   "Penguin", "Sun"};
    static constexpr int FIRST_ATTACKER_ROW = 7;
    static constexpr std::array<const char*, 3> STRIP_NAMES{"Wave", "Artic", "Cloud"};

    struct Creature {
        float MoveSpeed = 2.7f;       // world units a second
        float SpChangeDelay = 0.12f;  // seconds a frame stays
        float BackDelay = 4.0f;       // the one-shot's longest pause at the top, at least 2
        float minPosY = 300.0f, maxPosY = 1000.0f;
        int posNum = 0;        // the bear's side: 0 random, 1 right, -1 left
        float posY = -950.0f;  // the bear's height
    };
    struct Strip {
        float Speed = 0.1f;          // world units a second, leftwards; 0 stands still
        float heightSpread = 40.0f;  // re-entry height varies this much around the strip's place
    };
    struct Sparkle {
        float startDelay = 1.5f;
        float effDelay = 1.0f;
        float minDelay = 0.6f, maxDelay = 2.0f;
    };

    std::array<float, EFFECT_COUNT> effectDelay{0.45f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 0.6f, 3.0f};
    std::array<Creature, CREATURE_NAMES.size()> creatures{};
    std::array<Strip, 3> strips{Strip{0.75f, 40.0f}, Strip{0.1f, 30.0f}, Strip{0.02f, 120.0f}};
    Sparkle sparkle{};
    float torchDelay = 0.04f;   // the first flame frame's time
    float rayRotSpeed = 40.0f;  // degrees a second of the clear banner's rays

    float EffectDelay(Effect e) const { return effectDelay[static_cast<std::size_t>(e)]; }
    const Creature& CreatureOf(int kind) const { return creatures[static_cast<std::size_t>(kind)]; }
    // The attacker that item SANTA, PENGUIN or SUN summons.
    const Creature& AttackerOf(int item) const {
        return creatures[static_cast<std::size_t>(FIRST_ATTACKER_ROW + item - ScConst::SANTA)];
    }

    static LifeTuning Load(const std::filesystem::path& file);
    static LifeTuning Parse(std::string_view text, std::string_view source);
};
