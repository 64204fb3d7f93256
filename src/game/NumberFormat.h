#pragma once
// Whole numbers with digit grouping, as the gold display shows them ("12,345").
#include <string>

class NumberFormat {
public:
    static std::string Grouped(long long value);
};
