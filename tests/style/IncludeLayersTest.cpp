// The layers of src/ point down only: app -> content -> game folders -> engine, with platform
// beside the game as the engine's backend. An #include that points up fails here with its file,
// line and the rule, so a shortcut is caught by the build rather than by a reviewer.
//
// rules/ is the floor of the game: its arithmetic and ids stand on the standard library alone, so
// they can be read and tested without a scene. data/ sits on it, below the other game folders
// (they read its tables and stores).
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

const std::set<std::string> GAME_FOLDERS{"game",      "items",   "shop",  "popups",
                                         "creatures", "scenery", "title", "services"};

struct Layer {
    std::set<std::string> folders;  // the src/ folders that form the layer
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
        {{"engine"}, {"engine"}, {}, false, false, "the engine includes only the engine"},
        {{"rules"}, {"rules"}, {}, false, true, "rules/ includes only the standard library and rules/"},
        {{"data"}, {"engine", "rules", "data"}, {}, false, false, "data/ includes the engine, rules/ and data/ only"},
        {GAME_FOLDERS,
         Join(GAME_FOLDERS, {"engine", "rules", "data"}),
         {},
         false,
         false,
         "game folders include the engine and game folders, never content, platform, app or SDL"},
        {{"content"},
         Join(GAME_FOLDERS, {"engine", "rules", "data", "content"}),
         {},
         false,
         false,
         "content includes game folders and the engine, never platform, app or SDL"},
        {{"platform"}, {"engine", "platform"}, {}, true, false, "platform includes the engine and platform/ only"},
    };
    return layers;
}

const std::set<std::string>& ProjectFolders() {
    static const std::set<std::string> all =
        Join(GAME_FOLDERS, {"app", "content", "data", "engine", "platform", "rules"});
    return all;
}

std::string FirstSegment(const std::string& path) { return path.substr(0, path.find('/')); }

// Every include of every source under root that breaks its layer's rule, as "file:line: ..." lines.
std::vector<std::string> Violations(const fs::path& root) {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        const std::string folder = FirstSegment(relative);
        const auto layer =
            std::find_if(Layers().begin(), Layers().end(), [&](const Layer& l) { return l.folders.count(folder) > 0; });
        if (layer == Layers().end()) continue;  // app/ may include anything
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, INCLUDE)) continue;
            const std::string header = m[2];
            const bool project = m[1] == "\"" && ProjectFolders().count(FirstSegment(header)) > 0;
            const bool sdl = m[1] == "<" && header.rfind("SDL", 0) == 0;
            // The standard headers are the bare names: <vector>, <cstdint>; <math.h> has <cmath>.
            const bool standard = m[1] == "<" && header.find_first_of("./") == std::string::npos;
            const bool allowed =
                project ? layer->mayUse.count(FirstSegment(header)) > 0 || layer->extraHeaders.count(header) > 0
                : layer->standardOnly ? standard
                                      : !sdl || layer->maySeeSdl;
            if (!allowed) {
                found.push_back(relative + ":" + std::to_string(number) + ": includes " + header + "; " + layer->rule);
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(IncludeLayers, NoSourceIncludesAHigherLayer) {
    for (const std::string& v : Violations(fs::path(ICERUB_SOURCE_DIR) / "src")) ADD_FAILURE() << "src/" << v;
}

// The check itself, on a tree that breaks each rule once and keeps to it once.
TEST(IncludeLayers, EachBrokenRuleIsNamedWithItsFileAndLine) {
    TempFolder src;
    src.Write("engine/Core.h",
              "#pragma once\n#include <vector>\n#include \"engine/Other.h\"\n#include \"game/GameManager.h\"\n");
    src.Write("data/Table.cpp", "#include \"rules/ScConst.h\"\n#include \"game/GameManager.h\"\n");
    src.Write("rules/Damage.cpp",
              "#include <cstdint>\n#include \"rules/ScConst.h\"\n#include \"engine/Random.h\"\n#include "
              "<nlohmann/json.hpp>\n#include <SDL.h>\n#include \"data/Table.h\"\n");
    src.Write("items/Item.cpp", "#include \"data/Table.h\"\n\n#include \"platform/sdl/Window.h\"\n#include <SDL.h>\n");
    src.Write("content/Scene.cpp", "#include \"items/Item.h\"\n#include \"app/App.h\"\n");
    src.Write("platform/sdl/Window.cpp", "#include <SDL.h>\n#include \"content/Scene.h\"\n");
    src.Write("app/main.cpp", "#include \"platform/sdl/Window.h\"\n#include \"content/Scene.h\"\n");
    const std::vector<std::string> expected{
        "content/Scene.cpp:2: includes app/App.h; content includes game folders and the engine, never platform, app or "
        "SDL",
        "data/Table.cpp:2: includes game/GameManager.h; data/ includes the engine, rules/ and data/ only",
        "engine/Core.h:4: includes game/GameManager.h; the engine includes only the engine",
        "items/Item.cpp:3: includes platform/sdl/Window.h; game folders include the engine and game folders, never "
        "content, platform, app or SDL",
        "items/Item.cpp:4: includes SDL.h; game folders include the engine and game folders, never content, platform, "
        "app or SDL",
        "platform/sdl/Window.cpp:2: includes content/Scene.h; platform includes the engine and platform/ only",
        "rules/Damage.cpp:3: includes engine/Random.h; rules/ includes only the standard library and rules/",
        "rules/Damage.cpp:4: includes nlohmann/json.hpp; rules/ includes only the standard library and rules/",
        "rules/Damage.cpp:5: includes SDL.h; rules/ includes only the standard library and rules/",
        "rules/Damage.cpp:6: includes data/Table.h; rules/ includes only the standard library and rules/",
    };
    EXPECT_EQ(Violations(src.Path()), expected);
}

}  // namespace
