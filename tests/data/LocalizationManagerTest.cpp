// The string table: which language a locale picks, what a missing or broken file leaves, the
// survivor rule, the fetched (URL) load path, and the two components that show the texts.
#include "data/LocalizationManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "LocalServer.h"
#include "QuietLog.h"
#include "TempFolder.h"
#include "data/LocalizedImage.h"
#include "data/LocalizedText.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "engine/World.h"
#include "platform/ScopedEnv.h"
#include "platform/net/UrlFetcher.h"

namespace {

// In the raw string, \\n is JSON for a backslash followed by the letter n, so the stored value
// holds those two characters and not a line break. The \xFF byte needs an ordinary literal of its
// own: a raw string would keep the escape as text, and a "c" directly after it would be read as
// another hex digit.
constexpr const char* ENGLISH = R"({"items": [{"key": "txLevel", "value": " LEVEL"},
    {"key": "txTwoLines", "value": "first\\nsecond"}, {"key": "txBroken", "value": "ab)"
                                "\xFF"
                                R"(c"}]})";
constexpr const char* KOREAN =
    R"({"items": [{"key": "txLevel", "value": "레벨"}, {"key": "txTwoLines", "value": "첫째\\n둘째"}]})";

// A world over a small asset folder holding the two files; the language is the test's to set.
class LocalizationTest : public QuietLogTest {
protected:
    void SetUp() override {
        assets.Write("data/localizedText_en.json", ENGLISH);
        assets.Write("data/localizedText_ko.json", KOREAN);
    }
    // The world goes first, taking its manager with it. The language and the URL are static and
    // would otherwise carry over into the next test.
    void TearDown() override {
        world.reset();
        LocalizationManager::systemLanguage = "en";
        LocalizationManager::packagedDataUrl.clear();
    }
    // Built on first use, so a test can rewrite the asset files beforehand, and built again after
    // a test resets it to imitate a new start. It borrows urls, which is declared before world and
    // so is destroyed after it.
    eng::World& World() {
        if (!world) {
            eng::WorldOptions options;
            options.assetDir = assets.Path();
            options.web = &urls;
            world = std::make_unique<eng::World>(options);
        }
        return *world;
    }
    // The language has to be set before AddComponent, because the manager picks its file as it is
    // added. With no packaged URL the table is already loaded when this returns; with one, the
    // caller must wait for it.
    LocalizationManager& Manager(const std::string& language = "en_US.UTF-8") {
        LocalizationManager::systemLanguage = language;
        return World().CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
    }
    // Frames until the table is ready, bounded so a lost request fails the test instead of hanging.
    bool WaitReady(const LocalizationManager& texts) {
        // At most 500 frames with a 10 millisecond sleep each, so about five seconds. The sleep
        // matters because Step advances only the world's clock, while the fetch needs real time.
        for (int frame = 0; frame < 500 && !texts.GetIsReady(); ++frame) {
            World().Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return texts.GetIsReady();
    }

    TempFolder assets;
    net::UrlFetcher urls{ICERUB_NET_MODULE};
    std::unique_ptr<eng::World> world;
};

TEST(LocalizationLanguage, LocaleNamesPickKoreanOnlyForKorean) {
    // The language part has to be "ko" in either case, followed by the end or a separator such as
    // "_" or "-". That is why "kok_IN" fails although it begins with the same letters. The two
    // very long names check that length alone changes nothing.
    const struct {
        std::string locale;
        bool korean;
    } cases[] = {
        {"ko_KR.UTF-8", true},
        {"ko", true},
        {"ko_KR.UTF-8@euro", true},
        {"KO_kr", true},
        {"ko-KR", true},
        {"ja_JP.UTF-8", false},
        {"en_US", false},
        {"", false},
        {"C", false},
        {"POSIX", false},
        {"C.UTF-8", false},
        {"kok_IN", false},  // Konkani, not Korean
        {std::string(100000, 'k'), false},
        {"ko" + std::string(100000, '_'), true},
    };
    // The message is cut to 40 characters, since two of the names are around 100000 long.
    for (const auto& c : cases) EXPECT_EQ(LocalizationManager::IsKorean(c.locale), c.korean) << c.locale.substr(0, 40);
}

TEST(LocalizationLanguage, EnvironmentIsReadAsDesktopProgramsReadIt) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::string expected;
    } cases[] = {
        {"ko_KR.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8"},
        {nullptr, "ko_KR.UTF-8", "en_US.UTF-8", "ko_KR.UTF-8"},
        {"", "", "ko_KR.UTF-8", "ko_KR.UTF-8"},  // an empty variable counts as unset
        {nullptr, nullptr, nullptr, "en"},
    };
    // The first variable that is set and not empty wins, in the order LC_ALL, LC_MESSAGES, LANG;
    // with none of them the answer is "en". A null in a case means the variable is unset.
    for (const auto& c : cases) {
        const ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
        EXPECT_EQ(LocalizationManager::LanguageFromEnvironment(), c.expected);
    }
}

TEST_F(LocalizationTest, KoreanLocaleLoadsTheKoreanFileAndJapaneseTheEnglish) {
    LocalizationManager& korean = Manager("ko_KR.UTF-8");
    EXPECT_EQ(korean.nLanguage, 1);
    EXPECT_EQ(korean.GetLocalizedValue("txLevel"), "레벨");
    EXPECT_TRUE(korean.GetIsReady());
    // Needed before the second manager: in the same world the first one would survive and the
    // newcomer would remove itself. The korean reference must not be used after this.
    world.reset();

    eng::Log::SetVerbose(true);
    LocalizationManager& japanese = Manager("ja_JP.UTF-8");
    EXPECT_EQ(japanese.nLanguage, 0);
    EXPECT_EQ(japanese.GetLocalizedValue("txLevel"), " LEVEL");
    // Three entries are the three keys of the English file, the one with the stray byte included.
    EXPECT_TRUE(eng::Log::Contains("Data loaded, dictionary contains: 3 entries"));
}

TEST_F(LocalizationTest, MissingKeyAndInvalidUtf8AreShownSafely) {
    LocalizationManager& texts = Manager();
    EXPECT_EQ(texts.GetLocalizedValue("txNoSuchKey"), "Localized text not found");
    // A key of 65536 characters is treated as any other unknown key.
    EXPECT_EQ(texts.GetLocalizedValue(std::string(1 << 16, 'x')), "Localized text not found");
    // The stray byte costs only itself: the rest of the table loads.
    EXPECT_EQ(texts.GetLocalizedValue("txBroken"), "ab" + std::string(eng::Utf8::REPLACEMENT) + "c");
}

TEST(Utf8, MalformedSequencesBecomeReplacementCharacters) {
    const std::string R(eng::Utf8::REPLACEMENT);
    // In these cases each rejected byte gives a replacement of its own: the cut-off pair gives
    // two, the surrogate three and the value beyond the range four. Valid text around them, such
    // as the "a" and the "x", is kept.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"레벨", "레벨"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"a\xE2\x82", "a" + R + R},           // cut short at the end
        {"\xC0\xAF", R + R},                  // overlong slash
        {"\xED\xA0\x80", R + R + R},          // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // beyond U+10FFFF
        {"\x80x", R + "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::Utf8::Sanitize(c.in), c.out) << c.in;
}

TEST_F(LocalizationTest, MissingOrMalformedFileLeavesAnEmptyReadyTable) {
    const struct {
        const char* name;
        const char* content;  // null: no file
        const char* errorLine;
    } cases[] = {
        {"missing", nullptr, "Cannot find file!"},
        {"not JSON", "{\"items\": [", "is not a JSON object"},
        {"no items", R"({"entries": []})", "is not a JSON object"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        if (c.content) folder.Write("data/localizedText_en.json", c.content);
        // Each case has its own folder and world, because the fixture's folder already holds a
        // good English file.
        eng::WorldOptions options;
        options.assetDir = folder.Path();
        eng::World w(options);
        // Cleared just before the manager is added, so the error line must come from this load and
        // not from the case before.
        eng::Log::ClearRecent();
        auto& texts = w.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
        // A failed load still counts as ready. Otherwise code that waits for the table would wait
        // forever, while lookups can answer with the "not found" text.
        EXPECT_TRUE(texts.GetIsReady()) << c.name;
        EXPECT_EQ(texts.Size(), 0u) << c.name;
        EXPECT_EQ(texts.GetLocalizedValue("txLevel"), "Localized text not found") << c.name;
        EXPECT_TRUE(eng::Log::Contains(c.errorLine)) << c.name;
    }
}

TEST_F(LocalizationTest, RepeatedKeyKeepsTheFirstValueAndSaysSo) {
    // Four rows leave one entry: the second "k" is skipped with a log line, and the rows whose key
    // is a number or absent are left out.
    assets.Write("data/localizedText_en.json", R"({"items": [{"key": "k", "value": "one"}, {"key": "k", "value": "two"},
        {"key": 5, "value": "ignored"}, {"value": "no key"}]})");
    LocalizationManager& texts = Manager();
    EXPECT_EQ(texts.GetLocalizedValue("k"), "one");
    EXPECT_EQ(texts.Size(), 1u);
    EXPECT_TRUE(eng::Log::Contains("repeats the key k"));
}

TEST_F(LocalizationTest, LaterManagerRemovesItselfAndTheFirstTableStays) {
    LocalizationManager& first = Manager();
    World().Step(1.0f / 60);
    // A later scene brings its own manager, in another language.
    LocalizationManager& newcomer = Manager("ko_KR.UTF-8");
    // Taken before the Step, because the newcomer may be gone after it. Afterwards only the
    // address is printed, and the object itself is not touched.
    eng::Object& newcomerObject = newcomer.GetObject();
    World().Step(1.0f / 60);
    EXPECT_EQ(LocalizationManager::instance, &first);
    EXPECT_TRUE(first.GetIsReady());
    EXPECT_EQ(LocalizationManager::instance->GetLocalizedValue("txLevel"), " LEVEL");
    EXPECT_EQ(World().SceneRoot().Find("LocalizationManager"), nullptr) << &newcomerObject;
    // The survivor sits under the persistent root and not in the scene, so a change of scene does
    // not take the table with it.
    EXPECT_EQ(first.GetObject().Parent(), &World().PersistentRoot());
}

TEST_F(LocalizationTest, UrlPathFetchesFromAnHttpServerOffTheMainThread) {
    LocalServer server;
    // The server knows just this one path, so the request for "/elsewhere" further down is
    // answered with 404.
    server.Routes().Get("/data/localizedText_ko.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(KOREAN, "application/json");
    });
    const std::string base = server.Start();
    ASSERT_FALSE(base.empty());

    eng::Log::SetVerbose(true);
    // A URL that is not empty switches the manager from reading the asset folder to fetching. The
    // file name is added to it, giving "/data/localizedText_ko.json" on this server.
    LocalizationManager::packagedDataUrl = base + "/data";
    LocalizationManager& texts = Manager("ko_KR.UTF-8");
    ASSERT_TRUE(WaitReady(texts));
    EXPECT_EQ(texts.GetLocalizedValue("txLevel"), "레벨");
    EXPECT_TRUE(eng::Log::Contains("KEYS:txLevel"));
    EXPECT_TRUE(eng::Log::Contains(LocalizationManager::packagedDataUrl + "/localizedText_ko.json"));
    // Starts over, so that the second manager is the first in its world and does its own load.
    world.reset();

    // A file the server does not have: the error line, an empty table, and ready all the same.
    LocalizationManager::packagedDataUrl = base + "/elsewhere";
    LocalizationManager& missing = Manager("ko_KR.UTF-8");
    ASSERT_TRUE(WaitReady(missing));
    EXPECT_EQ(missing.Size(), 0u);
    EXPECT_TRUE(eng::Log::Contains("Cannot find file!"));
    EXPECT_TRUE(eng::Log::Contains("server answered 404"));
}

TEST_F(LocalizationTest, UrlPathReadsFileUrlsAndPlainPaths) {
    // The same folder is given once as a file URL and once as a bare path; both go through the
    // fetching code and so need the wait.
    for (const std::string prefix : {"file://", ""}) {
        LocalizationManager::packagedDataUrl = prefix + (assets.Path() / "data").string();
        LocalizationManager& texts = Manager();
        ASSERT_TRUE(WaitReady(texts)) << prefix;
        EXPECT_EQ(texts.GetLocalizedValue("txLevel"), " LEVEL") << prefix;
        // Without this the manager of the first pass would stay, and the second prefix would not
        // be tested.
        world.reset();
    }
}

TEST_F(LocalizationTest, LabelsShowTheirKeyWithLineBreaksAndImagesTheirLanguage) {
    // The manager has to exist before the labels run, since they take their texts from it.
    Manager("ko_KR.UTF-8");
    const struct {
        const char* key;
        std::string shown;
    } cases[] = {{"txLevel", "레벨"}, {"txTwoLines", "첫째\n둘째"}, {"", "Localized text not found"}};
    // Kept in the order of the cases, so that an index finds both a label and its expected text.
    std::vector<eng::Text*> labels;
    for (const auto& c : cases) {
        eng::Object& o = World().CreateObject(std::string("label ") + c.key);
        labels.push_back(&o.AddComponent<eng::Text>());
        // The key is set after the component is added, so the label cannot look it up while being
        // added. The Step below is what fills in the text.
        o.AddComponent<LocalizedText>().key = c.key;
    }
    // Two empty sprites are enough, because the check compares addresses and not pictures.
    const eng::Sprite en{}, ko{};
    eng::Object& picture = World().CreateObject("imgTouch");
    auto& image = picture.AddComponent<eng::Image>();
    auto& localized = picture.AddComponent<LocalizedImage>();
    localized.spEn = &en;
    localized.spKo = &ko;
    World().Step(1.0f / 60);
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text, cases[i].shown) << cases[i].key;
    EXPECT_EQ(image.sprite, &ko);
    // The input holds a backslash and an n as two characters, and each such pair becomes one line
    // break, also at the end. A lone backslash at the end has no partner and stays as it is.
    EXPECT_EQ(LocalizedText::ForLabel("first\\nsecond\\n"), "first\nsecond\n");
    EXPECT_EQ(LocalizedText::ForLabel("tail\\"), "tail\\");
}

}  // namespace
