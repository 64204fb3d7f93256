/*
 * Turns the rows of an autoplay run into text: a progress line for one row, a CSV table and an SVG
 * chart. The writers only read the rows and send their output to the stream they are given, so
 * opening the file and checking it is left to the caller. Row order is kept as it stands and sets
 * the chart's left-to-right order.
 */
#include "app/AutoplayReport.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double CHART_WIDTH = 960.0;
constexpr double CHART_HEIGHT = 480.0;
constexpr double MARGIN = 60.0;

// Rounds to the given number of decimals, so 12.34 with 1 gives "12.3"; text past 63 characters
// would be cut.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

double AutoplayReport::TotalSeconds() const {
    double total = 0.0;
    for (const AutoplayLevel& r : rows) total += r.seconds;
    return total;
}

std::string AutoplayReport::ProgressLine(const AutoplayLevel& row) {
    return "level " + std::to_string(row.level) + ": " + Fixed(row.seconds, 1) + " s, gold " +
           std::to_string(row.gold) + ", glove " + std::to_string(row.glove) + ", items used " +
           std::to_string(row.itemsUsed);
}

// The header's column order must match the order written in the loop. Without rows only the header
// comes out.
void AutoplayReport::WriteCsv(std::ostream& out) const {
    out << "level,seconds,gold,glove,items_used\n";
    for (const AutoplayLevel& r : rows) {
        out << r.level << ',' << Fixed(r.seconds, 2) << ',' << r.gold << ',' << r.glove << ',' << r.itemsUsed << '\n';
    }
}

void AutoplayReport::WriteSvg(std::ostream& out) const {
    // Starting both maxima at 1 keeps the divisions below away from zero when there are no rows or
    // no gold.
    double maxSeconds = 1.0;
    double maxGold = 1.0;
    for (const AutoplayLevel& r : rows) {
        maxSeconds = std::max(maxSeconds, r.seconds);
        maxGold = std::max(maxGold, static_cast<double>(r.gold));
    }
    const double plotW = CHART_WIDTH - 2 * MARGIN;
    const double plotH = CHART_HEIGHT - 2 * MARGIN;
    // The plot is 840 wide, so 90 rows get about 9.33 units each.
    const double step = rows.empty() ? plotW : plotW / static_cast<double>(rows.size());
    const double bottom = CHART_HEIGHT - MARGIN;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << CHART_WIDTH << "\" height=\"" << CHART_HEIGHT
        << "\" font-family=\"sans-serif\" font-size=\"14\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << MARGIN << "\" y=\"30\">seconds per level (bars, max " << Fixed(maxSeconds, 1)
        << " s) and gold held (line, max " << Fixed(maxGold, 0) << ")</text>\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // SVG's y grows downwards, so a bar starts at bottom - h: half the maximum gives h = 180
        // and y = 240.
        const double h = rows[i].seconds / maxSeconds * plotH;
        out << "<rect x=\"" << Fixed(MARGIN + step * static_cast<double>(i), 2) << "\" y=\"" << Fixed(bottom - h, 2)
            << "\" width=\"" << Fixed(std::max(step * 0.8, 0.5), 2) << "\" height=\"" << Fixed(h, 2)
            << "\" fill=\"#6aa8e0\"/>\n";
    }
    out << "<polyline fill=\"none\" stroke=\"#d4a017\" stroke-width=\"2\" points=\"";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // 0.4 is half of the bar's 0.8 share, which puts the point over the bar's middle.
        const double x = MARGIN + step * (static_cast<double>(i) + 0.4);
        out << Fixed(x, 2) << ',' << Fixed(bottom - rows[i].gold / maxGold * plotH, 2) << ' ';
    }
    out << "\"/>\n<line x1=\"" << MARGIN << "\" y1=\"" << bottom << "\" x2=\"" << CHART_WIDTH - MARGIN << "\" y2=\""
        << bottom << "\" stroke=\"black\"/>\n";
    // front() and back() need at least one row.
    if (!rows.empty()) {
        out << "<text x=\"" << MARGIN << "\" y=\"" << bottom + 20 << "\">level " << rows.front().level
            << "</text>\n<text x=\"" << CHART_WIDTH - MARGIN << "\" y=\"" << bottom + 20
            << "\" text-anchor=\"end\">level " << rows.back().level << "</text>\n";
    }
    out << "</svg>\n";
}
