/*
 * Turns the five JSON files of the data folder into typed tables, resolving picture and sound
 * paths through the catalogue on the way. Read opens each file with FromFile, which passes the
 * parsed document, or null, to the reader for that table. The readers share row helpers that carry
 * on after bad data: they log the problem, keep what was readable and leave defaults or repeated
 * values in the rest. A missing file therefore still produces a table.
 */
#include "data/AssetTables.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "data/JsonFile.h"
#include "engine/Log.h"

namespace {

using Json = AssetTables::Json;

// The clip table is keyed by the constants' names so a reordered file cannot swap two sounds.
constexpr std::array<const char*, ScConst::CLIP_COUNT> CLIP_NAMES{
    "CLIP_ADS",         "CLIP_BIRD",       "CLIP_BTN",       "CLIP_BUY",   "CLIP_CLEAR",
    "CLIP_DOOR_OPEN",   "CLIP_FEVER",      "CLIP_FIRE",      "CLIP_GOLD",  "CLIP_PENGUIN",
    "CLIP_POPUP_CLOSE", "CLIP_POPUP_OPEN", "CLIP_POPUP_SET", "CLIP_SANTA", "CLIP_SUN"};

// What a level row falls back to when the table has no row at all.
constexpr std::uint32_t FALLBACK_HP = 1000;

// A sprite named by a data table; a name the catalogue lacks is a typo worth a log line.
const eng::Sprite* SpriteAt(const eng::Resources& resources, const std::string& path, std::string_view source) {
    // An empty path means no picture was named and gives null without a log line; only a name that
    // fails to resolve is reported.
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
    // The path starts out empty, so a field that supplies no text ends as a null picture.
    std::string path;
    JsonFile::Get(row, key, path, source);
    return SpriteAt(resources, path, source);
}

const eng::AudioClip* ClipField(const eng::Resources& resources, const Json& row, std::string_view key,
                                std::string_view source) {
    std::string path;
    JsonFile::Get(row, key, path, source);
    // Unlike a picture, a sound left unnamed is reported here, because ClipAt passes over an empty
    // path silently.
    if (path.empty()) eng::Log::Error(std::string(source) + ": no sound for " + std::string(key));
    return ClipAt(resources, path, source);
}

// A list of paths resolved one by one; an entry that is not a path is logged and skipped.
template <class Asset, class Resolve>
std::vector<const Asset*> PathList(const Json& doc, std::string_view key, std::string_view source, Resolve resolve,
                                   std::string_view expected) {
    std::vector<const Asset*> out;
    const Json* list = JsonFile::Array(doc, key, source);
    if (!list) return out;
    for (const Json& entry : *list) {
        if (entry.is_string()) {
            // A path that resolves to nothing still takes its place as null, but an entry that is
            // not text is dropped and later ones move up: ["a", 5, "b"] gives two entries, with
            // "b" at position 1.
            out.push_back(resolve(entry.get<std::string>()));
        } else {
            JsonFile::LogWrongType(source, key, expected);
        }
    }
    return out;
}

// A negative price would pay the buyer; a negative power would heal the ice.
void NotNegative(int& value, std::string_view source, std::string_view key) {
    // Runs after the field has been read, and 0 itself is accepted.
    if (value >= 0) return;
    eng::Log::Error(std::string(source) + ": \"" + std::string(key) + "\" is negative; 0 used");
    value = 0;
}

void ReportShort(std::string_view source, std::string_view key, std::size_t have, std::size_t want) {
    // Only a shortage is reported; extra entries pass without a word.
    if (have >= want) return;
    eng::Log::Error(std::string(source) + ": \"" + std::string(key) + "\" has " + std::to_string(have) +
                    " entries, the game needs " + std::to_string(want));
}

// The list under key, or null (logged unless absent) when the document or the list is missing.
const Json* ListOf(const Json* doc, std::string_view key, std::string_view source) {
    return doc ? JsonFile::Array(*doc, key, source) : nullptr;
}

// Fills the table from the list, up to the table's length; stops (logged) at the first entry the
// reader refuses. Returns how many entries were taken.
template <class Table, class Reader>
std::size_t ReadRows(const Json* list, std::string_view key, std::string_view source, Table& table, Reader read,
                     std::string_view expected) {
    std::size_t count = 0;
    // A null list skips the loop and gives 0. Entries beyond the table's length are not looked at,
    // so a table that can grow must be sized before the call.
    for (std::size_t k = 0; list && k < list->size() && count < table.size(); ++k) {
        // Stopping instead of skipping keeps row numbers equal to list positions. For 100, 200,
        // "x", 400 the count is 2 and the 400 is never read, since storing it as row 2 would give
        // it to the wrong level.
        if (!read((*list)[k], table[count])) {
            JsonFile::LogWrongType(source, key, expected);
            break;
        }
        ++count;
    }
    return count;
}

// Rows made of objects: a row that is not an object is logged and read as an empty one.
template <class Table, class Reader>
std::size_t ReadObjectRows(const Json* list, std::string_view key, std::string_view source, Table& table, Reader read) {
    return ReadRows(
        list, key, source, table,
        [&](const Json& row, auto& out) {
            if (!row.is_object()) JsonFile::LogWrongType(source, key, "a list of objects");
            out = read(row);
            // Reporting success even for a bad row keeps the loop going, so one broken glove or
            // item costs only its own row and those after it keep their numbers.
            return true;
        },
        "a list of objects");
}

// A table of as many object rows as the game uses; a shorter list is logged.
template <class Table, class Reader>
Table FixedTable(const Json* doc, std::string_view key, std::string_view source, Reader read) {
    // Rows the list does not reach keep the defaults they are created with here.
    Table out{};
    const std::size_t count = ReadObjectRows(ListOf(doc, key, source), key, source, out, read);
    ReportShort(source, key, count, out.size());
    return out;
}

bool HpEntry(const Json& v, std::uint32_t& out) {
    // The test accepts only whole numbers without a sign, so -5 and 10.0 are both refused. The
    // range is checked at full width before narrowing; otherwise 4294967296 would wrap to 0.
    if (!v.is_number_unsigned() || v.get<unsigned long long>() > std::numeric_limits<std::uint32_t>::max())
        return false;
    out = v.get<std::uint32_t>();
    return true;
}

bool GoldEntry(const Json& v, eng::Vec2& out) {
    // The order matters: the type and the size of two are settled before either element is
    // touched. The output is written only once everything has passed, so a refused entry leaves
    // its row unchanged.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

template <class Table>
void RepeatLast(Table& table, std::size_t count, typename Table::value_type fallback) {
    // Takes a copy of the last good value before filling. Five rows with 10, 20 and 30 read become
    // 10, 20, 30, 30, 30; with nothing read the fallback fills them all, and with a full table
    // nothing changes.
    const auto last = count ? table[count - 1] : fallback;
    std::fill(table.begin() + static_cast<std::ptrdiff_t>(count), table.end(), last);
}

AssetTables::Glove GloveRow(const eng::Resources& resources, const Json& row, std::string_view source) {
    AssetTables::Glove g;
    g.hand = SpriteField(resources, row, "hand", source);
    g.shop = SpriteField(resources, row, "shop", source);
    g.popup = SpriteField(resources, row, "popup", source);
    JsonFile::Get(row, "name", g.name, source);
    JsonFile::Get(row, "desc", g.desc, source);
    JsonFile::Get(row, "power", g.power, source);
    // The file calls this "price" while the struct calls it gold; the same holds for items below.
    JsonFile::Get(row, "price", g.gold, source);
    NotNegative(g.power, source, "power");
    NotNegative(g.gold, source, "price");
    return g;
}

AssetTables::Item ItemRow(const eng::Resources& resources, const Json& row, std::string_view source) {
    AssetTables::Item it;
    JsonFile::Get(row, "name", it.name, source);
    JsonFile::Get(row, "desc", it.desc, source);
    JsonFile::Get(row, "price", it.gold, source);
    NotNegative(it.gold, source, "price");
    it.shop = SpriteField(resources, row, "shop", source);
    it.popup = SpriteField(resources, row, "popup", source);
    return it;
}

// Writes the colour only when the list is complete, so a missing or malformed one leaves the
// band's default sky in place.
void ReadSky(const Json& row, eng::Color& sky, std::string_view source) {
    const Json* list = JsonFile::Array(row, "sky", source);
    if (!list) return;
    const auto isNumber = [](const Json& c) { return c.is_number(); };
    // Demands exactly four entries, which is what makes the fixed indexes below valid.
    if (list->size() != 4 || !std::all_of(list->begin(), list->end(), isNumber)) {
        JsonFile::LogWrongType(source, "sky", "four numbers r, g, b, a");
        return;
    }
    sky = {(*list)[0].get<float>(), (*list)[1].get<float>(), (*list)[2].get<float>(), (*list)[3].get<float>()};
}

AssetTables::Band BandRow(const eng::Resources& resources, const Json& row, std::string_view source) {
    AssetTables::Band band;
    ReadSky(row, band.sky, source);
    const auto sprite = [&](const std::string& path) { return SpriteAt(resources, path, source); };
    const auto panels = PathList<eng::Sprite>(row, "backgrounds", source, sprite, "a list of picture paths");
    // Counts entries, not loaded pictures: a path the catalogue lacks was logged on its own and
    // still counts as one of the panels.
    ReportShort(source, "backgrounds", panels.size(), band.background.size());
    // The smaller of the two sizes guards both ends: surplus pictures are left out, and panels
    // without a picture keep their default.
    std::copy_n(panels.begin(), std::min(panels.size(), band.background.size()), band.background.begin());
    band.clouds = PathList<eng::Sprite>(row, "clouds", source, sprite, "a list of picture paths");
    ReportShort(source, "clouds", band.clouds.size(), 1);
    band.music = ClipField(resources, row, "music", source);
    return band;
}

// The document of one data file (null when missing or broken, as JsonFile logged) and its name.
template <class Reader>
auto FromFile(const std::filesystem::path& file, Reader read) {
    // The document lives only until this function returns, so a reader has to copy what it wants
    // to keep and must not hold on to the pointer or the file name it is given.
    const std::optional<Json> doc = JsonFile::Read(file);
    return read(doc ? &*doc : nullptr, file.filename().string());
}

}  // namespace

AssetTables AssetTables::Read(const eng::Resources& resources, const std::filesystem::path& dataFolder) {
    // Adapts a reader that also needs the catalogue to the two-argument form FromFile calls. The
    // catalogue is captured by reference, which is fine because the adapted readers are used only
    // within this function.
    const auto with = [&resources](auto reader) {
        return
            [&resources, reader](const Json* doc, std::string_view source) { return reader(resources, doc, source); };
    };
    AssetTables t;
    t.levels = FromFile(dataFolder / "levels.json", ReadLevels);
    t.gloves = FromFile(dataFolder / "gloves.json", with(ReadGloves));
    t.items = FromFile(dataFolder / "items.json", with(ReadItems));
    t.bands = FromFile(dataFolder / "scenery.json", with(ReadBands));
    t.sounds = FromFile(dataFolder / "sounds.json", with(ReadSounds));
    return t;
}

AssetTables::Levels AssetTables::ReadLevels(const Json* doc, std::string_view source) {
    Levels out;
    // The two lists are counted separately, so a short or broken gold list does not cost any hit
    // points, and the other way round.
    const std::size_t hpCount =
        ReadRows(ListOf(doc, "hp", source), "hp", source, out.hp, HpEntry, "a list of whole numbers from 0");
    const std::size_t goldCount = ReadRows(ListOf(doc, "birdGold", source), "birdGold", source, out.birdGold, GoldEntry,
                                           "a list of [low, high] pairs");
    ReportShort(source, "hp", hpCount, out.hp.size());
    ReportShort(source, "birdGold", goldCount, out.birdGold.size());
    // Levels past the end of the list repeat the last value read, so they do not drop to 0;
    // FALLBACK_HP is used only when not one entry was readable. The shortage is logged from the
    // original count, which the filling leaves alone.
    RepeatLast(out.hp, hpCount, FALLBACK_HP);
    RepeatLast(out.birdGold, goldCount, eng::Vec2{});
    return out;
}

std::vector<AssetTables::Glove> AssetTables::ReadGloves(const eng::Resources& resources, const Json* doc,
                                                        std::string_view source) {
    // Gloves past the shop's ten are kept: the table, not the shop, says how many exist.
    std::vector<Glove> out;
    const Json* list = ListOf(doc, "gloves", source);
    // ReadRows fills no more rows than the table already has, so without this resize not a single
    // glove would be read.
    if (list) out.resize(list->size());
    const std::size_t count =
        ReadObjectRows(list, "gloves", source, out, [&](const Json& row) { return GloveRow(resources, row, source); });
    // More gloves than the shop shows is fine; fewer is logged, and the missing ones are left out
    // of the vector instead of being padded, so its size stays the true count.
    ReportShort(source, "gloves", count, ScConst::MAX_GLOVE_COUNT);
    return out;
}

AssetTables::Items AssetTables::ReadItems(const eng::Resources& resources, const Json* doc, std::string_view source) {
    return FixedTable<Items>(doc, "items", source, [&](const Json& row) { return ItemRow(resources, row, source); });
}

AssetTables::Bands AssetTables::ReadBands(const eng::Resources& resources, const Json* doc, std::string_view source) {
    return FixedTable<Bands>(doc, "bands", source, [&](const Json& row) { return BandRow(resources, row, source); });
}

AssetTables::Sounds AssetTables::ReadSounds(const eng::Resources& resources, const Json* doc, std::string_view source) {
    Sounds out;
    // Without a document the lists stay empty and the single sounds keep their defaults; reading
    // on would dereference null.
    if (!doc) return out;
    const auto clip = [&](const std::string& path) { return ClipAt(resources, path, source); };
    out.rubClips = PathList<eng::AudioClip>(*doc, "rubClips", source, clip, "a list of sound paths");
    out.feverClips = PathList<eng::AudioClip>(*doc, "feverClips", source, clip, "a list of sound paths");
    // Entries that resolved to null count here too, because PathList keeps their places.
    ReportShort(source, "rubClips", out.rubClips.size(), ScConst::RUB_CLIP_CHOICES);
    ReportShort(source, "feverClips", out.feverClips.size(), 1);
    out.feverLoop = ClipField(resources, *doc, "feverLoop", source);
    const auto table = doc->find("clips");
    // The check for a missing key comes first, since the end iterator must not be dereferenced.
    // The lists read above are kept even when this table is unusable.
    if (table == doc->end() || !table->is_object()) {
        JsonFile::LogWrongType(source, "clips", "an object of CLIP_ names to sound paths");
        return out;
    }
    // Goes by the game's own names and not by the order in the file, so each sound lands at its
    // constant's number and names the game does not know are ignored.
    for (std::size_t id = 0; id < CLIP_NAMES.size(); ++id) {
        std::string path;
        JsonFile::Get(*table, CLIP_NAMES[id], path, source);
        if (path.empty()) eng::Log::Error(std::string(source) + ": no sound for " + CLIP_NAMES[id]);
        // An unnamed sound has just been logged, and its empty path resolves to null without a
        // second message.
        out.clips[id] = clip(path);
    }
    return out;
}
