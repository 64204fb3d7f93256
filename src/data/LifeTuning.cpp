/*
 * Builds the tuning values of the play screen's moving things from JSON text. Load reads the file
 * and hands its text to Parse, which starts from a default LifeTuning and passes it by reference
 * through one reader per section. Each reader first copies in the fields it finds and then checks
 * the result, so a bad value is replaced after reading rather than refused before it. The helpers
 * at the top repair one value or one pair in place and log each repair under the source name.
 */
#include "data/LifeTuning.h"

#include <string>
#include <utility>

#include "data/JsonFile.h"
#include "engine/Log.h"

namespace {

using Json = JsonFile::Json;

constexpr float MIN_BACK_DELAY = 2.0f;  // the one-shot pause is drawn from [2, BackDelay]

void Complain(std::string_view source, const std::string& what) { eng::Log::Error(std::string(source) + ": " + what); }

// A delay or speed that must be above zero: anything else would fire every frame or never move.
void Positive(float& value, float fallback, std::string_view source, const std::string& name) {
    // Zero fails this test and is replaced, unlike in NotNegative, which keeps it.
    if (value > 0.0f) return;
    Complain(source, name + " must be above 0; " + std::to_string(fallback) + " used");
    value = fallback;
}

void NotNegative(float& value, float fallback, std::string_view source, const std::string& name) {
    if (value >= 0.0f) return;
    Complain(source, name + " must not be negative; " + std::to_string(fallback) + " used");
    value = fallback;
}

// An equal pair is left alone, which makes a range of one fixed value.
void Ordered(float& low, float& high, std::string_view source, const std::string& name) {
    if (low <= high) return;
    Complain(source, name + ": the min value is above the max; the two were swapped");
    std::swap(low, high);
}

// The result points into doc and is valid only while doc lives. A missing key gives null without a
// log line, a key of the wrong type gives null with one; callers treat both as nothing to read.
const Json* Section(const Json& doc, const char* key, std::string_view source) {
    const auto it = doc.find(key);
    if (it == doc.end()) return nullptr;
    if (!it->is_object()) {
        JsonFile::LogWrongType(source, key, "an object");
        return nullptr;
    }
    return &*it;
}

void ReadEffects(const Json& doc, LifeTuning& t, std::string_view source) {
    const LifeTuning defaults;
    const Json* s = Section(doc, "effectDelay", source);
    for (std::size_t k = 0; k < t.effectDelay.size(); ++k) {
        const std::string name = LifeTuning::EFFECT_NAMES[k];
        if (s) JsonFile::Get(*s, name, t.effectDelay[k], source);
        // The check runs even without a section, where it passes because the defaults are all
        // positive.
        Positive(t.effectDelay[k], defaults.effectDelay[k], source, "effectDelay." + name);
    }
}

void ReadCreatures(const Json& doc, LifeTuning& t, std::string_view source) {
    // All ten creatures share one set of defaults, so a bad MoveSpeed becomes 2.7 whichever row it
    // is in.
    const LifeTuning::Creature defaults;
    const Json* s = Section(doc, "creatures", source);
    for (std::size_t k = 0; k < t.creatures.size(); ++k) {
        const std::string name = LifeTuning::CREATURE_NAMES[k];
        LifeTuning::Creature& c = t.creatures[k];
        if (const Json* row = s ? Section(*s, LifeTuning::CREATURE_NAMES[k], source) : nullptr) {
            JsonFile::Get(*row, "MoveSpeed", c.MoveSpeed, source);
            JsonFile::Get(*row, "SpChangeDelay", c.SpChangeDelay, source);
            JsonFile::Get(*row, "BackDelay", c.BackDelay, source);
            JsonFile::Get(*row, "minPosY", c.minPosY, source);
            JsonFile::Get(*row, "maxPosY", c.maxPosY, source);
            JsonFile::Get(*row, "posNum", c.posNum, source);
            JsonFile::Get(*row, "posY", c.posY, source);
        }
        Positive(c.MoveSpeed, defaults.MoveSpeed, source, name + ".MoveSpeed");
        Positive(c.SpChangeDelay, defaults.SpChangeDelay, source, name + ".SpChangeDelay");
        // A short pause is raised to the bound, not reset to the default: 1.5 becomes 2, not 4. A
        // smaller value would turn the range [2, BackDelay] backwards.
        if (c.BackDelay < MIN_BACK_DELAY) {
            Complain(source, name + ".BackDelay is below the pause's lower bound of 2 s; 2 used");
            c.BackDelay = MIN_BACK_DELAY;
        }
        Ordered(c.minPosY, c.maxPosY, source, name + ".minPosY/maxPosY");
    }
}

void ReadStrips(const Json& doc, LifeTuning& t, std::string_view source) {
    // Strips differ in their defaults, so the fallback is taken from the same index: a negative
    // Speed becomes 0.75 in the first row but 0.02 in the third.
    const LifeTuning defaults;
    const Json* s = Section(doc, "strips", source);
    for (std::size_t k = 0; k < t.strips.size(); ++k) {
        const std::string name = LifeTuning::STRIP_NAMES[k];
        LifeTuning::Strip& strip = t.strips[k];
        if (const Json* row = s ? Section(*s, LifeTuning::STRIP_NAMES[k], source) : nullptr) {
            JsonFile::Get(*row, "Speed", strip.Speed, source);
            JsonFile::Get(*row, "heightSpread", strip.heightSpread, source);
        }
        // A strip drifting right would never reach its re-entry edge.
        NotNegative(strip.Speed, defaults.strips[k].Speed, source, name + ".Speed");
        NotNegative(strip.heightSpread, defaults.strips[k].heightSpread, source, name + ".heightSpread");
    }
}

void ReadSparkle(const Json& doc, LifeTuning& t, std::string_view source) {
    const LifeTuning::Sparkle defaults;
    LifeTuning::Sparkle& p = t.sparkle;
    if (const Json* s = Section(doc, "sparkle", source)) {
        JsonFile::Get(*s, "startDelay", p.startDelay, source);
        JsonFile::Get(*s, "effDelay", p.effDelay, source);
        JsonFile::Get(*s, "minDelay", p.minDelay, source);
        JsonFile::Get(*s, "maxDelay", p.maxDelay, source);
    }
    NotNegative(p.startDelay, defaults.startDelay, source, "sparkle.startDelay");
    NotNegative(p.effDelay, defaults.effDelay, source, "sparkle.effDelay");
    Positive(p.minDelay, defaults.minDelay, source, "sparkle.minDelay");
    Positive(p.maxDelay, defaults.maxDelay, source, "sparkle.maxDelay");
    // Ordering comes last because the checks above can themselves turn the pair round. With
    // minDelay 0 and maxDelay 0.3, the min is first reset to 0.6, and the swap then gives 0.3 to
    // 0.6.
    Ordered(p.minDelay, p.maxDelay, source, "sparkle.minDelay/maxDelay");
}

}  // namespace

LifeTuning LifeTuning::Load(const std::filesystem::path& file) {
    const auto text = JsonFile::ReadText(file);
    // An unreadable file is parsed as an empty object, so it takes the same path as a file with no
    // fields. The view points into text, which lives until Parse has returned.
    return Parse(text ? std::string_view(*text) : std::string_view("{}"), file.filename().string());
}

LifeTuning LifeTuning::Parse(std::string_view text, std::string_view source) {
    LifeTuning t;
    auto doc = JsonFile::Parse(text, source);
    if (doc && !doc->is_object()) {
        Complain(source, "the tuning file should hold one object; defaults used");
        // Dropping the document sends a wrong top-level type down the same path as text that did
        // not parse: the readers get the empty object below.
        doc.reset();
    }
    // This needs a name of its own because d may refer to it until the last read.
    const Json empty = Json::object();
    const Json& d = doc ? *doc : empty;
    ReadEffects(d, t, source);
    ReadCreatures(d, t, source);
    ReadStrips(d, t, source);
    ReadSparkle(d, t, source);
    JsonFile::Get(d, "torchDelay", t.torchDelay, source);
    Positive(t.torchDelay, LifeTuning{}.torchDelay, source, "torchDelay");
    JsonFile::Get(d, "rayRotSpeed", t.rayRotSpeed, source);
    return t;
}
