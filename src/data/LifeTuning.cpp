/*
 * Builds a LifeTuning from JSON text, starting from the defaults and replacing what the text
 * supplies. Load fetches the text, Parse turns it into a document, and one reader per section
 * walks that section with a table of rows, each tying a key to a member and its bounds. A missing
 * section is read as an empty object, so the readers need no special case for it.
 */
#include "data/LifeTuning.h"

#include <array>
#include <string>

#include "data/JsonFile.h"
#include "data/TuningRows.h"
#include "engine/Log.h"

namespace {

using Json = JsonFile::Json;
using C = LifeTuning::Creature;
using S = LifeTuning::Strip;
using P = LifeTuning::Sparkle;
using tuning::ABOVE_ZERO;
using tuning::ANY_VALUE;
using tuning::NOT_NEGATIVE;

// The one-shot pause is drawn from [2, BackDelay]: a shorter one is lifted to the bound.
constexpr tuning::Bounds PAUSE_BOUND{2.0, tuning::UNBOUNDED, "is below the pause's lower bound of 2 s", true};

const std::array<tuning::Row<C>, 7> CREATURE_ROWS{{
    {"MoveSpeed", &C::MoveSpeed, ABOVE_ZERO},
    {"SpChangeDelay", &C::SpChangeDelay, ABOVE_ZERO},
    {"BackDelay", &C::BackDelay, PAUSE_BOUND},
    {"minPosY", &C::minPosY, ANY_VALUE},
    {"maxPosY", &C::maxPosY, ANY_VALUE},
    {"posNum", &C::posNum, ANY_VALUE},
    {"posY", &C::posY, ANY_VALUE},
}};
// The two names repeat keys of CREATURE_ROWS, so a key renamed there has to be renamed here as
// well.
constexpr tuning::Pair CREATURE_HEIGHTS{"minPosY", "maxPosY"};

// A strip drifting right would never reach its re-entry edge.
const std::array<tuning::Row<S>, 2> STRIP_ROWS{{
    {"Speed", &S::Speed, NOT_NEGATIVE},
    {"heightSpread", &S::heightSpread, NOT_NEGATIVE},
}};

const std::array<tuning::Row<P>, 4> SPARKLE_ROWS{{
    {"startDelay", &P::startDelay, NOT_NEGATIVE},
    {"effDelay", &P::effDelay, NOT_NEGATIVE},
    {"minDelay", &P::minDelay, ABOVE_ZERO},
    {"maxDelay", &P::maxDelay, ABOVE_ZERO},
}};
constexpr tuning::Pair SPARKLE_DELAYS{"minDelay", "maxDelay"};

const std::array<tuning::Row<LifeTuning>, 2> TOP_ROWS{{
    {"torchDelay", &LifeTuning::torchDelay, ABOVE_ZERO},
    {"rayRotSpeed", &LifeTuning::rayRotSpeed, ANY_VALUE},
}};

// Returned by reference from Section and used by Parse, so it must outlive both; being an object,
// it can be searched like a real section and has no members.
const Json& Empty() {
    static const Json empty = Json::object();
    return empty;
}

// The member as an object; an empty one (logged unless absent) when it is something else.
const Json& Section(const Json& doc, const char* key, std::string_view source) {
    // The result refers into the document or to Empty, without a copy, so the document must
    // outlive it. Calls can be nested: when "creatures" is absent, looking up one creature in the
    // empty object gives the empty object again, with nothing logged.
    const auto it = doc.find(key);
    if (it == doc.end()) return Empty();
    if (!it->is_object()) {
        JsonFile::LogWrongType(source, key, "an object");
        return Empty();
    }
    return *it;
}

void ReadEffects(const Json& doc, LifeTuning& t, std::string_view source) {
    // An untouched copy supplies the fallback values, as t is being overwritten in the loop.
    const LifeTuning defaults;
    const Json& s = Section(doc, "effectDelay", source);
    for (std::size_t k = 0; k < t.effectDelay.size(); ++k) {
        // Names and values are matched by index, so EFFECT_NAMES must keep the order of
        // effectDelay.
        const std::string name = LifeTuning::EFFECT_NAMES[k];
        tuning::ReadNumber(s, name, t.effectDelay[k], ABOVE_ZERO, defaults.effectDelay[k], source,
                           "effectDelay." + name);
    }
}

void ReadCreatures(const Json& doc, LifeTuning& t, std::string_view source) {
    const Json& s = Section(doc, "creatures", source);
    for (std::size_t k = 0; k < t.creatures.size(); ++k) {
        const char* name = LifeTuning::CREATURE_NAMES[k];
        // The same seven keys occur in each creature, so the name in front tells them apart.
        const std::string prefix = std::string(name) + ".";
        tuning::ReadRows(Section(s, name, source), CREATURE_ROWS, t.creatures[k], C{}, source, prefix);
        // Comes after the rows, because it works on the two heights just read.
        tuning::OrderPair(t.creatures[k], CREATURE_ROWS, CREATURE_HEIGHTS, source, prefix);
    }
}

void ReadStrips(const Json& doc, LifeTuning& t, std::string_view source) {
    const LifeTuning defaults;
    const Json& s = Section(doc, "strips", source);
    for (std::size_t k = 0; k < t.strips.size(); ++k) {
        const char* name = LifeTuning::STRIP_NAMES[k];
        // Each strip falls back to its own entry in the defaults, whereas the creatures share one
        // default Creature.
        tuning::ReadRows(Section(s, name, source), STRIP_ROWS, t.strips[k], defaults.strips[k], source,
                         std::string(name) + ".");
    }
}

void ReadSparkle(const Json& doc, LifeTuning& t, std::string_view source) {
    const Json& s = Section(doc, "sparkle", source);
    tuning::ReadRows(s, SPARKLE_ROWS, t.sparkle, P{}, source, "sparkle.");
    tuning::OrderPair(t.sparkle, SPARKLE_ROWS, SPARKLE_DELAYS, source, "sparkle.");
}

}  // namespace

LifeTuning LifeTuning::Load(const std::filesystem::path& file) {
    const auto text = JsonFile::ReadText(file);
    // A file that could not be read is parsed as an empty object, which gives the defaults without
    // a second complaint about bad JSON. The view points into text, which lives until the call is
    // over.
    return Parse(text ? std::string_view(*text) : std::string_view("{}"), file.filename().string());
}

LifeTuning LifeTuning::Parse(std::string_view text, std::string_view source) {
    LifeTuning t;
    auto doc = JsonFile::Parse(text, source);
    // Text such as "[1, 2]" is valid JSON but has no named members; dropping it sends it down the
    // same path as text that failed to parse.
    if (doc && !doc->is_object()) {
        eng::Log::Error(std::string(source) + ": the tuning file should hold one object; defaults used");
        doc.reset();
    }
    // Binds to the document itself, so doc has to stay alive and unchanged until the last reader
    // is done.
    const Json& d = doc ? *doc : Empty();
    ReadEffects(d, t, source);
    ReadCreatures(d, t, source);
    ReadStrips(d, t, source);
    ReadSparkle(d, t, source);
    // These two keys sit at the top of the document, so they are read from it directly and carry
    // no prefix.
    tuning::ReadRows(d, TOP_ROWS, t, LifeTuning{}, source);
    return t;
}
