#include "leaderboard/LeaderboardScreen.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "data/LocalizedText.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "popups/ServiceWidgets.h"

namespace {

using W = ServiceWidgets;
using eng::Color;
using eng::Vec2;

// Places on the generated panel (1880 x 3300 canvas units): the ribbon, the column header, the list
// box and the foot with the player's rank.
const Vec2 PANEL_SIZE{1880, 3300};
const Vec2 TITLE_PLACE{0, 1480};
const Vec2 CLOSE_PLACE{820, 1550};
constexpr float HEADER_Y = 1280;
constexpr float FIRST_ROW_Y = 1070;
constexpr float ROW_PITCH = 232;
const Vec2 ROW_SIZE{1680, 212};
const Vec2 OWN_PLACE{0, -1380};
const Vec2 OWN_SIZE{1640, 240};

// Inside a row (x from its centre): the rank on a badge, the name over its date, the levels cleared.
constexpr float RANK_X = -730;
const Vec2 BADGE_SIZE{150, 150};
constexpr float NAME_X = -30;  // a left-aligned column from x -630
constexpr float NAME_WIDTH = 1200;
constexpr float CLEARED_X = 700;
constexpr float CLEARED_WIDTH = 300;

constexpr Color ROW_TINT{0.93f, 0.97f, 1, 1};
constexpr Color OWN_ROW_TINT{1, 0.9f, 0.55f, 1};
constexpr Color HEADER_INK{0.3f, 0.45f, 0.62f, 1};
constexpr Color DATE_INK{0.38f, 0.46f, 0.58f, 1};
constexpr Color CLEARED_INK{0.18f, 0.44f, 0.66f, 1};
// Gold, silver and bronze for the first three ranks, frost for the rest.
constexpr std::array<Color, 3> MEDALS{{{1, 0.8f, 0.24f, 1}, {0.78f, 0.83f, 0.9f, 1}, {0.86f, 0.6f, 0.4f, 1}}};
constexpr Color PLAIN_BADGE{0.85f, 0.92f, 0.98f, 1};

Color BadgeTint(int rank) {
    return rank >= 1 && rank <= static_cast<int>(MEDALS.size()) ? MEDALS[static_cast<std::size_t>(rank - 1)]
                                                                : PLAIN_BADGE;
}

std::string OwnText(const LeaderboardPage& page) {
    if (!page.problem.empty()) return page.problem;
    if (page.ownRank == 0) return W::Localized("txLeaderboardNoScore");
    return LocalizedText::Fill(W::Localized("txLeaderboardOwn"),
                               {std::to_string(page.ownRank), std::to_string(page.players),
                                std::to_string(LeaderboardScreen::LevelsCleared(page.ownScore))});
}

// Advances of the names' bold face in twentieths of an em, measured on the board's rows, so a name
// is cut to its row without asking the font. Hangul and CJK take 19; letters not listed take 11.
struct Advance {
    std::string_view letters;
    int width;
};
constexpr Advance ADVANCES[] = {
    {"il.,:;'|! ", 5}, {"fjrt-", 7}, {"ABCDEFGHIJKLNOPQRSTUVXYZ", 15}, {"mw", 17}, {"WM@", 21},
};
constexpr int WIDE_ADVANCE = 19;
constexpr int OTHER_ADVANCE = 11;
constexpr int ELLIPSIS_ADVANCE = 20;
constexpr float NAME_FONT = 80;
// The row's room for a name, in the same twentieths, less a margin for the estimate.
constexpr int NAME_ROOM = static_cast<int>(NAME_WIDTH / NAME_FONT * 20 * 0.95f);

int AdvanceOf(char32_t c) {
    if ((c >= 0x1100 && c <= 0x115F) || c >= 0x2E80) return WIDE_ADVANCE;
    for (const Advance& a : ADVANCES) {
        if (c < 0x80 && a.letters.find(static_cast<char>(c)) != std::string_view::npos) return a.width;
    }
    return OTHER_ADVANCE;
}

// The character starting at `at` of valid UTF-8, and its length in bytes.
std::pair<char32_t, std::size_t> CharacterAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (byte(i) & 0x3F);
    return {c, length};
}

}  // namespace

int LeaderboardScreen::LevelsCleared(int score) { return std::max(score - 1, 0); }

std::string LeaderboardScreen::ShortName(const std::string& given) {
    const std::string name = eng::Utf8::Sanitize(given);
    std::size_t fits = 0;  // bytes that still leave room for the ellipsis after them
    int width = 0;
    for (std::size_t at = 0; at < name.size();) {
        const auto [c, length] = CharacterAt(name, at);
        width += AdvanceOf(c);
        if (width > NAME_ROOM) return name.substr(0, fits) + "\xE2\x80\xA6";
        at += length;
        if (width + ELLIPSIS_ADVANCE <= NAME_ROOM) fits = at;
    }
    return name;
}

void LeaderboardScreen::Awake() {
    eng::Object& cover = GetObject();
    eng::Object& panel = W::Picture(cover, "imgLeaderboardPanel", PANEL, {}, PANEL_SIZE).GetObject();
    W::Title(panel, "txLeaderboardTitle", W::Localized("txLeaderboardTitle"), TITLE_PLACE, {1300, 170}, 100);
    W::Words(panel, "txLeaderboardRank", "#", {RANK_X, HEADER_Y}, {160, 100}, 56, HEADER_INK);
    W::Words(panel, "txLeaderboardPlayer", W::Localized("txLeaderboardPlayer"), {NAME_X, HEADER_Y}, {NAME_WIDTH, 100},
             56, HEADER_INK, eng::Text::Align::Left);
    W::Words(panel, "txLeaderboardCleared", W::Localized("txLeaderboardCleared"), {CLEARED_X, HEADER_Y},
             {CLEARED_WIDTH + 60, 100}, 48, HEADER_INK);
    rows = &W::Rect(panel, "lLeaderboardRows", {}, {});
    txOwn = &W::Words(panel, "txLeaderboardOwn", W::Localized("txLeaderboardLoading"), OWN_PLACE, OWN_SIZE, 68);
    closeClick = W::CloseButton(panel, "btnLeaderboardClose", CLOSE_PLACE).OnClick().Subscribe([this] { Close(); });
}

void LeaderboardScreen::AddRow(std::size_t index, const LeaderboardEntry& e) {
    const float y = FIRST_ROW_Y - ROW_PITCH * static_cast<float>(index);
    eng::Object& row = W::Picture(*rows, "LeaderboardRow_" + std::to_string(index), "Popup/Row", {0, y}, ROW_SIZE,
                                  e.own ? OWN_ROW_TINT : ROW_TINT)
                           .GetObject();
    eng::Object& badge =
        W::Picture(row, "imgRank", "Popup/Badge", {RANK_X, 0}, BADGE_SIZE, BadgeTint(e.rank)).GetObject();
    W::Words(badge, "txRank", std::to_string(e.rank), {}, BADGE_SIZE, e.rank < 100 ? 72 : 52);
    W::Words(row, "txPlayer", ShortName(e.player), {NAME_X, 34}, {NAME_WIDTH, 120}, NAME_FONT, W::BODY_INK,
             eng::Text::Align::Left);
    W::Words(row, "txReached", e.reached, {NAME_X, -60}, {NAME_WIDTH, 80}, 52, DATE_INK, eng::Text::Align::Left).bold =
        false;
    W::Words(row, "txCleared", std::to_string(LevelsCleared(e.score)), {CLEARED_X, 0}, {CLEARED_WIDTH, 150}, 100,
             CLEARED_INK);
}

void LeaderboardScreen::Fill(const LeaderboardPage& page) {
    if (!rows || !txOwn) return;
    for (std::size_t i = rows->ChildCount(); i-- > 0;) rows->Child(i)->Destroy();
    const std::size_t shown = std::min<std::size_t>(page.top.size(), ROWS);
    for (std::size_t i = 0; i < shown; ++i) AddRow(i, page.top[i]);
    txOwn->text = OwnText(page);
    filled = true;
}

void LeaderboardScreen::Close() {
    closeClick.Dispose();
    GetObject().Destroy();
}
