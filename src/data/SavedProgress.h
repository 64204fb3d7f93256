#pragma once
// Every preference key the game keeps, with its default, its reader and its writer, so no other
// code spells a key. Values are written the moment they change; the store makes them durable.
//
// Reads keep values inside the ranges the writers promise (level 0..89, gold 0..999999, glove
// state 0..2, counts from 0, volumes 0..1): a store edited by hand or written by an older build
// must not send the game past the end of its tables. Each out-of-range value read is logged. A
// glove state outside 0..2 is the exception: it reads as not owned and is never rewritten.
#include <array>
#include <bitset>
#include <optional>
#include <string>

#include "rules/ScConst.h"

namespace eng {
class Prefs;
}

class SavedProgress {
public:
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* GOLD = "GOLD";
    static constexpr const char* GLOVE_PREFIX = "BuyGlove_";
    static constexpr const char* BGM_VOLUME = "BGM_Volume";
    static constexpr const char* SFX_VOLUME = "SFX_Volume";
    static constexpr const char* PLAY_SECONDS = "PlaySeconds";  // time spent playing, whole seconds
    static constexpr int MAX_ITEM_STOCK = 9999;                 // the most units of one item a player holds
    static constexpr std::array<const char*, 4> ITEM_KEYS{"TORCH", "SANTA", "PENGUIN", "SUN"};
    static constexpr int MAX_GOLD = 999999;

    explicit SavedProgress(eng::Prefs& store) : prefs(store) {}

    // "BuyGlove_" + n.
    static std::string GloveKey(int n);
    // The key of item kind 0..3; null for any other kind (gold has no stock).
    static const char* ItemKey(int type);

    // ---- level and gold ----
    int LoadLevel() const;      // 0 when absent
    bool SaveLevel(int level);  // kept within 0..89
    int LoadGold() const;       // 0 when absent
    bool SaveGold(int gold);    // kept within 0..999999

    // ---- gloves: 0 not owned (BUY), 1 owned (EQUIP), 2 in use (USE) ----
    int GloveState(int n) const;  // 0 when absent or not a known state
    bool SetGloveState(int n, int state);
    // The lowest glove in use, or none.
    std::optional<int> EquippedGlove() const;
    // The shop's first step: on a first start glove 0 is owned and in use; afterwards all ten
    // keys exist and exactly one glove is in use. Returns the states, glove by glove.
    std::array<int, ScConst::MAX_GLOVE_COUNT> PrepareGloveStates();
    bool BuyGlove(int n);    // owned, not yet in use
    bool EquipGlove(int n);  // every glove in use becomes owned, then n is in use

    // ---- items 0..3 ----
    int ItemCount(int type) const;           // 0 when absent or for another kind
    bool SetItemCount(int type, int count);  // a negative count is stored as 0

    // ---- time played, 0 when absent ----
    int LoadPlaySeconds() const;
    bool SavePlaySeconds(int seconds);  // a negative time is stored as 0

    // ---- volumes, 1.0 when absent ----
    float BgmVolume() const;
    bool SetBgmVolume(float volume);
    float SfxVolume() const;
    bool SetSfxVolume(float volume);

    // Reset of progress: every key goes; the tutorial flags file is not here and stays.
    bool DeleteAll();

private:
    int ReadInt(const std::string& key, int fallback, int low, int high) const;
    float ReadVolume(const char* key) const;
    bool HasUnknownGloveState(int n) const;

    eng::Prefs& prefs;
    mutable std::bitset<ScConst::MAX_GLOVE_COUNT> reportedGloves;  // each bad glove key is logged once
};
