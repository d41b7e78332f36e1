/*
 * Checks grid points for segment membership, row adjacency and distance, then the edge lines and
 * bounding corners of quads.
 */
#include "grid/grid_points.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(GridPoints, SegmentsNeighboursAndEdges)
{
    const GridPoint p{0, 0}, q{4, 2};
    EXPECT_TRUE(p.isOnSegment(p, q));
    EXPECT_TRUE((GridPoint{2, 1}).isOnSegment(p, q));
    EXPECT_FALSE((GridPoint{6, 3}).isOnSegment(p, q)); // on the extension beyond q
    // Within the segment's bounding box but off its line, which passes through {2, 1}.
    EXPECT_FALSE((GridPoint{2, 2}).isOnSegment(p, q));

    const GridPoint t{5, 3};
    EXPECT_TRUE(t.isNextInRow({4, 3}, false));
    EXPECT_FALSE(t.isNextInRow({6, 3}, false));
    EXPECT_EQ((GridPoint{0, 0}).distanceTo({3, 4}), 5.0);
    EXPECT_EQ((GridPoint{0, 0}).distanceTo({0, -7}), 7.0);

    const Quad2D quad{{Point2D(0, 0), Point2D(2, 1), Point2D(1, 3), Point2D(-1, 2)}};
    const Line2D closing = quad.edge(-1); // corner 3 to corner 0
    // From (-1, 2) to (0, 0) the slope is -2 / 1.
    EXPECT_EQ(closing.slope, -2.0);
    EXPECT_EQ(closing.intercept, 0.0);
    EXPECT_EQ(quad.minimumCorner().x, -1.0);
    EXPECT_EQ(quad.maximumCorner().y, 3.0);
    // 5.0 lies past the side's end at 2, so valueAt extends the line.
    EXPECT_EQ(Quad2D::fromRect(Rect2D{0.0, 0.0, 2.0, 1.0}).edge(2).valueAt(5.0), 1.0);
}

} // namespace
} // namespace kelvora
