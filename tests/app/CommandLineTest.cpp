// The command line: good options land in Options, bad ones give one line that names them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// One refused command line. The args hold no program name, just as in the Parse({}) call further
// down, and the fragment is a piece of the expected message, so the wording around it may change
// without breaking the row.
struct BadCase {
    std::vector<std::string> args;
    std::string fragment;
};

// Each row goes through Parse by itself and must come back with an error containing its fragment.
TEST(CommandLine, BadArgumentsAreNamedInTheError) {
    // The value rows pin down how strictly values are read: "12x" is refused whole instead of
    // being read as 12, and "-3" after --frames is taken as its value, not as another option.
    // Other rows hold options that are well formed but do not fit together, such as --script
    // beside --autoplay. The --until rows carry --headless and --autoplay so that only the number
    // can be at fault: 0 and 91 are refused, while 16 passes in a later test.
    const BadCase cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames"},
        {{"--frames", "-3"}, "bad value '-3'"},
        {{"--seed", "12x"}, "bad value '12x' for --seed"},
        {{"--lang", "fr"}, "bad value 'fr' for --lang"},
        {{"--ads", "always"}, "bad value 'always' for --ads"},
        {{"--leaderboard", "ftp://x"}, "bad value 'ftp://x' for --leaderboard"},
        {{"--window", "540"}, "bad value '540' for --window"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--renderer", "opengl"}, "bad value 'opengl' for --renderer"},
        {{"--texture-budget", "0"}, "bad value '0' for --texture-budget"},
        {{"--bench-play", "run"}, "bad value 'run' for --bench-play"},
        {{"--screenshot", "a.png"}, "--screenshot works with --headless"},
        {{"--headless", "--autoplay", "--until", "0"}, "bad value '0' for --until"},
        {{"--headless", "--autoplay", "--until", "91"}, "bad value '91' for --until"},
        {{"--autoplay"}, "--autoplay plays headless"},
        {{"--headless", "--autoplay", "--script", "s.txt"}, "drop --script"},
        {{"--headless", "--report", "r.csv"}, "go with --headless --autoplay"},
        {{"--headless", "--autoplay", "--profile", "lazy"}, "bad value 'lazy' for --profile"},
        {{"--headless", "--profile", "casual"}, "go with --headless --autoplay"},
    };
    for (const BadCase& c : cases) {
        const CommandLine::Result r = CommandLine::Parse(c.args);
        // An accepted command line leaves the error empty, so find returns npos and the row fails.
        // The failure text reads args[0], so a row needs at least one argument.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

TEST(CommandLine, GoodArgumentsFillTheOptions) {
    // Both spellings are mixed on purpose: "--frames=600" is one argument, "--seed" and "42" are
    // two. --headless has to be here because --screenshot is refused without it.
    const CommandLine::Result r =
        CommandLine::Parse({"--headless",   "--frames=600", "--seed",        "42",
                            "--lang",       "ko",           "--window",      "720x1280",
                            "--screenshot", "s.png",        "--data-dir",    "/tmp/d",
                            "--script",     "play.txt",     "--scene",       "Play",
                            "--ads",        "fail",         "--leaderboard", "http://127.0.0.1:8470"});
    // Stops here on a refused line, so the parser's message is not buried under a mismatch for
    // each option.
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.language, "ko");
    // Width comes before the x and height after it, so 720x1280 gives 720 and 1280. A lone number
    // such as 540 is refused above.
    EXPECT_EQ(r.options.windowWidth, 720);
    EXPECT_EQ(r.options.windowHeight, 1280);
    EXPECT_EQ(r.options.screenshot, "s.png");
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.script, "play.txt");
    EXPECT_EQ(r.options.scene, "Play");
    EXPECT_EQ(r.options.ads, "fail");
    EXPECT_EQ(r.options.leaderboard, "http://127.0.0.1:8470");
}

TEST(CommandLine, RenderingOptionsHaveDefaultsAndTakeTheirValues) {
    const CommandLine::Result defaults = CommandLine::Parse({});
    EXPECT_EQ(defaults.options.renderer, "auto");
    // No budget given is a state of its own, not a number: the optional stays empty, and a typed 0
    // is an error.
    EXPECT_FALSE(defaults.options.textureBudgetMb.has_value());
    const CommandLine::Result r =
        CommandLine::Parse({"--bench", "--renderer", "software", "--texture-budget", "48", "--bench-play=rub"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.renderer, "software");
    // An empty optional never equals 48, so this also proves that the value was set.
    EXPECT_EQ(r.options.textureBudgetMb, 48);
    EXPECT_EQ(r.options.benchPlay, "rub");
}

TEST(CommandLine, AutoplayTakesItsGoalAndItsReports) {
    const CommandLine::Result r =
        CommandLine::Parse({"--headless", "--autoplay", "--until", "16", "--report", "r.csv", "--chart=c.svg"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.profile, "default");
    // The line parsed above leaves --profile out to show its default, so a given profile needs a
    // second parse.
    EXPECT_EQ(CommandLine::Parse({"--headless", "--autoplay", "--profile", "casual"}).options.profile, "casual");
    EXPECT_EQ(r.options.untilLevel, 16);
    EXPECT_EQ(r.options.report, "r.csv");
    EXPECT_EQ(r.options.chart, "c.svg");
}

TEST(CommandLine, ShortHelpAndVersionAreTheLongOnes) {
    EXPECT_TRUE(CommandLine::Parse({"-h"}).options.help);
    // Case matters: the capital V asks for the version, not for verbose output.
    EXPECT_TRUE(CommandLine::Parse({"-V"}).options.version);
    EXPECT_TRUE(CommandLine::Parse({"--verbose"}).options.verbose);
}

TEST(CommandLine, UsageListsEveryOptionTheKeysAndTheDataFolder) {
    // The folder is passed in and must come back in the text, which the last entry of the list
    // checks.
    const std::string usage = CommandLine::Usage("/home/player/.local/share/icerub");
    // Entries are matched as exact substrings, including the run of spaces between a key and its
    // description, so changing the column width means changing them too. The list is kept by hand:
    // a new option is checked only once it is added here.
    for (const char* name : {"-h, --help",
                             "-V, --version",
                             "--headless",
                             "--frames",
                             "--seed",
                             "--script",
                             "--data-dir",
                             "--assets",
                             "--lang",
                             "--scene",
                             "--screenshot",
                             "--window",
                             "--bench",
                             "--renderer",
                             "--texture-budget",
                             "--bench-play",
                             "--autoplay",
                             "--profile",
                             "--until",
                             "--report",
                             "--chart",
                             "--verbose",
                             "Enter or Space           on the title",
                             "Escape                   close the open popup",
                             "F11",
                             "F12",
                             "X / C / V",
                             "I / K / M",
                             "Data folder of this run: /home/player/.local/share/icerub"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

}  // namespace
