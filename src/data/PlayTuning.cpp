#include "data/PlayTuning.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "data/JsonFile.h"
#include "engine/Log.h"

namespace {

using Json = JsonFile::Json;

template <class T>
using Field = std::pair<const char*, T PlayTuning::*>;

constexpr std::array<Field<float>, 20> FLOATS{{
    {"feverDecrease", &PlayTuning::feverDecrease},
    {"rubSensivity", &PlayTuning::rubSensivity},
    {"touchEffDelay", &PlayTuning::touchEffDelay},
    {"minCreateDelay", &PlayTuning::minCreateDelay},
    {"maxCreateDelay", &PlayTuning::maxCreateDelay},
    {"santaDamage", &PlayTuning::santaDamage},
    {"penguinDamage", &PlayTuning::penguinDamage},
    {"sunDamage", &PlayTuning::sunDamage},
    {"sunAttackDelay", &PlayTuning::sunAttackDelay},
    {"minCreateAdsDelay", &PlayTuning::minCreateAdsDelay},
    {"maxCreateAdsDelay", &PlayTuning::maxCreateAdsDelay},
    {"minAnimDuration", &PlayTuning::minAnimDuration},
    {"maxAnimDuration", &PlayTuning::maxAnimDuration},
    {"minCreateLightDelay", &PlayTuning::minCreateLightDelay},
    {"maxCreateLightDelay", &PlayTuning::maxCreateLightDelay},
    {"questionDelay", &PlayTuning::questionDelay},
    {"cooltime_Torch", &PlayTuning::cooltime_Torch},
    {"cooltime_Santa", &PlayTuning::cooltime_Santa},
    {"cooltime_Penguin", &PlayTuning::cooltime_Penguin},
    {"cooltime_Sun", &PlayTuning::cooltime_Sun},
}};

constexpr std::array<Field<int>, 5> INTS{{
    {"santaDuration", &PlayTuning::santaDuration},
    {"minLightValue", &PlayTuning::minLightValue},
    {"maxLightValue", &PlayTuning::maxLightValue},
    {"minDamageWitchValue", &PlayTuning::minDamageWitchValue},
    {"maxDamageWitchValue", &PlayTuning::maxDamageWitchValue},
}};

// Ranges drawn from as [min, max]; a pair written the wrong way round is put right.
constexpr std::array<std::pair<float PlayTuning::*, float PlayTuning::*>, 4> FLOAT_RANGES{{
    {&PlayTuning::minCreateDelay, &PlayTuning::maxCreateDelay},
    {&PlayTuning::minCreateAdsDelay, &PlayTuning::maxCreateAdsDelay},
    {&PlayTuning::minAnimDuration, &PlayTuning::maxAnimDuration},
    {&PlayTuning::minCreateLightDelay, &PlayTuning::maxCreateLightDelay},
}};
constexpr std::array<std::pair<int PlayTuning::*, int PlayTuning::*>, 2> INT_RANGES{{
    {&PlayTuning::minLightValue, &PlayTuning::maxLightValue},
    {&PlayTuning::minDamageWitchValue, &PlayTuning::maxDamageWitchValue},
}};

constexpr std::array<const char*, 4> OTHER_FIELDS{"easyAnimType", "duration", "getItemPer", "getItem"};

// A misspelt name would otherwise leave its default in play without a word.
void ReportUnknown(const Json& doc, std::string_view source) {
    const auto known = [](const std::string& key) {
        const auto named = [&key](const auto& field) { return key == field.first; };
        return std::any_of(FLOATS.begin(), FLOATS.end(), named) || std::any_of(INTS.begin(), INTS.end(), named) ||
               std::find(OTHER_FIELDS.begin(), OTHER_FIELDS.end(), key) != OTHER_FIELDS.end();
    };
    for (const auto& [key, value] : doc.items()) {
        if (!known(key)) eng::Log::Error(std::string(source) + ": unknown tuning field \"" + key + "\" ignored");
    }
}

template <class T, std::size_t N>
void ReadList(const Json& doc, const char* key, std::array<T, N>& out, std::string_view source) {
    const Json* list = JsonFile::Array(doc, key, source);
    if (!list) return;
    for (std::size_t k = 0; k < N && k < list->size(); ++k) {
        const Json& v = (*list)[k];
        const bool fits = std::is_same_v<T, bool> ? v.is_boolean() : v.is_number_integer();
        if (!fits) {
            JsonFile::LogWrongType(source, key, std::is_same_v<T, bool> ? "a list of true/false" : "a list of whole numbers");
            continue;
        }
        out[k] = v.get<T>();
    }
}

template <class T, std::size_t N>
void OrderRanges(PlayTuning& t, const std::array<std::pair<T PlayTuning::*, T PlayTuning::*>, N>& ranges,
                 std::string_view source) {
    for (const auto& [low, high] : ranges) {
        if (t.*low <= t.*high) continue;
        eng::Log::Error(std::string(source) + ": a min value is above its max; the two were swapped");
        std::swap(t.*low, t.*high);
    }
}

// Values the formulas cannot work with go back to their defaults.
void Check(PlayTuning& t, std::string_view source) {
    const PlayTuning defaults;
    if (!(t.rubSensivity > 0.0f)) {
        eng::Log::Error(std::string(source) + ": rubSensivity divides the rub damage and must be above 0; default kept");
        t.rubSensivity = defaults.rubSensivity;
    }
    if (!(t.feverDecrease >= 0.0f && t.feverDecrease < 50.0f)) {
        eng::Log::Error(std::string(source) + ": feverDecrease must lie in 0..50 or the gauge never fills; default kept");
        t.feverDecrease = defaults.feverDecrease;
    }
    for (int& weight : t.getItemPer) {
        if (weight >= 0) continue;
        eng::Log::Error(std::string(source) + ": a getItemPer weight is negative; 0 used");
        weight = 0;
    }
    OrderRanges(t, FLOAT_RANGES, source);
    OrderRanges(t, INT_RANGES, source);
}

}  // namespace

PlayTuning PlayTuning::Load(const std::filesystem::path& file) {
    const auto text = JsonFile::ReadText(file);
    return text ? Parse(*text, file.filename().string()) : PlayTuning{};
}

PlayTuning PlayTuning::Parse(std::string_view text, std::string_view source) {
    PlayTuning t;
    const auto doc = JsonFile::Parse(text, source);
    if (!doc) return t;
    if (!doc->is_object()) {
        eng::Log::Error(std::string(source) + ": the tuning file should hold one object; defaults used");
        return t;
    }
    for (const auto& [name, field] : FLOATS) JsonFile::Get(*doc, name, t.*field, source);
    for (const auto& [name, field] : INTS) JsonFile::Get(*doc, name, t.*field, source);
    std::string ease;
    JsonFile::Get(*doc, "easyAnimType", ease, source);
    if (!ease.empty()) {
        if (const auto parsed = eng::EaseFromName(ease)) {
            t.easyAnimType = *parsed;
        } else {
            eng::Log::Error(std::string(source) + ": unknown easing \"" + ease + "\"; default kept");
        }
    }
    ReportUnknown(*doc, source);
    ReadList(*doc, "duration", t.duration, source);
    ReadList(*doc, "getItemPer", t.getItemPer, source);
    ReadList(*doc, "getItem", t.getItem, source);
    Check(t, source);
    return t;
}
