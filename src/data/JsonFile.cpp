/*
 * Loads a JSON file in two steps, text and then parsing, and offers typed readers for the members
 * of the result. The readers look a member up through Member, check its type before converting,
 * and assign only when it fits. Callers therefore put the default into the variable first and need
 * no error handling of their own.
 */
#include "data/JsonFile.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Log.h"

namespace {

// The member, or null when the object is not an object or lacks it.
const JsonFile::Json* Member(const JsonFile::Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    // The pointer leads into the caller's document and is good only while that lives unchanged. A
    // member holding JSON null is found, not absent, so the readers log it as a wrong type.
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> JsonFile::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        eng::Log::Error("data table not found: " + file.string() + " (defaults used)");
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file comes back as empty text, which Parse then rejects as invalid JSON.
    text << in.rdbuf();
    return text.str();
}

std::optional<JsonFile::Json> JsonFile::Read(const std::filesystem::path& file) {
    const auto text = ReadText(file);
    if (!text) return std::nullopt;
    return Parse(*text, file.string());
}

std::optional<JsonFile::Json> JsonFile::Parse(std::string_view text, std::string_view source) {
    // The last argument turns exceptions off, so a syntax error shows up as a discarded value
    // instead.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        eng::Log::Error("data table is not valid JSON: " + std::string(source) + " (defaults used)");
        return std::nullopt;
    }
    return json;
}

void JsonFile::LogWrongType(std::string_view source, std::string_view key, std::string_view expected) {
    eng::Log::Error(std::string(source) + ": \"" + std::string(key) + "\" should be " + std::string(expected) +
                    " (default kept)");
}

void JsonFile::Get(const Json& object, std::string_view key, float& out, std::string_view source) {
    const Json* v = Member(object, key);
    if (!v) return;
    // Whole numbers are accepted too: 3 is read as 3.0.
    if (v->is_number()) {
        out = v->get<float>();
    } else {
        LogWrongType(source, key, "a number");
    }
}

void JsonFile::Get(const Json& object, std::string_view key, int& out, std::string_view source) {
    const Json* v = Member(object, key);
    if (!v) return;
    constexpr long long LOW = std::numeric_limits<int>::min();
    constexpr unsigned long long HIGH = std::numeric_limits<int>::max();
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // each kind is compared in its own type. 3000000000 exceeds 2147483647 and is refused rather
    // than wrapped; 2.0 is a floating-point value and is refused as well.
    const bool fits = v->is_number_unsigned() ? v->get<unsigned long long>() <= HIGH
                                              : v->is_number_integer() && v->get<long long>() >= LOW &&
                                                    v->get<long long>() <= static_cast<long long>(HIGH);
    if (fits) {
        out = v->get<int>();
    } else {
        LogWrongType(source, key, "a whole number");
    }
}

void JsonFile::Get(const Json& object, std::string_view key, bool& out, std::string_view source) {
    const Json* v = Member(object, key);
    if (!v) return;
    // Numbers do not stand in for booleans: 1 is logged and the default stays.
    if (v->is_boolean()) {
        out = v->get<bool>();
    } else {
        LogWrongType(source, key, "true or false");
    }
}

void JsonFile::Get(const Json& object, std::string_view key, std::string& out, std::string_view source) {
    const Json* v = Member(object, key);
    if (!v) return;
    if (v->is_string()) {
        out = v->get<std::string>();
    } else {
        LogWrongType(source, key, "a text");
    }
}

// Checks the list itself but not its elements, which are left to the caller. An empty list gives a
// valid pointer, not null.
const JsonFile::Json* JsonFile::Array(const Json& object, std::string_view key, std::string_view source) {
    const Json* v = Member(object, key);
    if (!v) return nullptr;
    if (v->is_array()) return v;
    LogWrongType(source, key, "a list");
    return nullptr;
}
