#include "services/LeaderboardScreen.h"

#include <algorithm>
#include <array>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "services/ServiceWidgets.h"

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
constexpr float NAME_X = -80;  // a left-aligned column from x -630
constexpr float NAME_WIDTH = 1100;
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
    return W::Format(W::Localized("txLeaderboardOwn"),
                     {std::to_string(page.ownRank), std::to_string(page.players),
                      std::to_string(LeaderboardScreen::LevelsCleared(page.ownScore))});
}

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

int LeaderboardScreen::LevelsCleared(int score) { return std::max(score - 1, 0); }

std::string LeaderboardScreen::ShortName(const std::string& name) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (!StartsCharacter(name[at])) continue;
        if (characters++ == NAME_LENGTH) return name.substr(0, at) + "\xE2\x80\xA6";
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
    txOwn = &W::Words(panel, "txLeaderboardOwn", W::Localized("txLeaderboardLoading"), OWN_PLACE, OWN_SIZE, 64);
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
    W::Words(row, "txPlayer", ShortName(e.player), {NAME_X, 30}, {NAME_WIDTH, 110}, 72, W::BODY_INK,
             eng::Text::Align::Left);
    W::Words(row, "txReached", e.reached, {NAME_X, -58}, {NAME_WIDTH, 70}, 46, DATE_INK, eng::Text::Align::Left).bold =
        false;
    W::Words(row, "txCleared", std::to_string(LevelsCleared(e.score)), {CLEARED_X, 0}, {CLEARED_WIDTH, 150}, 96,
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
