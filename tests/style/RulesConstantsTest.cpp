// Every fixed rule number has one home, src/rules/. A constant defined elsewhere under the name of
// a rules constant is a second copy that will drift from the first; it fails here with its file,
// line and the home it should come from.
//
// The rules names are those of the constants src/rules/ defines (a `constexpr` or `const` name in
// capitals). Names of one word (COUNT, CLEAR) are left out: elsewhere they mean something of
// their own. Every other source of src/, bench/, fuzz/ and tools/ is read line by line for a
// definition of one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

const std::regex& Definition() {
    static const std::regex re(R"(\b(?:constexpr|const)\b[^;=(]*?\b([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)\s*(?:=|\{|\[))");
    return re;
}

bool IsSource(const fs::path& file) { return file.extension() == ".h" || file.extension() == ".cpp"; }

template <class Visit>
void EachDefinition(const fs::path& file, Visit visit) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (std::regex_search(line, m, Definition())) visit(m[1].str(), number);
    }
}

// Each rules constant's name with where it is defined, as "rules/Fever.h:5".
std::map<std::string, std::string> RulesNames(const fs::path& src) {
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(src / "rules")) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        EachDefinition(entry.path(), [&](const std::string& name, int line) {
            names.emplace(name, relative + ":" + std::to_string(line));
        });
    }
    return names;
}

// Every definition of a rules name outside src/rules/, as "file:line: ..." lines, paths from root.
std::vector<std::string> Copies(const fs::path& root) {
    const fs::path src = root / "src";
    const std::map<std::string, std::string> names = RulesNames(src);
    std::vector<std::string> found;
    for (const char* top : {"src", "bench", "fuzz", "tools"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            if (relative.rfind("src/rules/", 0) == 0) continue;
            EachDefinition(entry.path(), [&](const std::string& name, int line) {
                const auto home = names.find(name);
                if (home == names.end()) return;
                found.push_back(relative + ":" + std::to_string(line) + ": defines " + name +
                                ", a rules constant; use the one in src/" + home->second);
            });
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(RulesConstants, NoRuleNumberIsDefinedOutsideTheRules) {
    for (const std::string& c : Copies(fs::path(ICERUB_SOURCE_DIR))) ADD_FAILURE() << c;
}

// The check itself, on a tree with one copy of each kind and uses that are not copies.
TEST(RulesConstants, ACopyIsNamedWithItsFileLineAndHome) {
    TempFolder root;
    root.Write("src/rules/Fever.h",
               "#pragma once\nnamespace rules {\nconstexpr float GAUGE_FULL = 10.0f;\nconstexpr int COUNT = 3;\n"
               "inline constexpr int COIN_WORTHS[] = {100, 10, 1};\n}\n");
    root.Write("src/game/Gauge.cpp",
               "#include \"rules/Fever.h\"\nconstexpr float GAUGE_FULL = 10.0f;\nconst int COUNT = 2;\n"
               "float Share(float g) { return g / rules::GAUGE_FULL; }\nconstexpr float MY_GAUGE_FULL = 1;\n");
    root.Write("src/app/Report.h", "struct R {\n    static constexpr int COIN_WORTHS[3] = {};\n};\n");
    root.Write("tools/gen/Coins.cpp", "const std::array<int, 3> COIN_WORTHS{100, 10, 1};\n");
    const std::vector<std::string> expected{
        "src/app/Report.h:2: defines COIN_WORTHS, a rules constant; use the one in src/rules/Fever.h:5",
        "src/game/Gauge.cpp:2: defines GAUGE_FULL, a rules constant; use the one in src/rules/Fever.h:3",
        "tools/gen/Coins.cpp:1: defines COIN_WORTHS, a rules constant; use the one in src/rules/Fever.h:5",
    };
    EXPECT_EQ(Copies(root.Path()), expected);
}

}  // namespace
