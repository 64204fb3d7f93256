// Where F12's pictures go: the desktop's pictures folder when it names one, else the data folder.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "app/PicturesFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(PicturesFolder, TheDesktopsFolderFirstThenPicturesThenTheDataFolder) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;  // "~" stands for the case's home folder
        const char* userDirs;                    // the user-dirs.dirs file; null for none
        bool picturesExists;
        const char* expected;  // "~/..." or "DATA"
    };
    const Case cases[] = {
        {"named by the variable",
         {{"XDG_PICTURES_DIR", "~/Shots"}},
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"",
         true,
         "~/Shots"},
        {"a relative variable is no folder", {{"XDG_PICTURES_DIR", "Shots"}}, nullptr, true, "~/Pictures"},
        {"named by user-dirs.dirs",
         {},
         "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         false,
         "~/Bilder"},
        {"user-dirs.dirs under XDG_CONFIG_HOME",
         {{"XDG_CONFIG_HOME", "~/conf"}},
         "XDG_PICTURES_DIR=\"/srv/pics\"",
         false,
         "/srv/pics"},
        {"$HOME itself means none", {}, "XDG_PICTURES_DIR=\"$HOME/\"", true, "~/Pictures"},
        {"~/Pictures when it exists", {}, nullptr, true, "~/Pictures"},
        {"the data folder when it does not", {}, nullptr, false, "DATA"},
        {"the data folder without a home", {{"HOME", ""}}, nullptr, true, "DATA"},
    };
    for (const Case& c : cases) {
        const TempFolder home;
        const fs::path data = home / "data";
        // A "~" counts only as the first character: "~/Shots" becomes the home path plus "/Shots",
        // while "Shots", "/srv/pics" and "" pass through unchanged, so the relative and empty
        // cases reach the lookup as written.
        const auto expand = [&](const std::string& v) {
            return v.rfind('~', 0) == 0 ? home.Path().string() + v.substr(1) : v;
        };
        // HOME goes in first so that a case may overwrite it. The last case does, and then HOME is
        // present but empty rather than absent.
        std::map<std::string, std::string> env{{"HOME", home.Path().string()}};
        for (const auto& [name, value] : c.env) env[name] = expand(value);
        if (c.picturesExists) fs::create_directories(home / "Pictures");
        // The text is written as it stands, with "$HOME" left for Choose to resolve. The file goes
        // under the case's XDG_CONFIG_HOME when there is one, else under ".config" in the home
        // folder.
        if (c.userDirs) {
            const auto configured = env.find("XDG_CONFIG_HOME");
            const fs::path config = configured != env.end() ? fs::path(configured->second) : home / ".config";
            fs::create_directories(config);
            std::ofstream(config / "user-dirs.dirs") << c.userDirs;
        }
        // Answers as getenv does, with null for an unset name. The pointers lead into env's own
        // strings, so env must stay unchanged while Choose runs.
        const auto lookup = [&env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        // The data folder is not created on disk, so falling back to it must not depend on its
        // existing.
        const fs::path expected = std::string(c.expected) == "DATA" ? data : fs::path(expand(c.expected));
        EXPECT_EQ(PicturesFolder::Choose(data, lookup), expected) << c.what;
    }
}

}  // namespace
