// Table tests of the Strategy page's pure rules: whether a waterline distance fits the roughing
// layers, and the texts of the refinement factors.

#include "dialogs/operation/dlg_operation_strategy_subsampling.h"
#include "dialogs/operation/waterline_layer_check.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(WaterlineLayerCheck, MismatchOnlyWhenLayersMissTheWaterlinesAndAValueWasChanged)
{
    struct Case {
        const char* name;
        double layer, storedLayer, depth, distance, storedDistance;
        bool inch;
        bool mismatch;
    } cases[] = {
        {"2 mm layers on 0.5 mm waterlines", 2.0, 1.0, 10.0, 0.5, 1.0, false, false},
        {"1 mm layers, 0.3 mm waterlines, distance changed", 1.0, 1.0, 10.0, 0.3, 1.0, false, true},
        {"the same values as stored", 1.0, 1.0, 10.0, 0.3, 0.3, false, false},
        {"layer height changed, distance as stored", 1.4, 1.0, 10.0, 0.3, 0.3, false, true},
        {"one layer: as deep as the roughing", 10.0, 1.0, 10.0, 0.3, 1.0, false, false},
        {"one layer: deeper than the roughing", 12.0, 1.0, 10.0, 0.3, 1.0, false, false},
        // 0.3 is three steps of 0.1, yet its remainder is 0.0999... just below the step.
        {"a multiple whose remainder falls just below the step", 0.3, 1.0, 10.0, 0.1, 1.0, false, false},
        {"0.7 over 0.1, the same", 0.7, 1.0, 10.0, 0.1, 1.0, false, false},
        {"distance within a hundredth of the stored one", 1.0, 1.0, 10.0, 0.3049, 0.3, false, false},
        {"inch: 0.05 inch shown for 1.27 mm", 1.0, 1.0, 10.0, 1.27, 1.2700001, true, false},
        {"inch: a changed distance", 1.0, 1.0, 10.0, 0.3, 1.27, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            waterline::isLayerHeightMismatch(c.layer, c.storedLayer, c.depth, c.distance, c.storedDistance, c.inch),
            c.mismatch);
    }
}

// Grid sizes of a cutter whose sizes at factors 5 and 6 round alike at two decimals.
QString gridSize(int factor, int decimals)
{
    static const std::map<int, double> sizes = {{1, 0.5},    {2, 0.25},   {3, 0.1667}, {4, 0.125}, {5, 0.1003},
                                                {6, 0.0996}, {7, 0.0714}, {8, 0.0625}, {9, 0.0556}};
    return QString::number(sizes.at(factor), 'f', decimals);
}

TEST(RefinementFactorTexts, EntriesNameGridSizeCostAndDefault)
{
    const QStringList defaultOne = DlgOperationStrategySubsampling::entryTexts(gridSize, 1);
    const QStringList expectedOne = {
        "1 (no refinement, fits most cases) = default",
        "2 (gridsize 0.25, calculation time x 4)",
        "3 (gridsize 0.17, calculation time x 9)",
        "4 (gridsize 0.13, calculation time x 16)",
        "5 (gridsize 0.10, calculation time x 25)",
        // 0.10 again: this entry and all later ones take a third decimal.
        "6 (gridsize 0.100, calculation time x 36)",
        "7 (gridsize 0.071, calculation time x 49)",
        "8 (gridsize 0.063, calculation time x 64)",
        "9 (gridsize 0.056, calculation time x 81)",
    };
    EXPECT_EQ(defaultOne, expectedOne);

    const QStringList defaultThree = DlgOperationStrategySubsampling::entryTexts(gridSize, 3);
    ASSERT_EQ(defaultThree.size(), 9);
    EXPECT_EQ(defaultThree[0], "1 (no refinement)");
    EXPECT_EQ(defaultThree[2], "3 (gridsize 0.17, calculation time x 9) = default");
    for (int i : {1, 3, 8})
        EXPECT_FALSE(defaultThree[i].endsWith("default")) << i;
}

} // namespace
