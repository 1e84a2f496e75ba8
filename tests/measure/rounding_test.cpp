/*
 * Checks the rounding helpers: round_half_even sends exact halves to the even neighbour and other
 * values to the nearest integer, and round_to_int32 gives a value only when that rounded result
 * fits in int32, with round_to_int32_or returning its fallback otherwise.
 */
#include "core/measure/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pendolux {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourOthersToTheNearest) {
    struct Case {
        double value;
        double expected;
    };
    // 0.49999999999999994 is the largest double below 0.5, so it rounds down; 4503599627370497.0
    // is 2^52 + 1, where every double is already an integer and must come back unchanged.
    const Case cases[] = {
        {22.5, 22.0},
        {23.5, 24.0},
        {1.5, 2.0},
        {4.5, 4.0},
        {0.5, 0.0},
        {-0.5, -0.0},
        {-1.5, -2.0},
        {-2.5, -2.0},
        {55.88, 56.0},
        {39.116, 39.0},
        {0.49999999999999994, 0.0},
        {2.5000001, 3.0},
        {-22.51, -23.0},
        {1e300, 1e300},
        {4503599627370497.0, 4503599627370497.0},
    };
    for (const Case& c : cases) EXPECT_EQ(round_half_even(c.value), c.expected) << c.value;
}

TEST(RoundHalfEven, NonFiniteValuesNeverBecomeIntegers) {
    const double inf = std::numeric_limits<double>::infinity();
    // NaN stays NaN, and no non-finite value yields an int32.
    EXPECT_TRUE(std::isnan(round_half_even(std::nan(""))));
    EXPECT_EQ(round_half_even(inf), inf);
    EXPECT_FALSE(round_to_int32(std::nan("")).has_value());
    EXPECT_FALSE(round_to_int32(inf).has_value());
    EXPECT_FALSE(round_to_int32(-inf).has_value());
}

TEST(RoundToInt32, AcceptsExactlyTheInt32Range) {
    EXPECT_EQ(round_to_int32(2147483647.4), 2147483647);
    EXPECT_EQ(round_to_int32(-2147483648.5), -2147483648);   // half to even stays in range
    EXPECT_FALSE(round_to_int32(2147483647.5).has_value());  // rounds to 2^31
    EXPECT_FALSE(round_to_int32(-2147483649.0).has_value());
    // 1e12 lies outside int32, so the fallback -7 comes back; -3.5 is a half and goes to the even
    // -4.
    EXPECT_EQ(round_to_int32_or(1e12, -7), -7);
    EXPECT_EQ(round_to_int32_or(-3.5, -7), -4);
}

}  // namespace
}  // namespace pendolux
