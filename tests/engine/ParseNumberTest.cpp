/*
 * Feeds each text to both the int and the float form of eng::ParseNumber, since the two accept
 * different sets, then parses the lowest int on its own.
 */
#include "engine/ParseNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only a text that is all number counts; a refused one leaves the old value in place.
TEST(ParseNumber, TheWholeTextMustBeTheNumber) {
    const struct {
        const char* text;
        bool asInt;
        bool asFloat;
    } cases[] = {
        {"10", true, true},      {"-3", true, true},    {"1.5", false, true},  {"1e3", false, true},
        {"10abc", false, false}, {" 7", false, false},  {"7 ", false, false},  {"+3", false, false},
        {"", false, false},      {"nan", false, false}, {"inf", false, false}, {"99999999999", false, true},
        {"0x1", false, false},
    };
    for (const auto& c : cases) {
        // Set anew for each row to a value that none of the texts spells, so a write during a
        // refusal shows.
        int i = 42;
        float f = 42.0f;
        EXPECT_EQ(eng::ParseNumber(c.text, i), c.asInt) << c.text;
        EXPECT_EQ(eng::ParseNumber(c.text, f), c.asFloat) << c.text;
        if (!c.asInt) {
            EXPECT_EQ(i, 42) << c.text;
        }
        if (!c.asFloat) {
            EXPECT_EQ(f, 42.0f) << c.text;
        }
    }
    int parsed = 0;
    ASSERT_TRUE(eng::ParseNumber(std::string("-2147483648"), parsed));
    // Written as a subtraction because 2147483648 does not fit a 32-bit int.
    EXPECT_EQ(parsed, -2147483647 - 1);
}

}  // namespace
