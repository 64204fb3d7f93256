#pragma once
// How every tuning file is read: each number is a row naming its key, the field it fills and the
// range it must lie in, so a reader is a table and a loop rather than a check written per field.
// A value outside its range is logged with the file and key and replaced; a min/max pair written
// backwards is swapped. Nothing here throws.
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "data/JsonFile.h"
#include "engine/Log.h"

namespace tuning {

using Json = JsonFile::Json;

// The range [low, high) a number must lie in.
struct Bounds {
    double low, high;
    const char* rule = "";  // why the range is what it is; empty says only the range
    // A value outside is brought to the nearer bound rather than to its default: the bound is the
    // closest the game can come to what the designer wrote.
    bool clamp = false;
};

inline constexpr double UNBOUNDED = std::numeric_limits<double>::infinity();
inline constexpr Bounds ANY_VALUE{-UNBOUNDED, UNBOUNDED};
// Delays and speeds: zero or less would fire every frame or never move.
inline constexpr Bounds ABOVE_ZERO{std::numeric_limits<float>::min(), UNBOUNDED, "must be above 0"};
inline constexpr Bounds NOT_NEGATIVE{0, UNBOUNDED, "must not be negative"};

template <class Owner>
using Field = std::variant<float Owner::*, int Owner::*>;

// One number of a section whose defaults come from a default-made Owner.
template <class Owner>
struct Row {
    const char* key;
    Field<Owner> field;
    Bounds bounds;
};

// Two keys of the same table whose values are drawn from as [low, high].
struct Pair {
    const char* low;
    const char* high;
};

inline std::string Text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Reads object[key] into value (left alone when absent); `name` is how the log line calls it.
template <class V>
void ReadNumber(const Json& object, std::string_view key, V& value, const Bounds& b, V fallback,
                std::string_view source, std::string_view name) {
    JsonFile::Get(object, key, value, source);
    const auto v = static_cast<double>(value);
    if (v >= b.low && v < b.high) return;
    const std::string rule = *b.rule ? b.rule : "must lie in " + Text(b.low) + ".." + Text(b.high);
    std::string repair = "default kept";
    if (b.clamp) {
        fallback = static_cast<V>(v < b.low ? b.low : b.high);
        repair = Text(static_cast<double>(fallback)) + " used";
    }
    eng::Log::Error(std::string(source) + ": " + std::string(name) + " " + rule + "; " + repair);
    value = fallback;
}

// Every row of a table: `out` takes the object's values, `defaults` replaces those out of range.
// `prefix` names the section in log lines ("sparkle.").
template <class Owner, class Rows>
void ReadRows(const Json& object, const Rows& rows, Owner& out, const Owner& defaults, std::string_view source,
              const std::string& prefix = "") {
    for (const Row<Owner>& row : rows) {
        std::visit(
            [&](auto field) {
                ReadNumber(object, row.key, out.*field, row.bounds, defaults.*field, source, prefix + row.key);
            },
            row.field);
    }
}

// The field a table gives a key, or none.
template <class Rows>
auto FieldOf(const Rows& rows, std::string_view key) -> std::optional<decltype(std::begin(rows)->field)> {
    for (const auto& row : rows) {
        if (key == row.key) return row.field;
    }
    return std::nullopt;
}

// A pair written the wrong way round is put right, with one log line.
template <class Owner, class Rows>
void OrderPair(Owner& t, const Rows& rows, const Pair& pair, std::string_view source, const std::string& prefix = "") {
    const auto low = FieldOf(rows, pair.low);
    const auto high = FieldOf(rows, pair.high);
    if (!low || !high || low->index() != high->index()) return;
    std::visit(
        [&](auto lowField) {
            auto highField = std::get<decltype(lowField)>(*high);
            if (t.*lowField <= t.*highField) return;
            eng::Log::Error(std::string(source) + ": " + prefix + pair.low + "/" + pair.high +
                            ": the min value is above the max; the two were swapped");
            std::swap(t.*lowField, t.*highField);
        },
        *low);
}

}  // namespace tuning
