// A ball over a bitmap relief between the grid's nodes, and every cutter between a polar grid's:
// the picture's pixels are flat-topped columns at their depths, and a straight cut between two
// nodes passes under the cutter's drop height where it rolls over a column's edge, as over a
// mesh's. Every cutting move stays within 0.005 mm of the exact drop onto the pixels, whose greys
// ImageMagick wrote beside the picture (model/data/bitmaps/make_bitmaps.sh).

#include "cutter_shapes.h"

#include "model/operation/bitmap_operation.h"

#include "model/bitmap_fixture.h"
#include "model/part/bitmap_settings.h"
#include "model/part/material_block.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/height_field_drop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

constexpr double kBelowTol = 0.005; // mm under the exact drop, the NC program's three decimals

class BitmapReliefBetweenNodes : public ::testing::Test {
protected:
    BitmapReliefBetweenNodes() { test::installStrategies(); }
    ~BitmapReliefBetweenNodes() override { test::removeStrategies(); }
};

constexpr int kColumns = 48, kRows = 40;

struct Deepest {
    int samples = 0;
    double below = 0.0, atX = 0.0, atY = 0.0;
};

// The deepest any cutting move of the calculated operation passes under the exact drop onto the
// picture's pixels. The picture stands upright from the panning: its last row lies at the
// panning's Y. White lies at its depth below the block's top, black at its own.
Deepest deepestBelowThePixels(const BitmapProject& fixture, const BitmapOperation& op, const Cutter& cutter)
{
    std::ifstream in(dataPath("model/data/bitmaps/relief_48x40.gray"), std::ios::binary);
    const std::vector<unsigned char> greys{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(greys.size(), std::size_t(kColumns * kRows));
    const BitmapSettings& s = fixture.part->bitmapSettings();
    HeightField field;
    field.x0 = s.panningX();
    field.y0 = s.panningY();
    field.cellX = s.sizeX() / kColumns;
    field.cellY = s.sizeY() / kRows;
    EXPECT_NEAR(field.cellX, 25.4 / 72.0, 1e-9);
    field.columns = kColumns;
    field.rows = kRows;
    const double top = fixture.part->materialBlock().topZ();
    for (int row = kRows - 1; row >= 0; --row)
        for (int column = 0; column < kColumns; ++column) {
            const double g = greys[std::size_t(row * kColumns + column)] / 255.0;
            field.z.push_back(top + s.zDepthBlack() + g * (s.zDepthWhite() - s.zDepthBlack()));
        }
    // a thousandth narrower, so that a cutter passing a column's wall tangentially does not
    // count as cutting into it
    OracleCutter oracle = OracleCutter::fromCutter(cutter);
    oracle.radius -= 0.001;

    const auto& moves = op.toolpathRoot()->movements().movements();
    Deepest d;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        if (moves[i].isNonCutting() || moves[i - 1].isNonCutting())
            continue;
        const auto& a = moves[i - 1];
        const auto& b = moves[i];
        const int pieces = std::max(1, int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / 0.02)));
        for (int k = 0; k <= pieces; ++k) {
            const double t = double(k) / pieces;
            const double x = a.x() + (b.x() - a.x()) * t, y = a.y() + (b.y() - a.y()) * t;
            const double drop = dropOnHeightField(oracle, field, x, y);
            if (drop == kNoContact)
                continue;
            ++d.samples;
            const double below = drop - (a.z() + (b.z() - a.z()) * t);
            if (below > d.below)
                d.below = below, d.atX = x, d.atY = y;
        }
    }
    return d;
}

TEST_F(BitmapReliefBetweenNodes, ABallStaysAboveThePixelsBetweenTheNodes)
{
    struct Case {
        const char* name;
        StrategyType strategy;
        double grid; // mm between the rows and along them
    };
    // without the drop between the nodes the coarser ones went 0.008 to 0.022 mm under
    const Case cases[] = {
        {"parallel, 0.3 mm", ParallelX, 0.3},     {"parallel, 0.7 mm", ParallelX, 0.7},
        {"block, 0.7 mm", BlockOutsideIn, 0.7},   {"crosswise, 1 mm", CrosswiseXY, 1.0},
        {"offset, 0.8 mm", OffsetOutsideIn, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapProject fixture("relief_48x40.png");
        Cutter ball{CutterType::BallNose, 6.0};
        BitmapOperation* op = fixture.part->addBitmapOperation(&ball);
        ASSERT_NE(op, nullptr);
        op->setStrategy(c.strategy);
        ASSERT_TRUE(op->setToolpathStepsizeDistance(c.grid, c.grid));
        FakeProgress progress;
        ASSERT_EQ(op->calculate(&progress, false), toolpath::TypeRoot::kDone);
        const Deepest d = deepestBelowThePixels(fixture, *op, ball);
        EXPECT_GT(d.samples, 5000);
        EXPECT_LE(d.below, kBelowTol) << "at " << d.atX << " " << d.atY;
    }
}

// The polar grids keep no cells between their rays: their rings and rays ask the exact drop onto
// the pixels, with the end of each cutter.
TEST_F(BitmapReliefBetweenNodes, EveryCutterStaysAboveThePixelsBetweenRingAndRayNodes)
{
    // without it the ball went 0.006 (circular) and 0.017 mm (radial) under at this grid; the
    // others' nodes stood high enough (the ball-tipped cone's too)
    for (const CutterShape& shape : kCutterShapes)
        for (const StrategyType strategy : {CircularOutsideIn, RadialClockwise}) {
            SCOPED_TRACE(std::string(shape.name) + (strategy == CircularOutsideIn ? ", circular" : ", radial"));
            BitmapProject fixture("relief_48x40.png");
            Cutter cutter = shapedCutter(shape, 6.0);
            BitmapOperation* op = fixture.part->addBitmapOperation(&cutter);
            ASSERT_NE(op, nullptr);
            op->setStrategy(strategy);
            ASSERT_TRUE(op->setToolpathStepsizeDistance(1.0, 1.0));
            FakeProgress progress;
            ASSERT_EQ(op->calculate(&progress, false), toolpath::TypeRoot::kDone);
            const Deepest d = deepestBelowThePixels(fixture, *op, cutter);
            EXPECT_GT(d.samples, 2000);
            EXPECT_LE(d.below, kBelowTol) << "at " << d.atX << " " << d.atY;
        }
}

} // namespace
} // namespace kelvora::test
