// The freeform editor's undo history: its ten-state limit, the redo branch a new change drops,
// and that an unchanged area is not stored twice.

#include "views/edit/freeform_history.h"

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

// A freeform area with one square whose side is the change's number: every number a new state.
OperationArea areaNumber(int n)
{
    OperationArea area;
    area.setMethod(OperationArea::Freeform, nullptr);
    Polyline square;
    const double side = 1.0 + n;
    square.addPoint(0, 0, 0);
    square.addPoint(side, 0, 0);
    square.addPoint(side, side, 0);
    square.addPoint(0, side, 0);
    square.setClosed(true);
    area.addPolygon(square, true);
    return area;
}

double sideOf(const OperationArea* area)
{
    return area ? area->maxX() : -1.0;
}

TEST(FreeformHistory, FourteenChangesLeaveTenStatesAndNineUndos)
{
    FreeformHistory history;
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    for (int n = 0; n < 14; ++n)
        EXPECT_TRUE(history.store(areaNumber(n)));
    EXPECT_EQ(history.count(), 10);
    EXPECT_EQ(history.index(), 9);
    int undos = 0;
    double expectedSide = 14.0; // the state of change 13
    while (const OperationArea* state = history.undo()) {
        ++undos;
        expectedSide -= 1.0;
        EXPECT_DOUBLE_EQ(sideOf(state), expectedSide) << "undo " << undos;
    }
    EXPECT_EQ(undos, 9);
    // The oldest state left is change 4: changes 0 to 3 were dropped.
    EXPECT_DOUBLE_EQ(expectedSide, 5.0);
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.canRedo());
}

TEST(FreeformHistory, AChangeAfterUndosDropsTheRedoStatesAndAnEqualAreaIsNotStored)
{
    FreeformHistory history;
    for (int n = 0; n < 5; ++n)
        history.store(areaNumber(n));
    EXPECT_FALSE(history.store(areaNumber(4)));
    EXPECT_EQ(history.count(), 5);

    history.undo();
    EXPECT_DOUBLE_EQ(sideOf(history.undo()), 3.0);
    EXPECT_TRUE(history.canRedo());
    // Storing the state the history stands on is no change: the redo states stay.
    EXPECT_FALSE(history.store(areaNumber(2)));
    EXPECT_TRUE(history.canRedo());

    EXPECT_TRUE(history.store(areaNumber(20)));
    EXPECT_EQ(history.count(), 4);
    EXPECT_EQ(history.index(), 3);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redo(), nullptr);
    EXPECT_DOUBLE_EQ(sideOf(history.undo()), 3.0);
    EXPECT_DOUBLE_EQ(sideOf(history.redo()), 21.0);
}

} // namespace
} // namespace kelvora::test
