/*
 * Fills the play scene's lookup tables once and then answers queries from them by number. Awake
 * publishes the instance and runs Load, which takes ice pictures, icons and templates from the
 * catalogue by fixed names and the designer data from the JSON files. The name lists below are
 * positional: an entry's place is the number callers pass to the matching getter. Getters with an
 * index go through Row, Entry, FieldOf or IsBand, so a number outside a table gives a fallback
 * value.
 */
#include "data/AssetManager.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/Log.h"
#include "engine/World.h"

namespace {

constexpr std::array<const char*, ScConst::MAX_ITEM_COUNT> ITEM_ICONS{"Item/ImgTorch", "Item/ImgSanta",
                                                                      "Item/ImgPenguin", "Item/ImgSun", "Item/ImgGold"};
constexpr std::array<const char*, ScConst::RUB_EFFECT_COUNT> EFF_TOUCH{"EffTouch_Normal0", "EffTouch_Normal1",
                                                                       "EffTouch_Normal2"};
constexpr std::array<const char*, 1> EFF_SPECIAL_TOUCH{"EffTouch_Special"};
// Entry 0 stays empty: the torch summons nobody.
constexpr std::array<const char*, 4> ITEM_TEMPLATES{nullptr, "Santa", "Penguin", "Sun"};
// The position here is the number GetCreature takes, so reordering changes which creature a caller
// gets. The member array must grow along with this list, because LoadTemplates writes one slot per
// name.
constexpr std::array<const char*, 7> CREATURES{"Bird", "Bear", "Chicken", "Citrus", "Cloud", "Icecream", "Snowman"};
template <class Table>
const typename Table::value_type* Row(const Table& table, int n) {
    // The result points into the table itself and is good only as long as the table is neither
    // resized nor replaced.
    if (n < 0 || static_cast<std::size_t>(n) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(n)];
}

template <class Table>
typename Table::value_type Entry(const Table& table, int n) {
    // A missing row becomes a value-initialised entry, which is null for pointers and 0 for
    // numbers.
    const auto* row = Row(table, n);
    return row ? *row : typename Table::value_type{};
}

// One field of a table row, or the fallback when the row is outside the table; a copy, so no
// caller can be left holding a reference into a fallback that is gone.
template <class Table, class Field>
Field FieldOf(const Table& table, int n, Field Table::value_type::*field, const std::type_identity_t<Field>& fallback) {
    const auto* row = Row(table, n);
    return row ? row->*field : fallback;
}

// Has to pass before a band number is cast and used as an index, since the band getters index the
// array directly.
bool IsBand(int type) { return type >= 0 && type < ScConst::BAND_COUNT; }

}  // namespace

// ---- filling ----

void AssetManager::Awake() {
    gAssetManager = this;
    const eng::Resources& resources = GetWorld().GetResources();
    Load(resources, resources.Root() / "data");
}

void AssetManager::OnDestroy() {
    // If another instance has taken over the pointer in the meantime, destroying this one must
    // leave it alone.
    if (gAssetManager == this) gAssetManager = nullptr;
}

// Running it again overwrites the earlier entries; the designer tables are replaced as a whole, so
// pointers into them, such as the one from GetSpCloud, do not survive a reload.
void AssetManager::Load(const eng::Resources& resources, const std::filesystem::path& dataFolder) {
    LoadIce(resources);
    for (std::size_t k = 0; k < ITEM_ICONS.size(); ++k) spItem[k] = resources.GetSprite(ITEM_ICONS[k]);
    LoadTemplates(resources);
    tables = AssetTables::Read(resources, dataFolder);
}

void AssetManager::LoadIce(const eng::Resources& resources) {
    // A catalogue lookup per cell; no picture is decoded here.
    for (int level = 0; level < ScConst::MAX_LEVEL; ++level) {
        // Level 3, stage 7 is looked up as "Prefabs/3/7"; both numbers count from 0.
        const std::string prefix = "Prefabs/" + std::to_string(level) + "/";
        for (int stage = 0; stage < STAGE_COUNT; ++stage) {
            spIce[static_cast<std::size_t>(level)][static_cast<std::size_t>(stage)] =
                resources.GetSprite(prefix + std::to_string(stage));
        }
    }
}

void AssetManager::LoadTemplates(const eng::Resources& resources) {
    std::string missing;
    const auto lookup = [&](const char* name) -> const eng::Template* {
        // A null name marks a slot that is empty on purpose, so it is not listed as missing.
        if (!name) return nullptr;
        const eng::Template* t = resources.GetTemplate(name);
        if (!t) missing += std::string(missing.empty() ? "" : ", ") + name;
        return t;
    };
    for (std::size_t k = 0; k < EFF_TOUCH.size(); ++k) effTouch[k] = lookup(EFF_TOUCH[k]);
    for (std::size_t k = 0; k < EFF_SPECIAL_TOUCH.size(); ++k) effSpecialTouch[k] = lookup(EFF_SPECIAL_TOUCH[k]);
    // Pairs each name with the address of the member it fills, so one loop serves them all; a new
    // single template needs a line here and a larger array size.
    const std::array<std::pair<const char*, const eng::Template**>, 8> singles{{
        {"EffTouch_Fever", &effFeverTouch},
        {"EffTouch_Light", &effLightTouch},
        {"EffTouch_Bat_Normal", &effBatNormal},
        {"EffTouch_Bat_Special", &effBatSpecial},
        {"EffTouch_Bird", &effTouchBird},
        {"EffPenguinAttack", &effPenguinAttack},
        {"PrefClearUI", &prefClearUI},
        {"Gold", &gold},
    }};
    for (const auto& [name, field] : singles) *field = lookup(name);
    for (std::size_t k = 0; k < ITEM_TEMPLATES.size(); ++k) item[k] = lookup(ITEM_TEMPLATES[k]);
    for (std::size_t k = 0; k < CREATURES.size(); ++k) creature[k] = lookup(CREATURES[k]);
    // Effects and creatures still to be built leave their templates out; their features stay off
    // until content registers them. A template that play actually asks for is reported where it is used.
    if (!missing.empty()) eng::Log::Info("templates not registered yet (their entries stay empty): " + missing);
}

// ---- lookups ----

int AssetManager::GetHp(int n) const {
    const std::uint32_t value = Entry(tables.levels.hp, n);
    // The table holds unsigned 32-bit values, so large ones are capped before the cast: 3000000000
    // comes back as 2147483647 instead of turning negative.
    return static_cast<int>(std::min<std::uint32_t>(value, std::numeric_limits<int>::max()));
}

eng::Vec2 AssetManager::GetBirdGold(int n) const { return Entry(tables.levels.birdGold, n); }

const eng::Sprite* AssetManager::GetSpIce(int level, int n) const {
    const auto* row = Row(spIce, level);
    // Level and stage are checked separately, so a bad number in either one gives null.
    return row ? Entry(*row, n) : nullptr;
}

int AssetManager::GetSpCount(int level) const {
    const auto* row = Row(spIce, level);
    if (!row) return 0;
    // With stages 0, 1 and 3 present the first null is at 2, so the result is 2, while
    // GetSpIceCount gives 3. With no gap the search ends at the row's end and the result is
    // STAGE_COUNT.
    const auto gap = std::find(row->begin(), row->end(), nullptr);
    return static_cast<int>(gap - row->begin());
}

int AssetManager::GetSpIceCount(int ice) const {
    const auto* row = Row(spIce, ice);
    if (!row) return 0;
    return static_cast<int>(std::count_if(row->begin(), row->end(), [](const eng::Sprite* s) { return s != nullptr; }));
}

const eng::Sprite* AssetManager::GetSpBackground(int type, int n) const {
    if (!IsBand(type)) return nullptr;
    return Entry(tables.bands[static_cast<std::size_t>(type)].background, n);
}

const std::vector<const eng::Sprite*>* AssetManager::GetSpCloud(int type) const {
    // Hands out the address of the stored list, not a copy; a valid band without clouds gives an
    // empty list, and only a bad band gives null.
    return IsBand(type) ? &tables.bands[static_cast<std::size_t>(type)].clouds : nullptr;
}

eng::Color AssetManager::GetSkyColor(int type) const {
    return IsBand(type) ? tables.bands[static_cast<std::size_t>(type)].sky : eng::Color::White();
}

const eng::AudioClip* AssetManager::GetBandMusic(int type) const {
    return IsBand(type) ? tables.bands[static_cast<std::size_t>(type)].music : nullptr;
}

const eng::Sprite* AssetManager::GetSpGlove(int n) const { return FieldOf(tables.gloves, n, &Glove::hand, nullptr); }

std::string AssetManager::GetGloveName(int n) const { return FieldOf(tables.gloves, n, &Glove::name, {}); }

std::string AssetManager::GetGloveDesc(int n) const { return FieldOf(tables.gloves, n, &Glove::desc, {}); }

// The fallback applies only to a number outside the table; a row that exists keeps its own power,
// even 0.
int AssetManager::GetGlovePower(int n) const {
    // A glove missing from the table still melts the ice, slowly; the load logged why.
    return FieldOf(tables.gloves, n, &Glove::power, 1);
}

int AssetManager::GetGloveGold(int n) const { return FieldOf(tables.gloves, n, &Glove::gold, 0); }

const eng::Sprite* AssetManager::GetSpGloveShop(int n) const {
    return FieldOf(tables.gloves, n, &Glove::shop, nullptr);
}

const eng::Sprite* AssetManager::GetSpGloveShopPopup(int n) const {
    return FieldOf(tables.gloves, n, &Glove::popup, nullptr);
}

// Icons come from the fixed list and cover every reward kind, gold included, whereas the item
// getters below read the rows of the items file.
const eng::Sprite* AssetManager::GetSpItem(int n) const { return Entry(spItem, n); }

std::string AssetManager::GetItemName(int n) const { return FieldOf(tables.items, n, &Item::name, {}); }

std::string AssetManager::GetItemDesc(int n) const { return FieldOf(tables.items, n, &Item::desc, {}); }

int AssetManager::GetItemGold(int n) const { return FieldOf(tables.items, n, &Item::gold, 0); }

const eng::Sprite* AssetManager::GetSpItemShop(int n) const { return FieldOf(tables.items, n, &Item::shop, nullptr); }

const eng::Sprite* AssetManager::GetSpItemShopPopup(int n) const {
    return FieldOf(tables.items, n, &Item::popup, nullptr);
}

// The length of this list comes from the sounds file, so a number that works with one file may
// give null with a shorter one.
const eng::AudioClip* AssetManager::GetRubClips(int n) const { return Entry(tables.sounds.rubClips, n); }
const eng::AudioClip* AssetManager::GetClips(ScConst::Clip n) const { return Entry(tables.sounds.clips, n); }

const eng::Template* AssetManager::GetEffTouch(int n) const { return Entry(effTouch, n); }
const eng::Template* AssetManager::GetEffSpecialTouch(int n) const { return Entry(effSpecialTouch, n); }
// Number 0 gives null even when everything is registered, so callers have to expect an empty
// result.
const eng::Template* AssetManager::GetItem(int n) const { return Entry(item, n); }
const eng::Template* AssetManager::GetCreature(int n) const { return Entry(creature, n); }
