/*
 * Turns the rows gathered for finished levels into text: a progress line, a CSV table and a
 * standalone SVG chart. The chart draws a bar per row for the seconds and a line for the gold,
 * each against its own vertical scale over the same plot area. WriteSvg settles both scales and
 * the width of a row first and passes them on, so that bars, line, grid and axis agree. SVG paints
 * in document order, so the grid is written before the bars and the gold line after them.
 */
#include "dev/AutoplayReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "rules/ScConst.h"

namespace {

constexpr double CHART_WIDTH = 1000.0;
constexpr double CHART_HEIGHT = 540.0;
constexpr double LEFT = 70.0;   // room for the seconds scale
constexpr double RIGHT = 80.0;  // room for the gold scale
constexpr double TOP = 80.0;    // the title and the glove legend
constexpr double BOTTOM = 50.0;
// The plot comes to 850 by 410. SVG's y grows downward, so BASE, at 490, is its bottom edge.
constexpr double PLOT_W = CHART_WIDTH - LEFT - RIGHT;
constexpr double PLOT_H = CHART_HEIGHT - TOP - BOTTOM;
constexpr double BASE = CHART_HEIGHT - BOTTOM;
constexpr int TARGET_TICKS = 5;
constexpr const char* GOLD_COLOUR = "#c98a00";
// One colour per glove, light to dark, so a glove's stretch of levels reads as one block of bars.
constexpr std::array<const char*, ScConst::MAX_GLOVE_COUNT> GLOVE_COLOURS{
    "#bcd7f0", "#f2c14e", "#e07a5f", "#81b29a", "#6a8fd0", "#b07cc6", "#4fa3a5", "#d1495b", "#8d6a3f", "#3d405b",
};

// Text longer than the buffer is cut to 63 characters rather than written past its end.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The clamp keeps the index inside the table: glove -1 is drawn in the colour of glove 0.
const char* GloveColour(int glove) {
    return GLOVE_COLOURS[static_cast<std::size_t>(std::clamp(glove, 0, static_cast<int>(GLOVE_COLOURS.size()) - 1))];
}

// A round step (1, 2, 2.5 or 5 times a power of ten) that cuts 0..top into about TARGET_TICKS parts.
double TickStep(double top) {
    // `top` must be above 0 for the logarithm. A top of 130 gives rough 26 and power 10; 10, 20
    // and 25 are too small, so the step is 50.
    const double rough = top / TARGET_TICKS;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * power >= rough) return m * power;
    }
    // Reached when rough is more than five powers: a top of 400 gives rough 80 and a step of 100.
    return 10.0 * power;
}

// A scale label: whole numbers bare, a 2.5 step with its one decimal.
std::string Label(double value) {
    const std::string text = Fixed(value, 1);
    return text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
}

// Gold reads better as 150k than as 150000.
std::string Short(double value) {
    // The largest unit is tested first: 2500000 gives 2.5M, 1500 gives 1.5k, and 999 stays as it
    // is.
    if (value >= 1e6) return Label(value / 1e6) + "M";
    if (value >= 1e3) return Label(value / 1e3) + "k";
    return Label(value);
}

// Zero lies on BASE and `top` on the plot's upper edge; half of `top` is at 490 - 205 = 285. `top`
// must not be 0.
double YOf(double value, double top) { return BASE - value / top * PLOT_H; }

// Grid lines with the seconds on the left and the gold on the right, both scales ending on a tick.
void WriteScales(std::ostream& out, double secondsTop, double secondsStep, double goldTop, double goldStep) {
    // Starts one step up, leaving zero unlabelled. The small tolerance keeps the top tick when
    // repeated addition lands a hair above it.
    for (double s = secondsStep; s <= secondsTop + 1e-9; s += secondsStep) {
        const std::string y = Fixed(YOf(s, secondsTop), 2);
        out << "<line x1=\"" << LEFT << "\" y1=\"" << y << "\" x2=\"" << LEFT + PLOT_W << "\" y2=\"" << y
            << "\" stroke=\"#e4e4e4\"/>\n<text x=\"" << LEFT - 8 << "\" y=\"" << y << "\" dy=\"5\" text-anchor=\"end\">"
            << Label(s) << " s</text>\n";
    }
    // Gold gets labels without grid lines, since its scale may be cut into a different number of
    // parts than the seconds.
    for (double g = goldStep; g <= goldTop + 1e-9; g += goldStep) {
        out << "<text x=\"" << LEFT + PLOT_W + 8 << "\" y=\"" << Fixed(YOf(g, goldTop), 2) << "\" dy=\"5\" fill=\""
            << GOLD_COLOUR << "\">" << Short(g) << "</text>\n";
    }
}

void WriteLegend(std::ostream& out, const std::vector<AutoplayLevel>& rows) {
    int best = 0;
    for (const AutoplayLevel& r : rows) best = std::max(best, r.glove);
    double x = LEFT;
    for (int glove = 0; glove <= best; ++glove) {
        out << "<line x1=\"" << x << "\" y1=\"56\" x2=\"" << x + 16 << "\" y2=\"56\" stroke=\"" << GloveColour(glove)
            << "\" stroke-width=\"12\"/>\n<text x=\"" << x + 22 << "\" y=\"61\">glove " << glove << "</text>\n";
        // After the loop x is the next free slot: with best 2 the gloves stand at 70, 152 and 234,
        // and the gold entry at 316.
        x += 82.0;
    }
    out << "<line x1=\"" << x << "\" y1=\"56\" x2=\"" << x + 16 << "\" y2=\"56\" stroke=\"" << GOLD_COLOUR
        << "\" stroke-width=\"3\"/>\n<text x=\"" << x + 22 << "\" y=\"61\">gold held</text>\n";
}

// Ticks under the first level of each band of scenery, and the last level.
void WriteLevelAxis(std::ostream& out, const std::vector<AutoplayLevel>& rows, double step) {
    out << "<line x1=\"" << LEFT << "\" y1=\"" << BASE << "\" x2=\"" << LEFT + PLOT_W << "\" y2=\"" << BASE
        << "\" stroke=\"black\"/>\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Levels count from 1, so a band's first level leaves remainder 1. The last row is
        // labelled wherever it falls.
        const int level = rows[i].level;
        // The x ticks follow the scenery bands.
        if (level % ScConst::LEVELS_PER_BAND != 1 && i + 1 != rows.size()) continue;
        // Bars fill 0.8 of a row's width, so 0.4 puts the tick under the bar's middle.
        const std::string x = Fixed(LEFT + step * (static_cast<double>(i) + 0.4), 2);
        out << "<line x1=\"" << x << "\" y1=\"" << BASE << "\" x2=\"" << x << "\" y2=\"" << BASE + 6
            << "\" stroke=\"black\"/>\n<text x=\"" << x << "\" y=\"" << BASE + 22 << "\" text-anchor=\"middle\">"
            << level << "</text>\n";
    }
    out << "<text x=\"" << LEFT + PLOT_W / 2 << "\" y=\"" << BASE + 42 << "\" text-anchor=\"middle\">level</text>\n";
}

}  // namespace

// Autoplay adds a row when the level number changes, so time spent in a level that stalled is not
// in this sum.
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

void AutoplayReport::WriteCsv(std::ostream& out) const {
    // The header's order must match the fields written below; with no rows the header stands
    // alone.
    out << "level,seconds,gold,glove,items_used\n";
    for (const AutoplayLevel& r : rows) {
        out << r.level << ',' << Fixed(r.seconds, 2) << ',' << r.gold << ',' << r.glove << ',' << r.itemsUsed << '\n';
    }
}

void AutoplayReport::WriteSvg(std::ostream& out) const {
    // Starting both maxima at 1 keeps TickStep and the divisions by the scale tops valid for an
    // empty report or one without gold.
    double maxSeconds = 1.0;
    double maxGold = 1.0;
    for (const AutoplayLevel& r : rows) {
        maxSeconds = std::max(maxSeconds, r.seconds);
        maxGold = std::max(maxGold, static_cast<double>(r.gold));
    }
    const double secondsStep = TickStep(maxSeconds);
    // Rounded up to a whole number of steps, so the tallest bar fits: 130 s with a step of 50
    // gives 150.
    const double secondsTop = std::ceil(maxSeconds / secondsStep) * secondsStep;
    const double goldStep = TickStep(maxGold);
    const double goldTop = std::ceil(maxGold / goldStep) * goldStep;
    const double step = rows.empty() ? PLOT_W : PLOT_W / static_cast<double>(rows.size());
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << CHART_WIDTH << "\" height=\"" << CHART_HEIGHT
        << "\" font-family=\"sans-serif\" font-size=\"14\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << LEFT
        << "\" y=\"28\" font-size=\"17\">Seconds of play per level (bars) and gold held (line): " << rows.size()
        << " levels in " << Fixed(TotalSeconds() / 60.0, 1) << " min</text>\n";
    WriteLegend(out, rows);
    WriteScales(out, secondsTop, secondsStep, goldTop, goldStep);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A rect is placed by its top edge, hence BASE - h. Its width has a floor of 0.5 so that
        // bars stay visible when many rows share the plot.
        const double h = rows[i].seconds / secondsTop * PLOT_H;
        out << "<rect x=\"" << Fixed(LEFT + step * static_cast<double>(i), 2) << "\" y=\"" << Fixed(BASE - h, 2)
            << "\" width=\"" << Fixed(std::max(step * 0.8, 0.5), 2) << "\" height=\"" << Fixed(h, 2) << "\" fill=\""
            << GloveColour(rows[i].glove) << "\"/>\n";
    }
    out << "<polyline fill=\"none\" stroke=\"" << GOLD_COLOUR << "\" stroke-width=\"2.5\" points=\"";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The same 0.4 offset as the axis ticks, so each gold point sits over the middle of its
        // level's bar.
        const double x = LEFT + step * (static_cast<double>(i) + 0.4);
        out << Fixed(x, 2) << ',' << Fixed(YOf(rows[i].gold, goldTop), 2) << ' ';
    }
    out << "\"/>\n";
    WriteLevelAxis(out, rows, step);
    out << "</svg>\n";
}
