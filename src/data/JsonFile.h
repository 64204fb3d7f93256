#pragma once
// Reading the designer tables: a file that is missing or not valid JSON, or a value of the wrong
// type, is logged with the file and field it came from and leaves the caller's default in place.
// Nothing here throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class JsonFile {
public:
    using Json = nlohmann::json;

    // The parsed document, or none (logged) when the file is missing or malformed.
    static std::optional<Json> Read(const std::filesystem::path& file);
    // The whole text of the file, or none (logged) when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    static std::optional<Json> Parse(std::string_view text, std::string_view source);

    // Each leaves `out` untouched when the member is absent; a member of the wrong type is logged.
    static void Get(const Json& object, std::string_view key, float& out, std::string_view source);
    static void Get(const Json& object, std::string_view key, int& out, std::string_view source);
    static void Get(const Json& object, std::string_view key, bool& out, std::string_view source);
    static void Get(const Json& object, std::string_view key, std::string& out, std::string_view source);

    // The member as an array, or null (logged unless absent) when it is something else.
    static const Json* Array(const Json& object, std::string_view key, std::string_view source);

    static void LogWrongType(std::string_view source, std::string_view key, std::string_view expected);
};
