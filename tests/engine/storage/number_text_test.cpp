/*
 * Tests number formatting and parsing apart, with fixed tables, and then together, since text made
 * from a finite double must parse back to the same value.
 */
#include "engine/storage/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace engine {
namespace {

TEST(NumberText, FormatsWholeNumbersPlainAndOthersShortest) {
    // Negative zero loses its sign, and 1.0 / 3 needs sixteen digits to be told from its
    // neighbours.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},       {-0.0, "0"},         {2.0, "2"},           {-17.0, "-17"},
        {100.0, "100"},   {0.25, "0.25"},      {0.1, "0.1"},         {1.0 / 3, "0.3333333333333333"},
        {1e20, "1e+20"},  {999999999999999.0, "999999999999999"},    {-2.5, "-2.5"},
        {std::numeric_limits<double>::infinity(), "inf"},            {std::nan(""), "nan"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(format_number(value), text) << value;
}

TEST(NumberText, ParsesWholeFieldsOnly) {
    EXPECT_EQ(parse_number("3"), 3.0);
    EXPECT_EQ(parse_number("  -1.5\r\n"), -1.5);
    EXPECT_EQ(parse_number("+4"), 4.0);
    EXPECT_EQ(parse_number("1e3"), 1000.0);
    // Space is allowed around a number but not inside it, and "1e999" is refused as out of range
    // instead of becoming infinity.
    for (const char* bad : {"", "  ", "abc", "3x", "1 2", "+", "+-1", "0x10", "1e999"}) {
        EXPECT_FALSE(parse_number(bad).has_value()) << bad;
    }
}

TEST(NumberText, EveryFiniteDoubleRoundTrips) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        double value;
        // Random bit patterns, unlike random values from a range, reach very large, very small and
        // negative numbers alike; infinities and NaNs also turn up and are skipped.
        const std::uint64_t b = bits(random);
        std::memcpy(&value, &b, sizeof value);
        if (!std::isfinite(value)) continue;
        const auto back = parse_number(format_number(value));
        ASSERT_TRUE(back.has_value()) << format_number(value);
        EXPECT_EQ(*back, value == 0 ? 0.0 : value) << format_number(value);
    }
}

}  // namespace
}  // namespace engine
