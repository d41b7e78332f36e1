/*
 * Checks validity, the island flag, copying and resetting of segment data, partly through the
 * derived touch data.
 */
#include "vector/polyline_segment_data.h"

#include "vector/polyline.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(PolylineSegmentData, ResetValidityAndIslands)
{
    Polyline curve;
    PolylineTouchData data;
    EXPECT_FALSE(data.isValid());
    data.curveIndex = 2;
    data.endIndex = 0;
    EXPECT_TRUE(data.isValid());
    data.curve = &curve;
    data.touchValueA = 7;
    struct Case {
        int mark;
        bool before;
        bool after;
    };
    // Mark 2 sets the flag and mark 3 clears it; with 0 and -1 it keeps its earlier value.
    for (const Case c : {Case{2, false, true}, Case{3, true, false}, Case{0, true, true}, Case{-1, false, false}}) {
        SCOPED_TRACE(c.mark);
        curve.setMark(c.mark);
        data.isIsland = c.before;
        data.updateIslandFlag();
        EXPECT_EQ(data.isIsland, c.after);
    }
    PolylineSegmentData copy;
    copy.startIndex = 4;
    copy.copyCurveFrom(data);
    EXPECT_EQ(copy.curve, &curve);
    EXPECT_EQ(copy.startIndex, 4);
    // Resetting through the base reference must also clear the derived class's touch values.
    PolylineSegmentData& base = data;
    base.reset();
    EXPECT_EQ(data.touchValueA, 0u);
    EXPECT_EQ(data.curve, nullptr);
}

} // namespace
} // namespace kelvora
