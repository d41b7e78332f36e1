// The rotary helper tables: angle ranges with their merge and wrap rules, the range of a
// triangle about the axis, the pixel blocks of a relief, and the layer steps of a turn.

#include "model/calc/rotary_tables.h"

#include "geometry/facet.h"
#include "model/operation/operation.h"
#include "model/placement_fixture.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(AngleRangeTest, MergeAndWrapRules)
{
    struct Case {
        const char* name;
        AngleRange range, other;
        AngleRange expected;
        bool merged;
    };
    const Case cases[] = {
        {"disjoint plain", {1000, 2000}, {3000, 4000}, {1000, 4000}, true},
        {"both wrap", {35000, 1000}, {34000, 500}, {34000, 1000}, true},
        {"wrap with plain", {35000, 1000}, {3000, 4000}, kFullAngleRange, false},
        {"full stays full", kFullAngleRange, {3000, 4000}, kFullAngleRange, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AngleRange r = c.range;
        EXPECT_EQ(mergeRange(r, c.other), c.merged);
        EXPECT_EQ(r.lo, c.expected.lo);
        EXPECT_EQ(r.hi, c.expected.hi);
    }
    const AngleRange wrapping{35000, 1000};
    EXPECT_TRUE(rangeContains(wrapping, 500));
    EXPECT_TRUE(rangeContains(wrapping, 35500));
    EXPECT_FALSE(rangeContains(wrapping, 18000));
}

TEST(FacetAngleRangesTest, CurrentAngleAndTriangleRanges)
{
    FacetAngleRanges table;
    table.setCurrentAngle(370);
    EXPECT_EQ(table.current(), 1000);
    EXPECT_EQ(table.opposite(), 19000);
    table.setCurrentAngle(360);
    EXPECT_EQ(table.current(), 36000);
    EXPECT_EQ(table.opposite(), 18000);
    table.setCurrentAngle(0);
    EXPECT_EQ(table.current(), 0);

    ASSERT_TRUE(table.resize(3));
    const Box3D band = Box3D::fromValues(0, -1, 0, 0, 1, 0);
    // a corner on the axis: every angle
    table.computeFacetRange(0, Facet::fromVertices({0, 0, 0}, {1, 0, 10}, {2, 1, 10}), band);
    EXPECT_TRUE(isFullRange(table.range(0)));
    // corners spread over more than half a turn: every angle
    table.computeFacetRange(1, Facet::fromVertices({0, 0, 10}, {1, 10, -5}, {2, -10, -5}), band);
    EXPECT_TRUE(isFullRange(table.range(1)));
    // a small triangle straight above the axis is touched around A = 0 only
    table.computeFacetRange(2, Facet::fromVertices({0, -0.5, 20}, {1, 0.5, 20}, {2, 0, 21}), band);
    const AngleRange& top = table.range(2);
    EXPECT_TRUE(isWrapping(top));
    table.setCurrentAngle(0);
    EXPECT_TRUE(table.isVisibleAtCurrent(2));
    table.setCurrentAngle(90);
    EXPECT_FALSE(table.isVisible(2));
    EXPECT_EQ(table.countInvisibleFrom(2, 2), 1u);
    table.setCurrentAngle(180); // the opposite side still sees it
    EXPECT_TRUE(table.isVisible(2));
    EXPECT_FALSE(table.isVisibleAtCurrent(2));
}

TEST(FacetAngleRangesTest, PixelBlocksOfARelief)
{
    struct Case {
        std::uint64_t rowLength, rows, blocksPerRow, blockSize;
        bool active;
    };
    for (const Case& c : {Case{100, 10, 10, 10, true}, Case{3, 1, 2, 2, true}, Case{1, 1, 1, 1, false}}) {
        FacetAngleRanges table;
        table.setupBlocks(c.rowLength, c.rows);
        EXPECT_EQ(table.blocksPerRow(), c.blocksPerRow);
        EXPECT_EQ(table.blockSize(), c.blockSize);
        EXPECT_EQ(table.blocksActive(), c.active);
    }
    // one row of four pixels in blocks of two, only the first block seen at 0 degrees
    FacetAngleRanges table;
    table.resize(8);
    table.setupBlocks(4, 1);
    table.computeFacetRange(0, Facet::fromVertices({0, -0.5, 20}, {1, 0.5, 20}, {2, 0, 21}), Box3D());
    table.computeFacetRange(1, Facet::fromVertices({0, -0.5, 20}, {1, 0.5, 20}, {2, 0, 21}), Box3D());
    for (std::uint64_t i = 2; i < 4; ++i)
        table.computeFacetRange(i, Facet::fromVertices({0, 20, -0.5}, {1, 20, 0.5}, {2, 21, 0}), Box3D());
    for (std::uint64_t i = 4; i < 8; ++i)
        table.computeFacetRange(i, Facet::fromVertices({0, 20, -0.5}, {1, 20, 0.5}, {2, 21, 0}), Box3D());
    table.buildBlocks();
    table.setCurrentAngle(0);
    std::uint64_t skip = 0;
    EXPECT_TRUE(table.canSkip(0, skip, false));
    EXPECT_FALSE(table.canSkip(4, skip, false)); // the second block faces 90 degrees away
    EXPECT_EQ(skip, 3u);
    EXPECT_TRUE(table.canSkip(6, skip, true)); // pixel 3 does not start a block
}

// An operation stepping the turn by a given angle.
class SteppedOperation : public Operation {
public:
    SteppedOperation(Part* part, double step) : Operation(part, nullptr), m_step(step) {}
    double angleStep() const override { return m_step; }

private:
    double m_step;
};

class LayerStepTableTest : public test::PlacementTest {};

TEST_F(LayerStepTableTest, HasCountPlusOneStepsWithHelixOffsets)
{
    SteppedOperation operation(part, 90.0);
    LayerStepTable steps([&] { return operation.angleStepsPerTurn(); });
    EXPECT_EQ(steps.setup(0.0, 90.0, false, 0.0, false), 4);
    ASSERT_EQ(steps.stepCount(), 5);
    for (int i = 0; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(steps.angleAt(i), 90.0 * i);
    double y = 0.0, z = 1.0;
    steps.rotateYZ(1, y, z); // 90 degrees about X, from +Y toward +Z: +Z turns onto -Y
    EXPECT_NEAR(y, -1.0, 1e-12);
    EXPECT_NEAR(z, 0.0, 1e-12);
    Point3D p(0, y, z);
    steps.inverseRotateYZ(1, p);
    EXPECT_NEAR(p.z, 1.0, 1e-12);

    steps.setup(0.0, 90.0, true, 10.0, false);
    const double forward[] = {0, 2.5, 5, 7.5, 10};
    for (int i = 0; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(steps.offset(i), forward[i]);
    steps.setup(0.0, 90.0, true, 10.0, true);
    for (int i = 0; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(steps.offset(i), forward[4 - i]);
    steps.select(1);
    EXPECT_DOUBLE_EQ(steps.currentOffset(), 7.5);
    steps.setOffsetsEnabled(false);
    steps.select(1);
    EXPECT_DOUBLE_EQ(steps.currentOffset(), 0.0);
}

} // namespace
} // namespace kelvora
