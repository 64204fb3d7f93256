/*
 * Builds a complete PlayTuning from JSON text, whatever that text holds. The constructor first
 * fills in the defaults from the tables below; Parse then lays the file's usable values over them,
 * field by field, so one bad entry costs no other field its value. The same tables drive the
 * defaults, the reading and the check for unknown keys, which keeps the three in step. The min/max
 * pairs are ordered last, once both ends have their final values.
 */
#include "data/PlayTuning.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/JsonFile.h"
#include "data/TuningRows.h"
#include "engine/Log.h"

namespace {

using Json = JsonFile::Json;
using T = PlayTuning;

constexpr double ANY_TIME = 3600;   // seconds; longer than any sensible wait
constexpr double ANY_AMOUNT = 1e9;  // damage or hit points; far above any level's hit points
// The low bound of a row is itself allowed, so a divisor needs a bound just over zero; with 0 here
// a rub could divide by zero.
constexpr double ABOVE_ZERO = tuning::ABOVE_ZERO.low;

// The one place where a tuning value's key, default and valid range are written.
const std::array<T::Number, 25> NUMBERS{{
    {"feverDecrease", &T::feverDecrease, 0.45, 0, 50, "must lie in 0..50 or the gauge never fills"},
    {"rubSensivity", &T::rubSensivity, 100, ABOVE_ZERO, ANY_AMOUNT, "divides the rub damage and must be above 0"},
    {"touchEffDelay", &T::touchEffDelay, 0.033, 0, ANY_TIME, ""},
    {"minCreateDelay", &T::minCreateDelay, 6, 0, ANY_TIME, ""},
    {"maxCreateDelay", &T::maxCreateDelay, 10, 0, ANY_TIME, ""},
    {"santaDamage", &T::santaDamage, 2.5, 0, ANY_AMOUNT, ""},
    {"santaDuration", &T::santaDuration, 10, 0, ANY_TIME, ""},
    {"penguinDamage", &T::penguinDamage, 300, 0, ANY_AMOUNT, ""},
    {"sunDamage", &T::sunDamage, 60, 0, ANY_AMOUNT, ""},
    {"sunAttackDelay", &T::sunAttackDelay, 0.1, 0, ANY_TIME, ""},
    {"minCreateAdsDelay", &T::minCreateAdsDelay, 150, 0, ANY_TIME, ""},
    {"maxCreateAdsDelay", &T::maxCreateAdsDelay, 240, 0, ANY_TIME, ""},
    {"minAnimDuration", &T::minAnimDuration, 0.6, 0, ANY_TIME, ""},
    {"maxAnimDuration", &T::maxAnimDuration, 1.0, 0, ANY_TIME, ""},
    {"minCreateLightDelay", &T::minCreateLightDelay, 2, 0, ANY_TIME, ""},
    {"maxCreateLightDelay", &T::maxCreateLightDelay, 4, 0, ANY_TIME, ""},
    {"minLightValue", &T::minLightValue, 400, 0, ANY_AMOUNT, ""},
    {"maxLightValue", &T::maxLightValue, 1200, 0, ANY_AMOUNT, ""},
    {"minDamageWitchValue", &T::minDamageWitchValue, 200, 0, ANY_AMOUNT, ""},
    {"maxDamageWitchValue", &T::maxDamageWitchValue, 600, 0, ANY_AMOUNT, ""},
    {"questionDelay", &T::questionDelay, 5, 0, ANY_TIME, ""},
    {"cooltime_Torch", &T::cooltime_Torch, 20, 0, ANY_TIME, ""},
    {"cooltime_Santa", &T::cooltime_Santa, 25, 0, ANY_TIME, ""},
    {"cooltime_Penguin", &T::cooltime_Penguin, 25, 0, ANY_TIME, ""},
    {"cooltime_Sun", &T::cooltime_Sun, 30, 0, ANY_TIME, ""},
}};

// Both lists are indexed by item kind. The default weights add up to 100, but ReadIntList looks at
// each entry's sign and not at the sum.
const std::array<T::IntList, 2> INT_LISTS{{
    {"duration", &T::duration, {10, 0, 0, 0}, "burn time"},
    {"getItemPer", &T::getItemPer, {50, 25, 15, 10}, "weight"},
}};

constexpr const char* EASE_KEY = "easyAnimType";
constexpr eng::Ease EASE_FALLBACK = eng::Ease::InQuad;
constexpr const char* GET_ITEM_KEY = "getItem";
// Empty braces set the four flags to false.
constexpr std::array<bool, 4> GET_ITEM_FALLBACK{};

// Ranges drawn from as [min, max]; a pair written the wrong way round is put right.
constexpr std::array<tuning::Pair, 6> RANGES{{
    {"minCreateDelay", "maxCreateDelay"},
    {"minCreateAdsDelay", "maxCreateAdsDelay"},
    {"minAnimDuration", "maxAnimDuration"},
    {"minCreateLightDelay", "maxCreateLightDelay"},
    {"minLightValue", "maxLightValue"},
    {"minDamageWitchValue", "maxDamageWitchValue"},
}};

// The row's variant holds a pointer to either a float or an int member. The visit settles which,
// so one table serves both types and the fallback is cast to the member's own type.
void ReadNumber(const Json& doc, const T::Number& n, T& t, std::string_view source) {
    std::visit(
        [&](auto field) {
            auto& value = t.*field;
            using V = std::remove_reference_t<decltype(value)>;
            tuning::ReadNumber(doc, n.key, value, {n.low, n.high, n.rule}, static_cast<V>(n.fallback), source, n.key);
        },
        n.field);
}

// Overwrites entries in place: a short list leaves the remaining defaults standing, extra entries
// are ignored, and an entry of the wrong type keeps its default while the later ones are still
// read.
template <class V, std::size_t N>
void ReadList(const Json& doc, const char* key, std::array<V, N>& out, std::string_view source) {
    const Json* list = JsonFile::Array(doc, key, source);
    if (!list) return;
    for (std::size_t k = 0; k < N && k < list->size(); ++k) {
        const Json& v = (*list)[k];
        // A number such as 10.0 does not count as whole here, since the JSON library tells
        // integers from floats by how they are written.
        const bool fits = std::is_same_v<V, bool> ? v.is_boolean() : v.is_number_integer();
        if (!fits) {
            JsonFile::LogWrongType(source, key,
                                   std::is_same_v<V, bool> ? "a list of true/false" : "a list of whole numbers");
            continue;
        }
        out[k] = v.get<V>();
    }
}

// Negatives are dealt with after the list is merged over the defaults. A getItemPer of [60, -5]
// becomes 60, 0, 15, 10: the bad entry turns into 0, not back into its default 25.
void ReadIntList(const Json& doc, const T::IntList& l, T& t, std::string_view source) {
    ReadList(doc, l.key, t.*l.field, source);
    for (int& entry : t.*l.field) {
        if (entry >= 0) continue;
        eng::Log::Error(std::string(source) + ": a " + l.key + " " + l.entry + " is negative; 0 used");
        entry = 0;
    }
}

void ReadEase(const Json& doc, T& t, std::string_view source) {
    std::string ease;
    JsonFile::Get(doc, EASE_KEY, ease, source);
    // An empty name means nothing to apply, so the easing set by the constructor stays and no
    // unknown easing is logged.
    if (ease.empty()) return;
    if (const auto parsed = eng::EaseFromName(ease)) {
        t.easyAnimType = *parsed;
    } else {
        eng::Log::Error(std::string(source) + ": unknown easing \"" + ease + "\"; default kept");
    }
}

// A misspelt name would otherwise leave its default in play without a word.
void ReportUnknown(const Json& doc, std::string_view source) {
    for (const auto& [key, value] : doc.items()) {
        if (!T::IsKnownKey(key))
            eng::Log::Error(std::string(source) + ": unknown tuning field \"" + key + "\" ignored");
    }
}

}  // namespace

// The number members have no initializer in the header, so a new float or int member needs a row
// in NUMBERS or it starts with an indeterminate value.
PlayTuning::PlayTuning() {
    for (const Number& n : NUMBERS) {
        std::visit(
            [&](auto field) {
                this->*field = static_cast<std::remove_reference_t<decltype(this->*field)>>(n.fallback);
            },
            n.field);
    }
    for (const IntList& l : INT_LISTS) this->*l.field = l.fallback;
    easyAnimType = EASE_FALLBACK;
    getItem = GET_ITEM_FALLBACK;
}

std::span<const PlayTuning::Number> PlayTuning::Numbers() { return NUMBERS; }

// The easing and the flag list are not table rows and are named separately. A further key read
// outside the tables must be added here too, or ReportUnknown logs it as ignored although it was
// used.
bool PlayTuning::IsKnownKey(std::string_view key) {
    const auto named = [key](const auto& row) { return key == row.key; };
    return std::any_of(NUMBERS.begin(), NUMBERS.end(), named) ||
           std::any_of(INT_LISTS.begin(), INT_LISTS.end(), named) || key == EASE_KEY || key == GET_ITEM_KEY;
}

PlayTuning PlayTuning::Load(const std::filesystem::path& file) {
    const auto text = JsonFile::ReadText(file);
    // Only the file name, without its folder, is passed on as the source that log lines show.
    return text ? Parse(*text, file.filename().string()) : PlayTuning{};
}

PlayTuning PlayTuning::Parse(std::string_view text, std::string_view source) {
    PlayTuning t;
    const auto doc = JsonFile::Parse(text, source);
    if (!doc) return t;
    // Valid JSON can still be a bare list or number, which has no named fields to read.
    if (!doc->is_object()) {
        eng::Log::Error(std::string(source) + ": the tuning file should hold one object; defaults used");
        return t;
    }
    for (const Number& n : NUMBERS) ReadNumber(*doc, n, t, source);
    for (const IntList& l : INT_LISTS) ReadIntList(*doc, l, t, source);
    ReadEase(*doc, t, source);
    ReadList(*doc, GET_ITEM_KEY, t.getItem, source);
    ReportUnknown(*doc, source);
    // This must follow the reading of the numbers, because a file may set just one end. A
    // minCreateDelay of 12 alone meets the default maximum of 10, a backwards pair though each
    // value is within its own range.
    for (const tuning::Pair& pair : RANGES) tuning::OrderPair(t, NUMBERS, pair, source);
    return t;
}
