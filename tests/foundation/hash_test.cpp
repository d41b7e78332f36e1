/*
 * Pins how a double becomes a whole number of millionths and how that number is mixed into a
 * running 64-bit seed.
 */
#include "foundation/core/hash.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvora {
namespace {

TEST(HashQuantize, SaturatesValuesOutsideTheIntegerRange)
{
    struct Case {
        const char* name;
        double in;
        std::int64_t out;
    };
    // Fractions are cut, not rounded: -2.7e-6 is -2.7 millionths and gives -2. NaN gives 0.
    const Case cases[] = {
        {"zero", 0.0, 0},
        {"micro", 1.5e-6, 1},
        {"truncates toward zero", -2.7e-6, -2},
        {"NaN", std::nan(""), 0},
        {"DBL_MAX", DBL_MAX, std::numeric_limits<std::int64_t>::max()},
        {"-DBL_MAX", -DBL_MAX, std::numeric_limits<std::int64_t>::min()},
        {"+inf", INFINITY, std::numeric_limits<std::int64_t>::max()},
        {"-inf", -INFINITY, std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hashQuantize(c.in), c.out);
    }
}

TEST(HashCombine, FollowsTheMixingFormula)
{
    std::uint64_t seed = 0;
    hashCombine(seed, 1.0);
    // With seed 0 the shifted terms and the xor have no effect.
    EXPECT_EQ(seed, 1000000ULL + 0x9e3779b9ULL);

    std::uint64_t again = seed;
    hashCombine(again, -1.0);
    // The negative quantized value wraps to unsigned before it is mixed.
    const std::uint64_t v = static_cast<std::uint64_t>(std::int64_t{-1000000});
    EXPECT_EQ(again, seed ^ (v + 0x9e3779b9ULL + (seed << 6) + (seed >> 2)));
}

} // namespace
} // namespace kelvora
