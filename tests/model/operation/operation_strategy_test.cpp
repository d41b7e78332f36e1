// The strategy numbers' main kinds and defaults: which main strategy each number belongs to, the
// way back, the default subsampling and which strategies loop or may meander.

#include "model/operation/operation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kelvora {
namespace {

TEST(StrategyMappingTest, MainStrategiesAndDefaults)
{
    // The numbers 7, 8, 10, 11 and 18 stand apart from 0 and 1 but still belong to Parallel, so
    // the kind can't be read from a range of numbers.
    const std::vector<std::pair<int, Operation::MainStrategyType>> mains = {
        {0, Operation::Parallel},  {1, Operation::Parallel},  {2, Operation::Block},     {3, Operation::Block},
        {4, Operation::Crosswise}, {5, Operation::Waterline}, {6, Operation::Waterline}, {7, Operation::Parallel},
        {8, Operation::Parallel},  {9, Operation::Contour},   {10, Operation::Parallel}, {11, Operation::Parallel},
        {12, Operation::Radial},   {13, Operation::Radial},   {14, Operation::Circular}, {15, Operation::Circular},
        {16, Operation::Offset},   {17, Operation::Offset},   {18, Operation::Parallel}};
    for (const auto& [s, m] : mains)
        EXPECT_EQ(toMainStrategyType(s), m) << s;
    // Several numbers share one kind, so the way back can't restore the number. The loop asks only
    // that the number picked for each kind, 0 to 7, maps to that kind again.
    for (int m = 0; m <= 7; ++m)
        EXPECT_EQ(toMainStrategyType(toStrategyType(static_cast<Operation::MainStrategyType>(m))), m);
    // Kind 9 lies beyond the kinds tested above, and the way back then falls to ParallelX.
    EXPECT_EQ(toStrategyType(static_cast<Operation::MainStrategyType>(9)), ParallelX);
    EXPECT_EQ(Operation::defaultSubsampling(ParallelX, true), 3);
    EXPECT_EQ(Operation::defaultSubsampling(ParallelX, false), 1);
    EXPECT_EQ(Operation::defaultSubsampling(OffsetInsideOut, false), 3);
    EXPECT_EQ(Operation::defaultSubsampling(CircularOutsideIn, true), 1);
    EXPECT_TRUE(isLoopStrategy(ParallelYReversed, true, false));
    EXPECT_FALSE(isLoopStrategy(ParallelY, false, false));
    // Compared with the last check, this one changes only the strategy and the next one only the
    // two flags.
    EXPECT_FALSE(allowsMeander(ParallelY, true, false));
    EXPECT_FALSE(allowsMeander(ParallelX, false, true));
    EXPECT_TRUE(allowsMeander(ParallelX, true, false));
}

} // namespace
} // namespace kelvora
