/*
 * Gathers the strings in the JSON data tables that look like resource paths and checks that the
 * catalogue can make each of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Catalogue.h"

namespace {

void Collect(const nlohmann::json& node, std::set<std::string>& out) {
    // The whole string must match: Item/ImgGold does, Item/ImgGold.png does not.
    static const std::regex RESOURCE("[A-Z][A-Za-z]*(/[A-Za-z0-9_]+)+");
    if (node.is_string()) {
        const std::string s = node.get<std::string>();
        if (std::regex_match(s, RESOURCE)) {
            out.insert(s);
        }
    }
    // Walks arrays and objects alike; for an object this visits the values, so keys are not
    // collected.
    if (node.is_structured()) {
        for (const auto& child : node) {
            Collect(child, out);
        }
    }
}

}  // namespace

// The tables name art and sound by path; a name the generator does not make would load nothing.
TEST(DataTables, NameOnlyGeneratedResources) {
    std::set<std::string> generated;
    TextPainter text;
    for (const PictureRecipe& p : Catalogue::Pictures(text)) {
        generated.insert(p.path);
    }
    for (const SoundRecipe& s : Catalogue::Sounds()) {
        generated.insert(s.path);
    }
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::directory_iterator(ICERUB_DATA_DIR)) {
        const std::string file = entry.path().filename().string();
        // Localized text is skipped because ordinary wording such as On/Off would match the
        // pattern.
        if (entry.path().extension() != ".json" || file.rfind("localizedText", 0) == 0) {
            continue;
        }
        std::ifstream in(entry.path());
        Collect(nlohmann::json::parse(in), named);
    }
    // With nothing collected, the loop below would pass without checking anything.
    ASSERT_FALSE(named.empty()) << "no resource paths found under " << ICERUB_DATA_DIR;
    for (const std::string& path : named) {
        EXPECT_TRUE(generated.count(path)) << path << " is named by a data table but not generated";
    }
}
