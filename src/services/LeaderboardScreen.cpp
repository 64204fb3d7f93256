/*
 * Draws one page of the leaderboard as text rows under its own object. Awake builds the fixed
 * parts with a loading line at the bottom; Fill later replaces the rows and that line from a page,
 * and may be called again with a newer one. Close removes the whole screen.
 */
#include "services/LeaderboardScreen.h"

#include <algorithm>
#include <string>

#include "data/LocalizedText.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "services/ServiceWidgets.h"

namespace {

using W = ServiceWidgets;

constexpr float TOP_ROW_Y = 1350;
// Fifty rows end at 1350 - 58 * 49 = -1492, which stays above the player's own line at -1700. A
// larger step or more rows must keep that gap.
constexpr float ROW_STEP = 58;
constexpr float ROW_FONT = 50;
constexpr float OWN_Y = -1700;
constexpr eng::Color OWN_ROW_COLOR{1.0f, 0.85f, 0.3f, 1};

std::string RowText(const LeaderboardEntry& e) {
    return LocalizedText::Fill(W::Localized("txLeaderboardRow"),
                               {std::to_string(e.rank), e.player, std::to_string(e.score), e.reached});
}

std::string OwnText(const LeaderboardPage& page) {
    // A problem takes precedence over the rank, and rank 0 stands for a player without a score on
    // the board.
    if (!page.problem.empty()) return page.problem;
    if (page.ownRank == 0) return W::Localized("txLeaderboardNoScore");
    return LocalizedText::Fill(
        W::Localized("txLeaderboardOwn"),
        {std::to_string(page.ownRank), std::to_string(page.players), std::to_string(page.ownScore)});
}

}  // namespace

void LeaderboardScreen::Awake() {
    eng::Object& root = GetObject();
    W::Label(root, "txLeaderboardTitle", W::Localized("txLeaderboardTitle"), {0, 1620}, 130);
    rows = &W::Rect(root, "lLeaderboardRows", {}, {});
    txOwn = &W::Label(root, "txLeaderboardOwn", W::Localized("txLeaderboardLoading"), {0, OWN_Y}, 70);
    closeClick = W::CloseButton(root, "btnLeaderboardClose", {880, 1700}).OnClick().Subscribe([this] { Close(); });
}

void LeaderboardScreen::Fill(const LeaderboardPage& page) {
    // Before Awake there is nothing to fill; the page is dropped and the screen does not count as
    // filled.
    if (!rows || !txOwn) return;
    // Walks from the last child to the first, so the remaining indexes hold even if destroying one
    // removes it from the list at once.
    for (std::size_t i = rows->ChildCount(); i-- > 0;) rows->Child(i)->Destroy();
    const std::size_t shown = std::min<std::size_t>(page.top.size(), ROWS);
    for (std::size_t i = 0; i < shown; ++i) {
        const LeaderboardEntry& e = page.top[i];
        eng::Text& row = W::Label(*rows, "txLeaderboardRow_" + std::to_string(i), RowText(e),
                                  {0, TOP_ROW_Y - ROW_STEP * static_cast<float>(i)}, ROW_FONT);
        if (e.own) row.color = OWN_ROW_COLOR;
    }
    txOwn->text = OwnText(page);
    filled = true;
}

void LeaderboardScreen::Close() {
    closeClick.Dispose();
    GetObject().Destroy();
}
