#pragma once
// What the autoplay bot saw, one row per cleared level: the progress line, the CSV table and the
// SVG chart all come from these rows, so they can never disagree.
#include <ostream>
#include <string>
#include <vector>

struct AutoplayLevel {
    int level = 0;         // as the player reads it, 1 to 90
    double seconds = 0.0;  // simulated play time the level took
    int gold = 0;          // gold held when it cleared
    int glove = 0;         // glove in use when it cleared
    int itemsUsed = 0;
};

class AutoplayReport {
public:
    void Add(const AutoplayLevel& row) { rows.push_back(row); }
    const std::vector<AutoplayLevel>& Rows() const { return rows; }
    double TotalSeconds() const;

    static std::string ProgressLine(const AutoplayLevel& row);
    void WriteCsv(std::ostream& out) const;
    // Bars of seconds per level on the left axis, the gold held as a line on the right axis.
    void WriteSvg(std::ostream& out) const;

private:
    std::vector<AutoplayLevel> rows;
};
