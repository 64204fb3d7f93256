#include "data/SavedProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

constexpr int LAST_LEVEL = ScConst::MAX_LEVEL - 1;

bool IsGlove(int n) { return n >= 0 && n < ScConst::MAX_GLOVE_COUNT; }
bool IsGloveState(int state) { return state >= ScConst::BUY && state <= ScConst::USE; }

}  // namespace

std::string SavedProgress::GloveKey(int n) { return GLOVE_PREFIX + std::to_string(n); }

const char* SavedProgress::ItemKey(int type) {
    if (type < 0 || type >= static_cast<int>(ITEM_KEYS.size())) return nullptr;
    return ITEM_KEYS[static_cast<std::size_t>(type)];
}

int SavedProgress::ReadInt(const std::string& key, int fallback, int low, int high) const {
    if (!prefs.HasKey(key)) return fallback;
    const int value = prefs.GetInt(key, fallback);
    if (value >= low && value <= high) return value;
    const int kept = std::clamp(value, low, high);
    eng::Log::Error("saved \"" + key + "\" was " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
                    std::to_string(high) + "; " + std::to_string(kept) + " used");
    return kept;
}

float SavedProgress::ReadVolume(const char* key) const {
    if (!prefs.HasKey(key)) return 1.0f;
    const float value = prefs.GetFloat(key, 1.0f);
    if (value >= 0.0f && value <= 1.0f) return value;
    const float kept = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
    eng::Log::Error(std::string("saved \"") + key + "\" was outside 0..1; " + std::to_string(kept) + " used");
    return kept;
}

// ---- level and gold ----

int SavedProgress::LoadLevel() const { return ReadInt(LEVEL, 0, 0, LAST_LEVEL); }
bool SavedProgress::SaveLevel(int level) { return prefs.SetInt(LEVEL, std::clamp(level, 0, LAST_LEVEL)); }
int SavedProgress::LoadGold() const { return ReadInt(GOLD, 0, 0, MAX_GOLD); }
bool SavedProgress::SaveGold(int gold) { return prefs.SetInt(GOLD, std::clamp(gold, 0, MAX_GOLD)); }

int SavedProgress::LoadPlaySeconds() const { return ReadInt(PLAY_SECONDS, 0, 0, std::numeric_limits<int>::max()); }
bool SavedProgress::SavePlaySeconds(int seconds) { return prefs.SetInt(PLAY_SECONDS, std::max(seconds, 0)); }

// ---- gloves ----

// Clamping would turn an unknown state such as 7 into "in use" and hand the player a glove never
// bought, so an unknown state reads as not owned and stays in the store as it was.
int SavedProgress::GloveState(int n) const {
    const std::string key = GloveKey(n);
    const int state = prefs.GetInt(key, ScConst::BUY);
    if (IsGloveState(state)) return state;
    if (IsGlove(n) && !reportedGloves.test(static_cast<std::size_t>(n))) {
        reportedGloves.set(static_cast<std::size_t>(n));
        eng::Log::Error("saved \"" + key + "\" was " + std::to_string(state) +
                        ", not a glove state (0..2); that glove counts as not owned");
    }
    return ScConst::BUY;
}

bool SavedProgress::HasUnknownGloveState(int n) const {
    const std::string key = GloveKey(n);
    return prefs.HasKey(key) && !IsGloveState(prefs.GetInt(key, ScConst::BUY));
}

bool SavedProgress::SetGloveState(int n, int state) {
    if (!IsGlove(n) || !IsGloveState(state)) return false;
    return prefs.SetInt(GloveKey(n), state);
}

std::optional<int> SavedProgress::EquippedGlove() const {
    for (int n = 0; n < ScConst::MAX_GLOVE_COUNT; ++n) {
        if (GloveState(n) == ScConst::USE) return n;
    }
    return std::nullopt;
}

std::array<int, ScConst::MAX_GLOVE_COUNT> SavedProgress::PrepareGloveStates() {
    // On a first start the free glove is owned and in use. A store that lacks its key but already has
    // a glove in use (edited by hand, or from an older build) keeps that choice: the free glove is
    // then only owned, instead of a second glove in use taking the player's over.
    if (!prefs.HasKey(GloveKey(0))) {
        bool otherInUse = false;
        for (int n = 1; n < ScConst::MAX_GLOVE_COUNT; ++n) otherInUse = otherInUse || GloveState(n) == ScConst::USE;
        prefs.SetInt(GloveKey(0), otherInUse ? ScConst::EQUIP : ScConst::USE);
    }
    std::array<int, ScConst::MAX_GLOVE_COUNT> states{};
    for (int n = 0; n < ScConst::MAX_GLOVE_COUNT; ++n) states[static_cast<std::size_t>(n)] = GloveState(n);

    // An equip is two writes; a crash between them can leave no glove in use, or two. The lowest in
    // use is the one play starts with, so it stays; with none, the lowest owned glove takes over (the
    // free first glove when none is owned), so the player never plays bare-handed.
    const auto inUse = std::find(states.begin(), states.end(), ScConst::USE);
    if (inUse == states.end()) {
        const auto owned = std::find(states.begin(), states.end(), ScConst::EQUIP);
        const auto chosen = owned != states.end() ? owned : states.begin();
        *chosen = ScConst::USE;
        eng::Log::Error("no glove was in use in the saved progress; glove " + std::to_string(chosen - states.begin()) +
                        " put in use");
    } else {
        std::replace(inUse + 1, states.end(), ScConst::USE, ScConst::EQUIP);
    }
    for (int n = 0; n < ScConst::MAX_GLOVE_COUNT; ++n) {
        if (!HasUnknownGloveState(n)) prefs.SetInt(GloveKey(n), states[static_cast<std::size_t>(n)]);
    }
    return states;
}

bool SavedProgress::BuyGlove(int n) { return SetGloveState(n, ScConst::EQUIP); }

bool SavedProgress::EquipGlove(int n) {
    if (!IsGlove(n)) return false;
    bool stored = true;
    for (int p = 0; p < ScConst::MAX_GLOVE_COUNT; ++p) {
        if (p != n && GloveState(p) == ScConst::USE) stored = SetGloveState(p, ScConst::EQUIP) && stored;
    }
    return SetGloveState(n, ScConst::USE) && stored;
}

// ---- items ----

int SavedProgress::ItemCount(int type) const {
    const char* key = ItemKey(type);
    return key ? ReadInt(key, 0, 0, MAX_ITEM_STOCK) : 0;
}

bool SavedProgress::SetItemCount(int type, int count) {
    const char* key = ItemKey(type);
    return key && prefs.SetInt(key, std::max(count, 0));
}

// ---- volumes ----

float SavedProgress::BgmVolume() const { return ReadVolume(BGM_VOLUME); }
bool SavedProgress::SetBgmVolume(float volume) { return prefs.SetFloat(BGM_VOLUME, volume); }
float SavedProgress::SfxVolume() const { return ReadVolume(SFX_VOLUME); }
bool SavedProgress::SetSfxVolume(float volume) { return prefs.SetFloat(SFX_VOLUME, volume); }

bool SavedProgress::DeleteAll() { return prefs.DeleteAll(); }
