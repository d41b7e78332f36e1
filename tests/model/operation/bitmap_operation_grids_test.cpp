// The bitmap relief in the grids of the round strategies and of rotary parts, and projected onto
// the part's geometry, filled through the operation's calculation: every node over a pixel
// carries that pixel's height (on a rotary part its radius about the axis, under a projection
// the geometry's height plus the pixel's depth).

#include "model/operation/bitmap_operation.h"

#include "model/bitmap_fixture.h"
#include "model/placement_fixture.h"
#include "grid/operation_zgrid.h"
#include "grid/twister.h"
#include "model/part/bitmap_settings.h"
#include "model/calc/operation_calc_state.h"
#include "model/part/part_geometry_settings.h"
#include "model/fake_model_shell.h"
#include "toolpath/core/type_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace kelvora::test {
namespace {

// Keeps the tip heights the calculation hands it.
class TipRecorder final : public toolpath::TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override
    {
        const InterZGrid& inter = *operation()->interZGrid();
        tips.resizeAndFill(inter.getNumRows(), inter.getNumColumns(), 0.0);
        for (int i = 0; i < inter.getNumRows(); ++i)
            for (int j = 0; j < inter.getNumColumns(); ++j)
                tips.set(i, j, inter.get(i, j));
        movements().movements().push_back(toolpath::TCMovementBaseData{});
        setCalculated();
        return kDone;
    }
    void clear() override {}
    DoubleArray2D tips;
};

// The 2 x 1 picture: a black pixel left of a white one, 8 x 4 mm, white 2 below black.
constexpr double kSizeX = 8.0, kSizeY = 4.0, kWhiteDepth = -2.0;

struct ReliefProject : BitmapProject {
    BitmapOperation* op = nullptr;

    explicit ReliefProject(bool rotary, const std::string& picture = "black_white_2x1.png", double sizeX = kSizeX)
        : BitmapProject(picture)
    {
        if (rotary) {
            drivers.machine->setRotationAxis(true, 0.0);
            part->setUseRotationAxis(true, false);
            part->setMaterialBlockCylinderKind(1);
        }
        BitmapSettings& settings = part->bitmapSettings();
        settings.setSizeMethod(BitmapSettings::SizeCustom);
        settings.setSizeCustom(sizeX, kSizeY, false);
        settings.setZDepths(kWhiteDepth, 0.0);
        part->updateBoundings(true);
        op = part->addBitmapOperation(drivers.ball);
    }

    // Projects the relief onto the solid and fills the operation grid twice: with both depths 0,
    // which leave the geometry alone (its heights are the reference, kept in geometry), and with
    // white at whiteDepth.
    void projectOnto(const std::vector<Facet>& solid, StrategyType strategy, double whiteDepth, DoubleArray2D& geometry)
    {
        project.addGeometry(loadStlGeometry(solid, "solid"));
        BitmapSettings& settings = part->bitmapSettings();
        settings.setProjectOnGeometry(true);
        part->updateBoundings(true);
        op->setStrategy(strategy);
        op->setToolpathStepsizeDistance(0.25, 0.25);
        ASSERT_TRUE(op->needsGeometry());
        settings.setZDepths(0.0, 0.0);
        FakeProgress progress;
        ASSERT_EQ(op->calculate(&progress, true), 0);
        geometry = *op->operationZGrid();
        settings.setZDepths(whiteDepth, 0.0);
        ASSERT_EQ(op->calculate(&progress, true), 0);
        ASSERT_EQ(op->operationZGrid()->getNumRows(), geometry.getNumRows());
        ASSERT_EQ(op->operationZGrid()->getNumColumns(), geometry.getNumColumns());
    }

    // The pixel's relief Z at (x, y), or nothing within margin of a pixel edge or off the picture.
    std::optional<double> reliefAt(double x, double y, double margin) const
    {
        const BitmapSettings& s = part->bitmapSettings();
        const double u = x - s.panningX(), v = y - s.panningY();
        if (u < margin || u > kSizeX - margin || v < margin || v > kSizeY - margin
            || std::fabs(u - kSizeX / 2) < margin)
            return std::nullopt;
        return s.blockTopZ() + (u < kSizeX / 2 ? 0.0 : kWhiteDepth);
    }
};

TEST(BitmapReliefGrid, RoundStrategiesRasteriseTheReliefAboutTheirCentre)
{
    for (const StrategyType strategy : {CircularOutsideIn, RadialClockwise}) {
        SCOPED_TRACE(int(strategy));
        ReliefProject fixture(false);
        BitmapOperation& op = *fixture.op;
        op.setStrategy(strategy);
        op.setToolpathStepsizeDistance(0.25, 0.25);
        FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, true), 0);
        const OperationZGrid& grid = *op.operationZGrid();
        const Twister& twister = op.twister();
        int ring0 = 0, unused = 0;
        op.getGridCentreIndex(ring0, unused);
        const double margin = 2.0 * op.calculationState().frame.dX;
        int black = 0, white = 0;
        for (int a = 0; a < twister.count(); ++a)
            for (int r = ring0; r < grid.getNumRows() - ring0; ++r) {
                const Point2D p = twister.cellPosition(r - ring0, a, 0.0, 0.0);
                const std::optional<double> z = fixture.reliefAt(p.x, p.y, margin);
                if (!z)
                    continue;
                ASSERT_NEAR(grid.get(r, a), *z, 1e-6) << "ring " << r << " angle " << a << " at " << p.x << "," << p.y;
                ++(*z == fixture.part->bitmapSettings().blockTopZ() ? black : white);
            }
        EXPECT_GT(black, 20);
        EXPECT_GT(white, 20);
    }
}

TEST(BitmapReliefGrid, RoundRowsPassOverPixelBlocksOutOfSight)
{
    // 60 x 1 pixels of 1 mm: black 0-10 and 50-60, white between. The rows group the pixels in
    // blocks of ceil(60 / ceil(sqrt(60))) = 8; a ray and its opposite miss most blocks, and the
    // relief must come out whole all the same.
    constexpr double kStripesX = 60.0;
    ReliefProject fixture(false, "stripes_60x1.png", kStripesX);
    BitmapOperation& op = *fixture.op;
    op.setStrategy(CircularOutsideIn);
    op.setToolpathStepsizeDistance(0.5, 0.5);
    FakeProgress progress;
    ASSERT_EQ(op.calculate(&progress, true), 0);
    const OperationCalcState& st = op.calculationState();
    EXPECT_GT(st.trianglesPassedByBlocks, 0u);

    const OperationZGrid& grid = *op.operationZGrid();
    const Twister& twister = op.twister();
    const BitmapSettings& s = fixture.part->bitmapSettings();
    int ring0 = 0, unused = 0;
    op.getGridCentreIndex(ring0, unused);
    const double margin = 2.0 * st.frame.dX;
    const double top = s.blockTopZ();
    int black = 0, white = 0;
    for (int a = 0; a < twister.count(); ++a)
        for (int r = ring0; r < grid.getNumRows() - ring0; ++r) {
            const Point2D p = twister.cellPosition(r - ring0, a, 0.0, 0.0);
            const double u = p.x - s.panningX(), v = p.y - s.panningY();
            const bool nearEdge = std::fabs(u - 10.0) < margin || std::fabs(u - 50.0) < margin;
            if (u < margin || u > kStripesX - margin || v < margin || v > kSizeY - margin || nearEdge)
                continue;
            const bool isBlack = u < 10.0 || u > 50.0;
            ASSERT_NEAR(grid.get(r, a), isBlack ? top : top + kWhiteDepth, 1e-6)
                << "ring " << r << " angle " << a << " at " << p.x << "," << p.y;
            ++(isBlack ? black : white);
        }
    EXPECT_GT(black, 20);
    EXPECT_GT(white, 20);
}

TEST(BitmapReliefGrid, RotaryReliefLiesAtItsRadiusAroundTheAxis)
{
    const test::ScopedModelShell factory([](OperationBase& operation) {
        auto root = std::make_unique<TipRecorder>();
        root->setOperation(&operation, operation.part());
        return root;
    });
    ReliefProject fixture(true);
    BitmapOperation& op = *fixture.op;
    op.setStrategy(ParallelX);
    op.setToolpathStepsizeDistance(0.25, 0.25);
    const double radius = fixture.part->bitmapSettings().blockTopZ();
    ASSERT_GT(radius, 2.0);
    FakeProgress progress;
    ASSERT_EQ(op.calculate(&progress, true), 0);
    const OperationZGrid& grid = *op.operationZGrid();
    const GridFrame& f = op.calculationState().frame;
    ASSERT_GT(f.angleStep, 0.0);
    // Column j is the angle minA + j step (a full turn ends where it began); the picture's Y
    // runs along the circumference at the block's top, from its panning.
    const BitmapSettings& s = fixture.part->bitmapSettings();
    const double margin = 2.0 * std::max(f.dX, op.rotaryCellWidth());
    int black = 0, white = 0, bare = 0;
    for (int j = 0; j < grid.getNumColumns(); ++j) {
        const double angle = std::fmod(f.minA + j * f.angleStep + 1e-9, 360.0);
        const double y = angle * std::numbers::pi / 180.0 * radius;
        for (int i = 0; i < grid.getNumRows(); ++i) {
            const double x = i * f.dX - f.originX;
            const std::optional<double> z = fixture.reliefAt(x, y, margin);
            if (z) {
                ASSERT_NEAR(grid.get(i, j), *z, 1e-6) << i << "," << j;
                ++(*z == radius ? black : white);
            } else if (x > s.panningX() + margin && x < s.panningX() + kSizeX - margin
                       && (y > s.panningY() + kSizeY + margin || y < s.panningY() - margin)) {
                // Round the turn beyond the picture there is no relief.
                ASSERT_LT(grid.get(i, j), radius + kWhiteDepth - 1e-6) << i << "," << j;
                ++bare;
            }
        }
    }
    EXPECT_GT(black, 10);
    EXPECT_GT(white, 10);
    EXPECT_GT(bare, 10);

    // The drop-cutter runs angle step by angle step over the unrolled relief: the ball rests on
    // the black pixel's top in its middle and never sinks below the relief under its tip.
    op.invalidateGrids(true);
    ASSERT_EQ(op.calculate(&progress, false), 0);
    const DoubleArray2D& tips = static_cast<const TipRecorder*>(op.toolpathRoot())->tips;
    ASSERT_EQ(tips.getNumRows(), grid.getNumRows());
    ASSERT_EQ(tips.getNumColumns(), grid.getNumColumns());
    for (int i = 0; i < tips.getNumRows(); ++i)
        for (int j = 0; j < tips.getNumColumns(); ++j)
            ASSERT_GE(tips.get(i, j), grid.get(i, j) - 1e-9) << i << "," << j;
    const int i = int(std::lround((s.panningX() + kSizeX / 4 + f.originX) / f.dX));
    const int j = int(std::lround(kSizeY / 2 / op.rotaryCellWidth()));
    EXPECT_NEAR(tips.get(i, j), radius, 1e-6);
}

TEST(BitmapReliefGrid, ProjectedReliefLiesItsDepthBelowTheGeometry)
{
    // A slab under the picture whose top rises by slope per mm of X from Z 5 at X 0.
    struct Case {
        const char* name;
        double slope;
    };
    for (const Case& c : {Case{"level", 0.0}, Case{"sloped", 0.25}}) {
        SCOPED_TRACE(c.name);
        ReliefProject fixture(false);
        std::vector<Facet> slab = boxFacets(Box3D::fromValues(-4, -4, -10, 12, 8, 5));
        auto topAt = [&](double x) { return 5.0 + c.slope * x; };
        for (Facet& f : slab) {
            for (Point3D* p : {&f.vertex0, &f.vertex1, &f.vertex2})
                if (p->z == 5.0)
                    p->z = topAt(p->x);
            f = Facet::fromVertices(f.vertex0, f.vertex1, f.vertex2);
        }
        DoubleArray2D geometry;
        ASSERT_NO_FATAL_FAILURE(fixture.projectOnto(slab, ParallelX, kWhiteDepth, geometry));
        const BitmapSettings& settings = fixture.part->bitmapSettings();
        const BitmapOperation& op = *fixture.op;
        const OperationZGrid& grid = *op.operationZGrid();

        const GridFrame& f = op.calculationState().frame;
        const double margin = 2.0 * f.dX;
        int black = 0, white = 0, off = 0;
        for (int i = 0; i < grid.getNumRows(); ++i)
            for (int j = 0; j < grid.getNumColumns(); ++j) {
                const double x = i * f.dX - f.originX, y = j * f.dY - f.originY;
                if (x < -4 + margin || x > 12 - margin || y < -4 + margin || y > 8 - margin)
                    continue;
                // A cell takes the highest point of the slab's top over it.
                ASSERT_NEAR(geometry.get(i, j), topAt(x + f.dX / 2), 1e-5) << i << "," << j;
                const std::optional<double> z = fixture.reliefAt(x, y, margin);
                if (z) {
                    const double depth = *z - settings.blockTopZ();
                    ASSERT_NEAR(grid.get(i, j), geometry.get(i, j) + depth, 1e-9) << i << "," << j;
                    ++(depth == 0.0 ? black : white);
                } else if (y > kSizeY + margin || x > kSizeX + margin) {
                    ASSERT_EQ(grid.get(i, j), geometry.get(i, j)) << i << "," << j;
                    ++off;
                }
            }
        EXPECT_GT(black, 50);
        EXPECT_GT(white, 50);
        EXPECT_GT(off, 50);
    }
}

// The geometry under a projected relief changes (here it is scaled): the relief's grid is
// filled again; a relief hanging below the block top keeps its grid.
TEST(BitmapReliefGrid, GeometryChangeRefillsOnlyAProjectedRelief)
{
    for (const bool projected : {true, false}) {
        SCOPED_TRACE(projected ? "projected" : "below the block top");
        ReliefProject fixture(false);
        DoubleArray2D geometry;
        ASSERT_NO_FATAL_FAILURE(
            fixture.projectOnto(boxFacets(Box3D::fromValues(-4, -4, -10, 12, 8, 5)), ParallelX, kWhiteDepth, geometry));
        if (!projected) {
            fixture.part->bitmapSettings().setProjectOnGeometry(false);
            FakeProgress progress;
            ASSERT_EQ(fixture.op->calculate(&progress, true), 0);
        }
        ASSERT_TRUE(fixture.op->isZGridCalculated());
        fixture.part->geometrySettings().setScale(1.0, 1.0, 0.5);
        EXPECT_EQ(fixture.op->isZGridCalculated(), !projected);
    }
}

TEST(BitmapReliefGrid, ProjectedReliefSinksIntoRoundAndRotaryGeometry)
{
    // Round rows under the circular strategy over a slab, and the angle steps of a rotary part
    // round a bar on the axis: every cell over the picture lies the pixel's depth below the
    // geometry's own height, never below the floor; elsewhere the geometry stays.
    struct Case {
        const char* name;
        bool rotary;
        double whiteDepth;
    };
    const Case cases[] = {
        {"round", false, kWhiteDepth},
        {"round, deeper than the floor", false, -40.0},
        {"rotary", true, kWhiteDepth},
        {"rotary, deeper than the floor", true, -40.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReliefProject fixture(c.rotary);
        const Box3D solid =
            c.rotary ? Box3D::fromValues(-4, -8, -8, 12, 8, 8) : Box3D::fromValues(-4, -4, -10, 12, 8, 5);
        DoubleArray2D geometry;
        ASSERT_NO_FATAL_FAILURE(
            fixture.projectOnto(boxFacets(solid), c.rotary ? ParallelX : CircularOutsideIn, c.whiteDepth, geometry));
        const BitmapSettings& settings = fixture.part->bitmapSettings();
        BitmapOperation& op = *fixture.op;
        const OperationZGrid& grid = *op.operationZGrid();

        const GridFrame& f = op.calculationState().frame;
        const double floor = op.calculationState().lowestMachiningZ;
        const double radius = settings.blockTopZ();
        const double margin = 2.0 * std::max(f.dX, c.rotary ? op.rotaryCellWidth() : f.dY);
        int ring0 = 0, unused = 0;
        op.getGridCentreIndex(ring0, unused);
        // Where grid cell (i, j) lies on the picture's plane: round rows by ring and angle, a
        // rotary part's columns unrolled round the block's top.
        auto at = [&](int i, int j) {
            if (!c.rotary)
                return op.twister().cellPosition(i - ring0, j, 0.0, 0.0);
            const double angle = std::fmod(f.minA + j * f.angleStep + 1e-9, 360.0);
            return Point2D(i * f.dX - f.originX, angle * std::numbers::pi / 180.0 * radius);
        };
        const int firstRow = c.rotary ? 0 : ring0, lastRow = grid.getNumRows() - 1 - (c.rotary ? 0 : ring0);
        int black = 0, white = 0, floored = 0, off = 0;
        for (int j = 0; j < grid.getNumColumns(); ++j)
            for (int i = firstRow; i <= lastRow; ++i) {
                const Point2D p = at(i, j);
                if (p.x < solid.minX + margin || p.x > solid.maxX - margin
                    || (!c.rotary && (p.y < solid.minY + margin || p.y > solid.maxY - margin)))
                    continue;
                const std::optional<double> z = fixture.reliefAt(p.x, p.y, margin);
                if (z) {
                    const double depth = (*z - radius) / kWhiteDepth * c.whiteDepth;
                    const double expected = std::max(geometry.get(i, j) + depth, floor);
                    ASSERT_NEAR(grid.get(i, j), expected, 1e-9) << i << "," << j << " at " << p.x << "," << p.y;
                    ++(depth == 0.0 ? black : white);
                    floored += expected == floor ? 1 : 0;
                } else if (p.x > kSizeX + margin || p.y > kSizeY + margin) {
                    ASSERT_EQ(grid.get(i, j), geometry.get(i, j)) << i << "," << j;
                    ++off;
                }
            }
        EXPECT_GT(black, 20);
        EXPECT_GT(white, 20);
        EXPECT_GT(off, 20);
        if (c.whiteDepth < -20.0) {
            EXPECT_EQ(floored, white);
        }
    }
}

TEST(BitmapReliefGrid, TheCutterRestsOnEveryPixelItsFootprintReaches)
{
    // The 7 x 5 picture, 2 mm pixels: white, a black 3 x 3 block (pixels 1-3 both ways) and a
    // single black pixel (5, 2); black 0 and white 2 below it. Every pixel is a flat square:
    // over each node whose cutter lies wholly on the picture, the tip rests on the highest of
    // the squares its footprint reaches (a flat end anywhere on its disc, a ball where its
    // sphere meets the square nearest its axis), computed here pixel by pixel. A square the
    // cutter reaches into by less than a thousandth of a mm does not count.
    const test::ScopedModelShell factory([](OperationBase& operation) {
        auto root = std::make_unique<TipRecorder>();
        root->setOperation(&operation, operation.part());
        return root;
    });
    constexpr double kPixel = 2.0;
    constexpr int kWidth = 7, kHeight = 5;
    auto black = [](int px, int py) { return (px >= 1 && px <= 3 && py >= 1 && py <= 3) || (px == 5 && py == 2); };
    // grids of the pixel's size, finer, and with nodes that line up with no pixel edge
    struct Grid {
        double step;
        double panX, panY;
    };
    for (const bool ball : {false, true})
        for (const Grid& g : {Grid{kPixel, 0, 0}, Grid{0.25, 0, 0}, Grid{0.7, 0, 0}, Grid{0.7, 0.37, 1.21}}) {
            const double step = g.step;
            SCOPED_TRACE(testing::Message() << (ball ? "ball" : "flat end") << ", grid " << step << ", panned "
                                            << g.panX << " " << g.panY);
            BitmapProject fixture("edges_7x5.png");
            BitmapSettings& settings = fixture.part->bitmapSettings();
            settings.setSizeMethod(BitmapSettings::SizeCustom);
            settings.setSizeCustom(kWidth * kPixel, kHeight * kPixel, false);
            settings.setPanning(g.panX, g.panY);
            settings.setZDepths(kWhiteDepth, 0.0);
            fixture.part->updateBoundings(true);
            Cutter* cutter = ball ? fixture.drivers.ball : fixture.drivers.flat;
            BitmapOperation& op = *fixture.part->addBitmapOperation(cutter);
            op.setStrategy(ParallelX);
            op.setToolpathStepsizeDistance(step, step);
            FakeProgress progress;
            ASSERT_EQ(op.calculate(&progress, false), 0);
            const DoubleArray2D& tips = static_cast<const TipRecorder*>(op.toolpathRoot())->tips;
            const GridFrame& f = op.calculationState().frame;
            const double radius = cutter->getFluteRadius();
            const double top = settings.blockTopZ();
            int checked = 0, low = 0;
            double deepest = 0.0;
            std::string first;
            for (int i = 0; i < tips.getNumRows(); ++i)
                for (int j = 0; j < tips.getNumColumns(); ++j) {
                    const double u = i * f.dX - f.originX - settings.panningX();
                    const double v = j * f.dY - f.originY - settings.panningY();
                    if (u < radius || u > kWidth * kPixel - radius || v < radius || v > kHeight * kPixel - radius)
                        continue;
                    double model = -DBL_MAX;
                    for (int px = 0; px < kWidth; ++px)
                        for (int py = 0; py < kHeight; ++py) {
                            const double dx = std::max({px * kPixel - u, 0.0, u - (px + 1) * kPixel});
                            const double dy = std::max({py * kPixel - v, 0.0, v - (py + 1) * kPixel});
                            const double d = std::hypot(dx, dy);
                            // a rim that only touches a square's edge rests beside it
                            if (d > radius - 1e-3)
                                continue;
                            const double rise = ball ? radius - std::sqrt(radius * radius - d * d) : 0.0;
                            model = std::max(model, (black(px, py) ? top : top + kWhiteDepth) - rise);
                        }
                    ++checked;
                    if (tips.get(i, j) >= model - 1e-6)
                        continue;
                    deepest = std::max(deepest, model - tips.get(i, j));
                    if (low++ < 3)
                        first += "node at " + std::to_string(u) + ", " + std::to_string(v) + ": "
                                 + std::to_string(tips.get(i, j)) + " under " + std::to_string(model) + "\n";
                }
            EXPECT_GT(checked, 0);
            EXPECT_EQ(low, 0) << "of " << checked << " nodes; deepest " << deepest << " mm\n" << first;
        }
}

} // namespace
} // namespace kelvora::test
