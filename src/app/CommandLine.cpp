/*
 * Reads the command line through one table of options, which also produces the help text, so an
 * option is added in a single place. Parse looks each argument up in the table, finds its value
 * and lets the entry's own function check and store it; the first argument that fails ends the
 * parse. Rules that tie several options together are checked after that, once all of them are
 * known. Options may be partly filled when an error is set, so the error has to be looked at
 * first.
 */
#include "app/CommandLine.h"

#include <array>
#include <functional>
#include <string_view>

#include "dev/Autoplay.h"
#include "engine/ParseNumber.h"
#include "rules/ScConst.h"

namespace {

using eng::ParseNumber;

// One row of the table. The argument text does two jobs: it is the placeholder shown in help and
// error lines, and being empty is what marks the option as a flag.
struct OptionSpec {
    std::string_view name;
    std::string_view shortName;  // empty when there is none
    std::string_view argument;   // empty for a flag
    std::string_view help;
    // Flags get an empty string here. Several entries store the value before they judge it, so a
    // refused value can remain in the options.
    std::function<bool(Options&, const std::string&)> apply;  // false when the value is bad
};

// Splits at the first lower-case x: "800x600" gives 800 and 600, while "800", "800X600" and
// "0x600" are refused. The outputs may already have changed when it returns false.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0;
}

// Built on the first call and kept for the whole run, so Parse can hold a pointer to an entry. The
// help lists the options in this order.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--help", "-h", "", "show this help and exit", [](Options& o, const std::string&) { return o.help = true; }},
        {"--version", "-V", "", "print the version and exit",
         [](Options& o, const std::string&) { return o.version = true; }},
        {"--headless", "", "", "run without a window or sound card",
         [](Options& o, const std::string&) { return o.headless = true; }},
        {"--frames", "", "N", "stop after N frames",
         [](Options& o, const std::string& v) {
             // Parsed into a local first, so a refused value leaves the option untouched. 0 frames
             // is accepted.
             long long n = 0;
             if (!ParseNumber(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--seed", "", "S", "seed of the random source, for a reproducible run",
         [](Options& o, const std::string& v) {
             std::uint64_t s = 0;
             if (!ParseNumber(v, s)) return false;
             o.seed = s;
             return true;
         }},
        {"--script", "", "FILE", "play a headless input script (see README)",
         [](Options& o, const std::string& v) {
             o.script = v;
             return !v.empty();
         }},
        {"--record", "", "FILE", "write the input as a script that --headless --script replays",
         [](Options& o, const std::string& v) {
             o.record = v;
             return !v.empty();
         }},
        {"--data-dir", "", "DIR", "where progress is kept (default: ICERUB_DATA_DIR or the per-user folder)",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--assets", "", "DIR", "the packaged asset folder (default: assets next to the executable)",
         [](Options& o, const std::string& v) {
             o.assetsDir = v;
             return !v.empty();
         }},
        {"--lang", "", "en|ko", "text language (default: the system's)",
         [](Options& o, const std::string& v) {
             o.language = v;
             return v == "en" || v == "ko";
         }},
        {"--scene", "", "NAME", "start in this scene (e.g. Play), skipping the start-up and the title",
         [](Options& o, const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
        {"--screenshot", "", "FILE.png", "with --headless: save the last frame as a PNG",
         [](Options& o, const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--window", "", "WxH", "initial window size in pixels",
         [](Options& o, const std::string& v) { return ParseSize(v, o.windowWidth, o.windowHeight); }},
        {"--renderer", "", "auto|software|accelerated", "which SDL renderer draws the window (default: auto)",
         [](Options& o, const std::string& v) {
             o.renderer = v;
             return v == "auto" || v == "software" || v == "accelerated";
         }},
        {"--texture-budget", "", "MB", "memory kept for decoded pictures, in MB of pixels (default: 32)",
         [](Options& o, const std::string& v) {
             // Unlike the frame count, 0 is refused here.
             int mb = 0;
             if (!ParseNumber(v, mb) || mb <= 0) return false;
             o.textureBudgetMb = mb;
             return true;
         }},
        {"--bench", "", "", "measure rendering frame times and exit",
         [](Options& o, const std::string&) { return o.bench = true; }},
        {"--bench-play", "", "idle|rub|levels", "with --bench: stand still, rub the ice, or clear level after level",
         [](Options& o, const std::string& v) {
             o.benchPlay = v;
             return v == "idle" || v == "rub" || v == "levels";
         }},
        {"--ads", "", "none|house|fail", "rewarded videos: none, the house video (default), or loads that fail",
         [](Options& o, const std::string& v) {
             o.ads = v;
             return v == "none" || v == "house" || v == "fail";
         }},
        {"--leaderboard", "", "local|URL",
         "the leaderboard: on this computer (default) or an icerub-leaderboard server, http://HOST:PORT",
         [](Options& o, const std::string& v) {
             o.leaderboard = v;
             // rfind from position 0 is a prefix test: only the scheme is checked here, not the
             // rest of the address.
             return v == "local" || v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
         }},
        {"--autoplay", "", "", "with --headless: a bot plays from the data folder's progress to the end",
         [](Options& o, const std::string&) { return o.autoplay = true; }},
        {"--profile", "", "default|casual", "with --autoplay: a quick player (default), or a newcomer with one finger",
         [](Options& o, const std::string& v) {
             o.profile = v;
             // The names come from Autoplay, so a profile added there is accepted here at once,
             // but the help text above has to be extended by hand.
             return Autoplay::ProfileNamed(v).has_value();
         }},
        {"--until", "", "LEVEL", "with --autoplay: stop once this level (1-90) is cleared and stored",
         [](Options& o, const std::string& v) {
             // Level 0 is refused because the check at the end of Parse reads untilLevel above 0
             // as "the option was given". The help text spells the range out, so it has to follow
             // MAX_LEVEL.
             return ParseNumber(v, o.untilLevel) && o.untilLevel >= 1 && o.untilLevel <= ScConst::MAX_LEVEL;
         }},
        {"--report", "", "FILE.csv", "with --autoplay: write the per-level table",
         [](Options& o, const std::string& v) {
             o.report = v;
             return !v.empty();
         }},
        {"--chart", "", "FILE.svg", "with --autoplay: draw seconds per level and gold over the run",
         [](Options& o, const std::string& v) {
             o.chart = v;
             return !v.empty();
         }},
        {"--verbose", "", "", "also print info lines (as ICERUB_LOG=info does)",
         [](Options& o, const std::string&) { return o.verbose = true; }},
    };
    return specs;
}

// Plain text, not derived from the code that handles the keys, so a changed key must be changed
// here too.
constexpr const char* KEYS =
    "\nKeys in the window:\n"
    "  Enter or Space           on the title: open the door, as a tap does\n"
    "  Enter                    in a popup: press its agreeing button (OK, buy, watch; never a reset)\n"
    "  Escape                   close the open popup as its own close or OK button does, the leaderboard\n"
    "                           or the video (closed early, a video pays nothing); else leave the shop\n"
    "  F11                      fullscreen on or off\n"
    "  F12                      save a screenshot into your pictures folder (else the data folder)\n"
    "Developer keys:\n"
    "  Z                        spawn the next creature kind\n"
    "  X / C / V                summon Santa, a penguin, a sun\n"
    "  D                        bring the block to 1 hit point (hold the mouse button: the next rub clears it)\n"
    "  A                        add one of each item\n"
    "  I / K / M                mark the Santa, penguin and sun items as discovered\n";

}  // namespace

// Expects the arguments without the program's name, since the first element is already looked up
// as an option.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Only arguments starting with "--" are split, and at the first equals sign, so
        // "--report=a=b.csv" gives the value "a=b.csv". A short form such as "-h=1" stays whole
        // and is reported as unknown.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionSpec* option = nullptr;
        for (const auto& s : Specs()) {
            // The test for an empty short name matters: without it an empty argument would match
            // every option that has none.
            if (s.name == arg || (!s.shortName.empty() && s.shortName == arg)) option = &s;
        }
        if (!option) {
            result.error = "unknown option '" + args[i] + "' (try --help)";
            return result;
        }
        // inlineValue, not an empty value, decides whether to read on: "--script=" counts as given
        // and is then refused by its entry, instead of swallowing the next argument.
        if (!option->argument.empty() && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value " + std::string(option->argument);
                return result;
            }
            // Moves i on so the loop doesn't take the value for an option. The next argument is
            // used whatever it looks like, even with a leading dash.
            value = args[++i];
        } else if (option->argument.empty() && inlineValue) {
            result.error = "option " + arg + " takes no value";
            return result;
        }
        // For example "--frames=-1" ends with "bad value '-1' for --frames (expected N)".
        if (!option->apply(result.options, value)) {
            result.error = "bad value '" + value + "' for " + arg + " (expected " + std::string(option->argument) + ")";
            return result;
        }
    }
    // Checked after the loop so that the order of the options doesn't matter: --screenshot may
    // come before --headless.
    if (!result.options.screenshot.empty() && !result.options.headless) {
        result.error = "--screenshot works with --headless; in the window press F12";
    }
    const Options& o = result.options;
    // An error set here replaces the screenshot one, so the caller still gets a single line.
    if (o.autoplay && (!o.headless || !o.script.empty())) {
        result.error = "--autoplay plays headless and without a script: pass --headless and drop --script";
    } else if (!o.autoplay && (o.untilLevel > 0 || !o.report.empty() || !o.chart.empty() || o.profile != "default")) {
        // The profile counts as given when it differs from "default", so a plain run passes only
        // while Options starts with that name, and "--profile default" is accepted without
        // --autoplay.
        result.error = "--profile, --until, --report and --chart go with --headless --autoplay";
    }
    return result;
}

std::string CommandLine::Usage(const std::string& dataFolder) {
    std::string text =
        "Usage: icerub [options]\n"
        "Ice Rub: rub the block of ice with your glove until it melts.\n\n"
        "Options:\n";
    for (const auto& s : Specs()) {
        // Builds the left column, such as "  -h, --help" or "  --frames N".
        std::string left = "  " + (s.shortName.empty() ? "" : std::string(s.shortName) + ", ") + std::string(s.name);
        if (!s.argument.empty()) left += " " + std::string(s.argument);
        // Pads short entries to 26 characters so the help texts line up. The size test keeps
        // resize from cutting longer ones: the --renderer entry takes 38 and simply pushes its
        // help to the right.
        if (left.size() < 26) left.resize(26, ' ');
        text += left + " " + std::string(s.help) + "\n";
    }
    text += KEYS;
    text += "\nData folder of this run: " + dataFolder + "\n";
    return text;
}
