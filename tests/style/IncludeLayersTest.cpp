// The layers point down only: app -> dev -> content -> game folders -> data -> rules, with the
// engine beneath the game and platform beside it as the engine's backend; the leaderboard server is a
// program of its own. An #include that points up fails here with its file, line and the rule, so a
// shortcut is caught by the build rather than by a reviewer. The libraries follow the same lines,
// so a call that points up fails to link as well.
//
// rules/ is the floor of the game: its arithmetic and ids stand on the standard library alone, so
// they can be read and tested without a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

const std::set<std::string> GAME_FOLDERS{"game",    "items", "shop", "popups",     "creatures",
                                         "scenery", "title", "ads",  "leaderboard"};
// What the server shares with the game: the engine's two header-only helpers, so it links none of it.
const std::set<std::string> SERVER_SHARED{"engine/SqlStatement.h", "engine/ParseNumber.h"};
// Everything the developer tools and the benchmarks stand on.
const std::set<std::string> BELOW_DEV{"content", "game", "items",       "shop", "popups", "creatures", "scenery",
                                      "title",   "ads",  "leaderboard", "data", "rules",  "engine",    "platform"};

struct Layer {
    std::set<std::string> folders;  // the folders that form the layer: under src/, or bench and fuzz
    std::set<std::string> mayUse;   // the src/ folders its files may include from
    std::set<std::string> extraHeaders;
    bool maySeeSdl;
    bool standardOnly;  // every <...> include is a standard header
    const char* rule;
};

std::set<std::string> Join(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const std::vector<Layer>& Layers() {
    static const std::vector<Layer> layers{
        {{"rules"}, {"rules"}, {}, false, true, "rules/ includes only the standard library and rules/"},
        {{"engine"}, {"engine"}, {}, false, false, "the engine includes only the engine"},
        {{"data"}, {"engine", "data", "rules"}, {}, false, false, "data/ includes the engine, rules/ and data/ only"},
        {GAME_FOLDERS,
         Join(GAME_FOLDERS, {"engine", "data", "rules"}),
         {},
         false,
         false,
         "game folders include the engine and game folders, never content, platform, app or SDL"},
        {{"content"},
         Join(GAME_FOLDERS, {"engine", "data", "rules", "content"}),
         {},
         false,
         false,
         "content includes game folders and the engine, never platform, app or SDL"},
        {{"platform"}, {"engine", "platform"}, {}, true, false, "platform includes the engine and platform/ only"},
        {{"dev"},
         Join(BELOW_DEV, {"dev"}),
         {},
         true,
         false,
         "dev/ includes the layers beneath it, never app or the server"},
        {{"server"},
         {"server"},
         SERVER_SHARED,
         false,
         false,
         "the server includes only server/ and the engine's SQL and number helpers"},
        {{"bench"}, Join(BELOW_DEV, {"dev", "app", "server"}), {}, true, false, "bench/ may measure any layer"},
        {{"fuzz"},
         Join(BELOW_DEV, {"dev"}),
         {},
         false,
         false,
         "fuzz/ drives the layers beneath app, headless, never SDL"},
    };
    return layers;
}

const std::set<std::string>& ProjectFolders() {
    static const std::set<std::string> all = Join(BELOW_DEV, {"app", "dev", "server"});
    return all;
}

std::string FirstSegment(const std::string& path) { return path.substr(0, path.find('/')); }

// The layer a file belongs to: its folder under src/, or bench and fuzz themselves.
std::string LayerFolder(const std::string& relative) {
    const std::string top = FirstSegment(relative);
    return top == "src" ? FirstSegment(relative.substr(4)) : top;
}

bool MayInclude(const Layer& layer, const std::string& header, bool quoted) {
    const bool project = quoted && ProjectFolders().count(FirstSegment(header)) > 0;
    if (project) return layer.mayUse.count(FirstSegment(header)) > 0 || layer.extraHeaders.count(header) > 0;
    // The standard headers are the bare names: <vector>, <cstdint>; <math.h> has <cmath>.
    if (layer.standardOnly) return !quoted && header.find_first_of("./") == std::string::npos;
    const bool sdl = !quoted && header.rfind("SDL", 0) == 0;
    return !sdl || layer.maySeeSdl;
}

// Every include of every source under root's src/, bench/ and fuzz/ that breaks its layer's rule,
// as "file:line: ..." lines.
std::vector<std::string> Violations(const fs::path& root) {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const char* scanned : {"src", "bench", "fuzz"}) {
        if (!fs::is_directory(root / scanned)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / scanned)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            const std::string folder = LayerFolder(relative);
            const auto layer = std::find_if(Layers().begin(), Layers().end(),
                                            [&](const Layer& l) { return l.folders.count(folder) > 0; });
            if (layer == Layers().end()) continue;  // app/ may include anything
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, INCLUDE) || MayInclude(*layer, m[2], m[1] == "\"")) continue;
                found.push_back(relative + ":" + std::to_string(number) + ": includes " + m[2].str() + "; " +
                                layer->rule);
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(IncludeLayers, NoSourceIncludesAHigherLayer) {
    for (const std::string& v : Violations(fs::path(ICERUB_SOURCE_DIR))) ADD_FAILURE() << v;
}

// The check itself, on a tree that breaks each rule once and keeps to it once.
TEST(IncludeLayers, EachBrokenRuleIsNamedWithItsFileAndLine) {
    TempFolder tree;
    tree.Write("src/rules/Damage.cpp",
               "#include <cstdint>\n#include \"rules/ScConst.h\"\n#include \"engine/Random.h\"\n#include "
               "<nlohmann/json.hpp>\n#include <SDL.h>\n#include \"data/Table.h\"\n");
    tree.Write("src/engine/Core.h",
               "#pragma once\n#include <vector>\n#include \"engine/Other.h\"\n#include \"game/GameManager.h\"\n");
    tree.Write("src/data/Table.cpp", "#include \"rules/ScConst.h\"\n#include \"game/GameManager.h\"\n");
    tree.Write("src/items/Item.cpp",
               "#include \"data/Table.h\"\n\n#include \"platform/sdl/Window.h\"\n#include <SDL.h>\n");
    tree.Write("src/content/Scene.cpp", "#include \"items/Item.h\"\n#include \"app/App.h\"\n");
    tree.Write("src/platform/sdl/Window.cpp", "#include <SDL.h>\n#include \"content/Scene.h\"\n");
    tree.Write("src/dev/Bot.cpp", "#include \"content/Scene.h\"\n#include \"app/App.h\"\n");
    tree.Write("src/server/Store.cpp",
               "#include \"server/Store.h\"\n#include \"engine/SqlStatement.h\"\n#include \"data/Table.h\"\n");
    tree.Write("src/app/main.cpp", "#include \"platform/sdl/Window.h\"\n#include \"content/Scene.h\"\n");
    tree.Write("bench/FrameBench.cpp", "#include \"app/App.h\"\n#include \"server/Store.h\"\n#include <SDL.h>\n");
    tree.Write("fuzz/TableFuzz.cpp", "#include \"data/Table.h\"\n#include \"app/App.h\"\n#include <SDL.h>\n");
    const std::vector<std::string> expected{
        "fuzz/TableFuzz.cpp:2: includes app/App.h; fuzz/ drives the layers beneath app, headless, never SDL",
        "fuzz/TableFuzz.cpp:3: includes SDL.h; fuzz/ drives the layers beneath app, headless, never SDL",
        "src/content/Scene.cpp:2: includes app/App.h; content includes game folders and the engine, never platform, "
        "app or SDL",
        "src/data/Table.cpp:2: includes game/GameManager.h; data/ includes the engine, rules/ and data/ only",
        "src/dev/Bot.cpp:2: includes app/App.h; dev/ includes the layers beneath it, never app or the server",
        "src/engine/Core.h:4: includes game/GameManager.h; the engine includes only the engine",
        "src/items/Item.cpp:3: includes platform/sdl/Window.h; game folders include the engine and game folders, "
        "never content, platform, app or SDL",
        "src/items/Item.cpp:4: includes SDL.h; game folders include the engine and game folders, never content, "
        "platform, app or SDL",
        "src/platform/sdl/Window.cpp:2: includes content/Scene.h; platform includes the engine and platform/ only",
        "src/rules/Damage.cpp:3: includes engine/Random.h; rules/ includes only the standard library and rules/",
        "src/rules/Damage.cpp:4: includes nlohmann/json.hpp; rules/ includes only the standard library and rules/",
        "src/rules/Damage.cpp:5: includes SDL.h; rules/ includes only the standard library and rules/",
        "src/rules/Damage.cpp:6: includes data/Table.h; rules/ includes only the standard library and rules/",
        "src/server/Store.cpp:3: includes data/Table.h; the server includes only server/ and the engine's SQL and "
        "number "
        "helpers",
    };
    EXPECT_EQ(Violations(tree.Path()), expected);
}

}  // namespace
