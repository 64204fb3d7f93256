/*
 * Turns server answers and the account file into plain structs, or reports that the text does not
 * fit. Each reader parses without exceptions, hands the result to Shaped with a list of field
 * names and kinds, and takes values out only after that check, so the typed reads cannot meet a
 * missing or mistyped field. Nothing is kept between calls. AccountText writes the same five field
 * names that Account reads, so the two have to change together.
 */
#include "leaderboard/LeaderboardReplies.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

constexpr std::size_t MOST_ID_BYTES = 64;
constexpr std::size_t MOST_TOKEN_BYTES = 1024;
// The same ceiling as LocalLeaderboard::MAX_SCORE; one row with a larger score makes Top refuse
// the whole page.
constexpr int MOST_SCORE = 91;

enum class Kind { Id, Token, Text, Count, Score, Seconds, List };

struct Field {
    const char* name;
    Kind kind;
    bool required = true;
};

// Ids go into request paths, so they hold only characters a path carries as they are.
bool IsId(const std::string& s) {
    return !s.empty() && s.size() <= MOST_ID_BYTES &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

bool TextUpTo(const json& v, std::size_t most, bool mayBeEmpty) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    return (mayBeEmpty || !s.empty()) && s.size() <= most;
}

// Integers only (no 2.5, no "7"), within what an int of ours holds.
bool IntegerIn(const json& v, long long low, long long high) {
    // The parser stores 7 as unsigned and -7 as signed, so both forms are handled. Comparing as
    // unsigned keeps 18446744073709551615 from turning into -1.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(high) && low <= 0;
    if (!v.is_number_integer()) return false;
    const long long n = v.get<long long>();
    return n >= low && n <= high;
}

bool Fits(const json& v, Kind kind) {
    switch (kind) {
        case Kind::Id: return v.is_string() && IsId(v.get_ref<const std::string&>());
        case Kind::Token: return TextUpTo(v, MOST_TOKEN_BYTES, false);
        case Kind::Text: return TextUpTo(v, MOST_TOKEN_BYTES, true);
        case Kind::Count: return IntegerIn(v, 0, INT_MAX);
        case Kind::Score: return IntegerIn(v, 0, MOST_SCORE);
        case Kind::Seconds: return IntegerIn(v, 0, LLONG_MAX);
        case Kind::List: return v.is_array();
    }
    return false;
}

bool Shaped(const json& j, std::initializer_list<Field> fields, std::string& why) {
    if (!j.is_object()) {
        why = j.is_discarded() ? "not JSON" : "not a JSON object";
        return false;
    }
    for (const Field& f : fields) {
        const auto at = j.find(f.name);
        if (at == j.end()) {
            // Only absence is excused: an optional field that is present still has to fit, so
            // "expires": null is refused.
            if (!f.required) continue;
            why = std::string("no \"") + f.name + "\"";
            return false;
        }
        if (!Fits(*at, f.kind)) {
            why = std::string("\"") + f.name + "\" is " + (at->is_null() ? "null" : "of the wrong kind or size");
            return false;
        }
    }
    return true;
}

// With exceptions off, broken text gives a discarded value, which Shaped reports as "not JSON".
json Parse(std::string_view body) { return json::parse(body.begin(), body.end(), nullptr, false); }

}  // namespace

std::optional<IssuedToken> LeaderboardReplies::Token(std::string_view body, std::string_view player, std::string& why) {
    const json j = Parse(body);
    if (!Shaped(j, {{"player", Kind::Id}, {"token", Kind::Token}, {"expires", Kind::Seconds, false}}, why)) {
        return std::nullopt;
    }
    IssuedToken issued{j["player"].get<std::string>(), j["token"].get<std::string>(), j.value("expires", 0LL)};
    // An empty player means a new account, where any well-formed id will do; a renewal for "a1"
    // that names "b2" is refused.
    if (!player.empty() && issued.player != player) {
        why = "a token for another player";
        return std::nullopt;
    }
    return issued;
}

bool LeaderboardReplies::Standing(std::string_view body, std::string& why) {
    return Shaped(Parse(body), {{"score", Kind::Score}, {"rank", Kind::Count, false}, {"players", Kind::Count, false}},
                  why);
}

std::optional<LeaderboardPage> LeaderboardReplies::Top(std::string_view body, std::string_view own, std::string& why) {
    const json j = Parse(body);
    if (!Shaped(j, {{"top", Kind::List}}, why)) return std::nullopt;
    LeaderboardPage page;
    for (const json& row : j["top"]) {
        if (!Shaped(row,
                    {{"rank", Kind::Count},
                     {"player", Kind::Id},
                     {"name", Kind::Text},
                     {"score", Kind::Score},
                     {"reached", Kind::Text, false}},
                    why)) {
            why = "a row of the board: " + why;
            return std::nullopt;
        }
        // The first ten bytes of a timestamp are its date: YYYY-MM-DDThh:mm:ssZ is cut before the
        // T. Own rows are matched by id because two players may share a name; without an id no row
        // is marked.
        page.top.push_back({row["rank"].get<int>(), row["name"].get<std::string>(), row["score"].get<int>(),
                            row.value("reached", "").substr(0, 10),
                            !own.empty() && row["player"].get<std::string>() == own});
    }
    return page;
}

bool LeaderboardReplies::OwnRank(std::string_view body, LeaderboardPage& page, std::string& why) {
    const json j = Parse(body);
    if (!Shaped(j, {{"rank", Kind::Count}, {"score", Kind::Score}, {"players", Kind::Count}}, why)) return false;
    // A score of 0 leaves ownRank at 0, which stands for no score yet, whatever rank was sent.
    // Writing starts after the shape check, so a refused body leaves the page as it was.
    if (j["score"].get<int>() > 0) {
        page.ownRank = j["rank"].get<int>();
        page.ownScore = j["score"].get<int>();
    }
    page.players = j["players"].get<int>();
    return true;
}

std::optional<StoredAccount> LeaderboardReplies::Account(std::string_view text) {
    const json j = Parse(text);
    std::string why;
    if (!Shaped(j,
                {{"server", Kind::Text},
                 {"player", Kind::Text},
                 {"token", Kind::Text, false},
                 {"expires", Kind::Seconds, false},
                 {"unsent", Kind::Score, false}},
                why)) {
        return std::nullopt;
    }
    // The player may be empty, because a score can be saved before an account exists. Any other
    // value must be an id, since it goes into request paths.
    if (!j["player"].get_ref<const std::string&>().empty() && !IsId(j["player"].get<std::string>()))
        return std::nullopt;
    StoredAccount a;
    a.server = j["server"].get<std::string>();
    a.issued = {j["player"].get<std::string>(), j.value("token", ""), j.value("expires", 0LL)};
    a.unsent = j.value("unsent", 0);
    return a;
}

std::string LeaderboardReplies::AccountText(const StoredAccount& a) {
    return json{{"server", a.server},
                {"player", a.issued.player},
                {"token", a.issued.token},
                {"expires", a.issued.expires},
                {"unsent", a.unsent}}
        .dump();
}
