#include "data/AssetManager.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <type_traits>

#include "data/JsonFile.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

using Json = JsonFile::Json;

constexpr std::array<const char*, ScConst::MAX_ITEM_COUNT> ITEM_ICONS{
    "Item/ImgTorch", "Item/ImgSanta", "Item/ImgPenguin", "Item/ImgSun", "Item/ImgGold"};
constexpr std::array<const char*, ScConst::RUB_EFFECT_COUNT> EFF_TOUCH{"EffTouch_Normal0", "EffTouch_Normal1", "EffTouch_Normal2"};
constexpr std::array<const char*, 1> EFF_SPECIAL_TOUCH{"EffTouch_Special"};
// Entry 0 stays empty: the torch summons nobody.
constexpr std::array<const char*, 4> ITEM_TEMPLATES{nullptr, "Santa", "Penguin", "Sun"};
constexpr std::array<const char*, 7> CREATURES{"Bird", "Bear", "Chicken", "Citrus", "Cloud", "Icecream", "Snowman"};
// The clip table is keyed by the constants' names so a reordered file cannot swap two sounds.
constexpr std::array<const char*, ScConst::CLIP_COUNT> CLIP_NAMES{
    "CLIP_ADS",          "CLIP_BIRD",       "CLIP_BTN",       "CLIP_BUY",   "CLIP_CLEAR",
    "CLIP_DOOR_OPEN",    "CLIP_FEVER",      "CLIP_FIRE",      "CLIP_GOLD",  "CLIP_PENGUIN",
    "CLIP_POPUP_CLOSE",  "CLIP_POPUP_OPEN", "CLIP_POPUP_SET", "CLIP_SANTA", "CLIP_SUN"};

// What a level row falls back to when the table is shorter than the game.
constexpr std::uint32_t FALLBACK_HP = 1000;

const std::string EMPTY;

template <class Table>
const typename Table::value_type* Row(const Table& table, int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(n)];
}

template <class Table>
typename Table::value_type Entry(const Table& table, int n) {
    const auto* row = Row(table, n);
    return row ? *row : typename Table::value_type{};
}

// One field of a table row, or the fallback when the row is outside the table. Callers copy the
// result before the statement ends, so a fallback made for the call lives long enough.
template <class Table, class Field>
const Field& FieldOf(const Table& table, int n, Field Table::value_type::*field,
                     const std::type_identity_t<Field>& fallback) {
    const auto* row = Row(table, n);
    return row ? row->*field : fallback;
}

bool IsBand(int type) { return type >= 0 && type < ScConst::BAND_COUNT; }

std::string SourceName(const std::filesystem::path& file) { return file.filename().string(); }

// A sprite named by a data table; a name the catalogue lacks is a typo worth a log line.
const eng::Sprite* SpriteAt(const eng::Resources& resources, const std::string& path, std::string_view source) {
    if (path.empty()) return nullptr;
    const eng::Sprite* sprite = resources.GetSprite(path);
    if (!sprite) eng::Log::Error(std::string(source) + ": no picture \"" + path + "\" in the asset folder");
    return sprite;
}

const eng::AudioClip* ClipAt(const eng::Resources& resources, const std::string& path, std::string_view source) {
    if (path.empty()) return nullptr;
    const eng::AudioClip* clip = resources.GetClip(path);
    if (!clip) eng::Log::Error(std::string(source) + ": no sound \"" + path + "\" in the asset folder");
    return clip;
}

const eng::Sprite* SpriteField(const eng::Resources& resources, const Json& row, std::string_view key,
                               std::string_view source) {
    std::string path;
    JsonFile::Get(row, key, path, source);
    return SpriteAt(resources, path, source);
}

std::vector<const eng::AudioClip*> ClipList(const eng::Resources& resources, const Json& doc, std::string_view key,
                                            std::string_view source) {
    std::vector<const eng::AudioClip*> out;
    const Json* list = JsonFile::Array(doc, key, source);
    if (!list) return out;
    for (const Json& entry : *list) {
        if (!entry.is_string()) {
            JsonFile::LogWrongType(source, key, "a list of sound paths");
            continue;
        }
        out.push_back(ClipAt(resources, entry.get<std::string>(), source));
    }
    return out;
}

// A negative price would pay the buyer; a negative power would heal the ice.
void NotNegative(int& value, std::string_view source, std::string_view key) {
    if (value >= 0) return;
    eng::Log::Error(std::string(source) + ": \"" + std::string(key) + "\" is negative; 0 used");
    value = 0;
}

void ReportShort(std::string_view source, std::string_view key, std::size_t have, std::size_t want) {
    if (have >= want) return;
    eng::Log::Error(std::string(source) + ": \"" + std::string(key) + "\" has " + std::to_string(have) +
                    " entries, the game needs " + std::to_string(want));
}

// Fills the table from the list under key, up to the table's length; stops (logged) at the first
// entry the reader refuses. Returns how many entries were taken.
template <class Table, class Reader>
std::size_t ReadRows(const Json& doc, std::string_view key, std::string_view source, Table& table, Reader read,
                     std::string_view expected) {
    const Json* list = JsonFile::Array(doc, key, source);
    std::size_t count = 0;
    for (std::size_t k = 0; list && k < list->size() && count < table.size(); ++k) {
        if (!read((*list)[k], table[count])) {
            JsonFile::LogWrongType(source, key, expected);
            break;
        }
        ++count;
    }
    return count;
}

bool HpEntry(const Json& v, std::uint32_t& out) {
    if (!v.is_number_unsigned() || v.get<unsigned long long>() > std::numeric_limits<std::uint32_t>::max()) return false;
    out = v.get<std::uint32_t>();
    return true;
}

bool GoldEntry(const Json& v, eng::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

void ExpectObject(const Json& row, std::string_view table, std::string_view source) {
    if (!row.is_object()) JsonFile::LogWrongType(source, table, "a list of objects");
}

AssetManager::Glove GloveRow(const eng::Resources& resources, const Json& row, std::string_view source) {
    ExpectObject(row, "gloves", source);
    AssetManager::Glove g;
    g.hand = SpriteField(resources, row, "hand", source);
    g.shop = SpriteField(resources, row, "shop", source);
    g.popup = SpriteField(resources, row, "popup", source);
    JsonFile::Get(row, "name", g.name, source);
    JsonFile::Get(row, "desc", g.desc, source);
    JsonFile::Get(row, "power", g.power, source);
    JsonFile::Get(row, "price", g.gold, source);
    NotNegative(g.power, source, "power");
    NotNegative(g.gold, source, "price");
    return g;
}

AssetManager::Item ItemRow(const eng::Resources& resources, const Json& row, std::string_view source) {
    ExpectObject(row, "items", source);
    AssetManager::Item it;
    JsonFile::Get(row, "name", it.name, source);
    JsonFile::Get(row, "desc", it.desc, source);
    JsonFile::Get(row, "price", it.gold, source);
    NotNegative(it.gold, source, "price");
    it.shop = SpriteField(resources, row, "shop", source);
    it.popup = SpriteField(resources, row, "popup", source);
    return it;
}

std::vector<const eng::Sprite*> SpriteList(const eng::Resources& resources, const Json& row, std::string_view key,
                                           std::string_view source) {
    std::vector<const eng::Sprite*> out;
    const Json* list = JsonFile::Array(row, key, source);
    if (!list) return out;
    for (const Json& path : *list) {
        if (path.is_string()) {
            out.push_back(SpriteAt(resources, path.get<std::string>(), source));
        } else {
            JsonFile::LogWrongType(source, key, "a list of picture paths");
        }
    }
    return out;
}

void ReadSky(const Json& row, eng::Color& sky, std::string_view source) {
    const Json* list = JsonFile::Array(row, "sky", source);
    if (!list) return;
    const auto isNumber = [](const Json& c) { return c.is_number(); };
    if (list->size() != 4 || !std::all_of(list->begin(), list->end(), isNumber)) {
        JsonFile::LogWrongType(source, "sky", "four numbers r, g, b, a");
        return;
    }
    sky = {(*list)[0].get<float>(), (*list)[1].get<float>(), (*list)[2].get<float>(), (*list)[3].get<float>()};
}

AssetManager::Band BandRow(const eng::Resources& resources, const Json& row, std::string_view source) {
    ExpectObject(row, "bands", source);
    AssetManager::Band band;
    ReadSky(row, band.sky, source);
    const std::vector<const eng::Sprite*> panels = SpriteList(resources, row, "backgrounds", source);
    ReportShort(source, "backgrounds", panels.size(), band.background.size());
    std::copy_n(panels.begin(), std::min(panels.size(), band.background.size()), band.background.begin());
    band.clouds = SpriteList(resources, row, "clouds", source);
    ReportShort(source, "clouds", band.clouds.size(), 1);
    return band;
}

}  // namespace

// ---- filling ----

void AssetManager::Awake() {
    gAssetManager = this;
    const eng::Resources& resources = GetWorld().GetResources();
    Load(resources, resources.Root() / "data");
}

void AssetManager::OnDestroy() {
    if (gAssetManager == this) gAssetManager = nullptr;
}

void AssetManager::Load(const eng::Resources& resources, const std::filesystem::path& dataFolder) {
    LoadIce(resources);
    for (std::size_t k = 0; k < ITEM_ICONS.size(); ++k) spItem[k] = resources.GetSprite(ITEM_ICONS[k]);
    LoadTemplates(resources);
    LoadLevels(dataFolder / "levels.json");
    LoadGloves(resources, dataFolder / "gloves.json");
    LoadItems(resources, dataFolder / "items.json");
    LoadScenery(resources, dataFolder / "scenery.json");
    LoadSounds(resources, dataFolder / "sounds.json");
}

void AssetManager::LoadIce(const eng::Resources& resources) {
    // A catalogue lookup per cell; no picture is decoded here.
    for (int level = 0; level < ScConst::MAX_LEVEL; ++level) {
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
        if (!name) return nullptr;
        const eng::Template* t = resources.GetTemplate(name);
        if (!t) missing += std::string(missing.empty() ? "" : ", ") + name;
        return t;
    };
    for (std::size_t k = 0; k < EFF_TOUCH.size(); ++k) effTouch[k] = lookup(EFF_TOUCH[k]);
    for (std::size_t k = 0; k < EFF_SPECIAL_TOUCH.size(); ++k) effSpecialTouch[k] = lookup(EFF_SPECIAL_TOUCH[k]);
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
    if (!missing.empty()) eng::Log::Error("templates not registered (entries left empty): " + missing);
}

void AssetManager::LoadLevels(const std::filesystem::path& file) {
    const std::string source = SourceName(file);
    std::size_t hpCount = 0;
    std::size_t goldCount = 0;
    if (const auto doc = JsonFile::Read(file)) {
        hpCount = ReadRows(*doc, "hp", source, hp, HpEntry, "a list of whole numbers from 0");
        goldCount = ReadRows(*doc, "birdGold", source, birdGold, GoldEntry, "a list of [low, high] pairs");
    }
    ReportShort(source, "hp", hpCount, hp.size());
    ReportShort(source, "birdGold", goldCount, birdGold.size());
    // Levels the table does not reach repeat its last row, so the game stays playable to the end.
    const std::uint32_t lastHp = hpCount ? hp[hpCount - 1] : FALLBACK_HP;
    std::fill(hp.begin() + static_cast<std::ptrdiff_t>(hpCount), hp.end(), lastHp);
    const eng::Vec2 lastGold = goldCount ? birdGold[goldCount - 1] : eng::Vec2{};
    std::fill(birdGold.begin() + static_cast<std::ptrdiff_t>(goldCount), birdGold.end(), lastGold);
}

void AssetManager::LoadGloves(const eng::Resources& resources, const std::filesystem::path& file) {
    const std::string source = SourceName(file);
    gloves.clear();
    const auto doc = JsonFile::Read(file);
    const Json* list = doc ? JsonFile::Array(*doc, "gloves", source) : nullptr;
    if (list) {
        for (const Json& row : *list) gloves.push_back(GloveRow(resources, row, source));
    }
    ReportShort(source, "gloves", gloves.size(), ScConst::MAX_GLOVE_COUNT);
}

void AssetManager::LoadItems(const eng::Resources& resources, const std::filesystem::path& file) {
    const std::string source = SourceName(file);
    items = {};
    std::size_t count = 0;
    const auto doc = JsonFile::Read(file);
    const Json* list = doc ? JsonFile::Array(*doc, "items", source) : nullptr;
    for (std::size_t k = 0; list && k < list->size() && k < items.size(); ++k, ++count) {
        items[k] = ItemRow(resources, (*list)[k], source);
    }
    ReportShort(source, "items", count, items.size());
}

void AssetManager::LoadScenery(const eng::Resources& resources, const std::filesystem::path& file) {
    const std::string source = SourceName(file);
    bands = {};
    std::size_t count = 0;
    const auto doc = JsonFile::Read(file);
    const Json* list = doc ? JsonFile::Array(*doc, "bands", source) : nullptr;
    for (std::size_t k = 0; list && k < list->size() && k < bands.size(); ++k, ++count) {
        bands[k] = BandRow(resources, (*list)[k], source);
    }
    ReportShort(source, "bands", count, bands.size());
}

void AssetManager::LoadSounds(const eng::Resources& resources, const std::filesystem::path& file) {
    const std::string source = SourceName(file);
    clips = {};
    rubClips.clear();
    feverClips.clear();
    const auto doc = JsonFile::Read(file);
    if (!doc) return;
    rubClips = ClipList(resources, *doc, "rubClips", source);
    feverClips = ClipList(resources, *doc, "feverClips", source);
    ReportShort(source, "rubClips", rubClips.size(), RUB_CLIP_CHOICES);
    ReportShort(source, "feverClips", feverClips.size(), 1);
    const auto table = doc->find("clips");
    if (table == doc->end() || !table->is_object()) {
        JsonFile::LogWrongType(source, "clips", "an object of CLIP_ names to sound paths");
        return;
    }
    for (std::size_t id = 0; id < CLIP_NAMES.size(); ++id) {
        std::string path;
        JsonFile::Get(*table, CLIP_NAMES[id], path, source);
        if (path.empty()) eng::Log::Error(source + ": no sound for " + CLIP_NAMES[id]);
        clips[id] = ClipAt(resources, path, source);
    }
}

// ---- lookups ----

int AssetManager::GetHp(int n) const {
    const std::uint32_t value = Entry(hp, n);
    return static_cast<int>(std::min<std::uint32_t>(value, std::numeric_limits<int>::max()));
}

eng::Vec2 AssetManager::GetBirdGold(int n) const { return Entry(birdGold, n); }

const eng::Sprite* AssetManager::GetSpIce(int level, int n) const {
    const auto* row = Row(spIce, level);
    return row ? Entry(*row, n) : nullptr;
}

int AssetManager::GetSpCount(int level) const {
    const auto* row = Row(spIce, level);
    if (!row) return 0;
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
    return Entry(bands[static_cast<std::size_t>(type)].background, n);
}

const std::vector<const eng::Sprite*>* AssetManager::GetSpCloud(int type) const {
    return IsBand(type) ? &bands[static_cast<std::size_t>(type)].clouds : nullptr;
}

eng::Color AssetManager::GetSkyColor(int type) const {
    return IsBand(type) ? bands[static_cast<std::size_t>(type)].sky : eng::Color::White();
}

const eng::Sprite* AssetManager::GetSpGlove(int n) const {
    return FieldOf(gloves, n, &Glove::hand, nullptr);
}

const std::string& AssetManager::GetGloveName(int n) const {
    return FieldOf(gloves, n, &Glove::name, EMPTY);
}

const std::string& AssetManager::GetGloveDesc(int n) const {
    return FieldOf(gloves, n, &Glove::desc, EMPTY);
}

int AssetManager::GetGlovePower(int n) const {
    // A glove missing from the table still melts the ice, slowly; the load logged why.
    return FieldOf(gloves, n, &Glove::power, 1);
}

int AssetManager::GetGloveGold(int n) const {
    return FieldOf(gloves, n, &Glove::gold, 0);
}

const eng::Sprite* AssetManager::GetSpGloveShop(int n) const {
    return FieldOf(gloves, n, &Glove::shop, nullptr);
}

const eng::Sprite* AssetManager::GetSpGloveShopPopup(int n) const {
    return FieldOf(gloves, n, &Glove::popup, nullptr);
}

const eng::Sprite* AssetManager::GetSpItem(int n) const { return Entry(spItem, n); }

const std::string& AssetManager::GetItemName(int n) const {
    return FieldOf(items, n, &Item::name, EMPTY);
}

const std::string& AssetManager::GetItemDesc(int n) const {
    return FieldOf(items, n, &Item::desc, EMPTY);
}

int AssetManager::GetItemGold(int n) const {
    return FieldOf(items, n, &Item::gold, 0);
}

const eng::Sprite* AssetManager::GetSpItemShop(int n) const {
    return FieldOf(items, n, &Item::shop, nullptr);
}

const eng::Sprite* AssetManager::GetSpItemShopPopup(int n) const {
    return FieldOf(items, n, &Item::popup, nullptr);
}

const eng::AudioClip* AssetManager::GetRubClips(int n) const { return Entry(rubClips, n); }
const eng::AudioClip* AssetManager::GetClips(int n) const { return Entry(clips, n); }

const eng::Template* AssetManager::GetEffTouch(int n) const { return Entry(effTouch, n); }
const eng::Template* AssetManager::GetEffSpecialTouch(int n) const { return Entry(effSpecialTouch, n); }
const eng::Template* AssetManager::GetItem(int n) const { return Entry(item, n); }
const eng::Template* AssetManager::GetCreature(int n) const { return Entry(creature, n); }
