// The intermediate grid's skip masks reach the strategies through an operation's calculation:
// a hemisphere alone on a larger block leaves cells at the ambient level all round it, and a
// freeform area with its borders leaves the cells outside. The strategies cut over no skipped
// cell, still machine every cell over the model, and stay above the exact drop-cutter.

#include "mesh_fixture.h"
#include "operation_fixture.h"
#include "toolpath_checks.h"

#include "toolpath/strategies/grid3d/type_base_square_grid.h"
#include "toolpath/strategies/grid3d/type_crosswise.h"
#include "toolpath/strategies/grid3d/type_parallel.h"

#include "model/part/material_block.h"
#include "model/calc/operation_calc_state.h"
#include "model/operation/operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace kelvora::toolpath {
namespace {

constexpr double kCentre = 15.0; // the hemisphere's centre in X and Y
constexpr double kSkipShapeRadius = 10.0;
constexpr double kSkipToolRadius = 3.0;

const char* const kMethods[] = {"No skipping", "Hor. skipping", "Hor. + Ver. skipping", "Total skipping"};

// The hemisphere of the mesh fixture without its plate: no model beyond its rim.
std::vector<Facet> hemisphereAlone()
{
    std::vector<Facet> m = test::MeshFixture::hemisphereFacets();
    m.erase(m.begin(), m.begin() + 2);
    return m;
}

struct Segment {
    double x0, y0, x1, y1;
};

// The cutting moves as XY segments from the movement before each.
std::vector<Segment> cuttingSegments(const Operation& op)
{
    std::vector<Segment> out;
    const auto& moves = op.toolpathRoot()->movements().movements();
    for (std::size_t i = 1; i < moves.size(); ++i) {
        const auto& b = moves[i];
        if (b.isRapid() || b.isNonCutting())
            continue;
        const auto& a = moves[i - 1];
        out.push_back({a.x(), a.y(), b.x(), b.y()});
    }
    return out;
}

double distanceTo(const Segment& s, double x, double y)
{
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0.0 ? std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(s.x0 + t * dx - x, s.y0 + t * dy - y);
}

// The segments bucketed by 1 mm cells of the block, for the nearest cut to a point.
class SegmentIndex {
public:
    explicit SegmentIndex(std::vector<Segment> segments, double reach = 0.5)
        : m_segments(std::move(segments)), m_reach(reach)
    {
        m_buckets.resize(kCells * kCells);
        for (int k = 0; k < int(m_segments.size()); ++k) {
            const Segment& s = m_segments[std::size_t(k)];
            for (int i = cell(std::min(s.x0, s.x1) - m_reach); i <= cell(std::max(s.x0, s.x1) + m_reach); ++i)
                for (int j = cell(std::min(s.y0, s.y1) - m_reach); j <= cell(std::max(s.y0, s.y1) + m_reach); ++j)
                    m_buckets[std::size_t(i * kCells + j)].push_back(k);
        }
    }
    // The distance to the nearest segment, or the reach when none lies nearer.
    double nearest(double x, double y) const
    {
        double d = m_reach;
        for (int k : m_buckets[std::size_t(cell(x) * kCells + cell(y))])
            d = std::min(d, distanceTo(m_segments[std::size_t(k)], x, y));
        return d;
    }

private:
    static constexpr int kCells = 34; // 1 mm cells from -2 mm
    static int cell(double v) { return std::clamp(int(std::floor(v + 2.0)), 0, kCells - 1); }

    std::vector<Segment> m_segments;
    double m_reach;
    std::vector<std::vector<int>> m_buckets;
};

// Points every 0.1 mm along the segments, end points included.
void forEachSample(const std::vector<Segment>& segments, const std::function<void(double, double)>& at)
{
    for (const Segment& s : segments) {
        const int n = std::max(1, int(std::ceil(std::hypot(s.x1 - s.x0, s.y1 - s.y0) / 0.1)));
        for (int k = 0; k <= n; ++k)
            at(s.x0 + (s.x1 - s.x0) * k / n, s.y0 + (s.y1 - s.y0) * k / n);
    }
}

// The square strategy's grid inputs: the area grid's spacing and origin and its skip masks.
const GridStrategyInputs* squareInputs(const Operation& op)
{
    if (const auto* s = dynamic_cast<const TypeBaseSquareGrid*>(op.toolpathRoot()))
        return s->inputs();
    if (const auto* c = dynamic_cast<const TypeCrosswise*>(op.toolpathRoot()))
        return c->firstPass()->inputs();
    return nullptr;
}

// Whether the node nearest to (x, y) is skipped in mask.
bool skippedNear(const GridStrategyInputs& in, const BitBooleanArray2D& mask, double x, double y)
{
    const int a = int(std::lround((x - in.pipeline.areaOrigin.x) / in.grid.gridDistanceX));
    const int b = int(std::lround((y - in.pipeline.areaOrigin.y) / in.grid.gridDistanceY));
    return a >= 0 && b >= 0 && a < mask.getNumRows() && b < mask.getNumColumns() && mask.get(a, b);
}

// Whether every corner of the grid cell under (x, y) is skipped in mask.
bool skippedCell(const GridStrategyInputs& in, const BitBooleanArray2D& mask, double x, double y)
{
    const double u = (x - in.pipeline.areaOrigin.x) / in.grid.gridDistanceX;
    const double v = (y - in.pipeline.areaOrigin.y) / in.grid.gridDistanceY;
    const int a0 = int(std::floor(u + 1e-9)), b0 = int(std::floor(v + 1e-9));
    for (int a = a0; a <= a0 + 1; ++a)
        for (int b = b0; b <= b0 + 1; ++b) {
            const bool onLine = (a != a0 && u - a0 < 1e-9) || (b != b0 && v - b0 < 1e-9);
            if (onLine)
                continue;
            if (a < 0 || b < 0 || a >= mask.getNumRows() || b >= mask.getNumColumns() || !mask.get(a, b))
                return false;
        }
    return true;
}

int countSet(const BitBooleanArray2D* mask)
{
    int n = 0;
    for (int r = 0; mask && r < mask->getNumRows(); ++r)
        for (int c = 0; c < mask->getNumColumns(); ++c)
            n += mask->get(r, c) ? 1 : 0;
    return n;
}

class OperationSkipTest : public ::testing::Test {
protected:
    OperationSkipTest() { test::installStrategies(); }
    ~OperationSkipTest() override { test::removeStrategies(); }

    // The hemisphere alone on a 30 x 30 x 10 block, the area the block.
    static void onTheBlock(test::MeshOperation& run)
    {
        MaterialBlock block = run.part->materialBlock();
        block.setCustom(true, Box3D::fromValues(0, 0, 0, 30, 30, 10), 0.0, 0.0);
        run.part->setMaterialBlock(block, false);
        run.part->updateBoundings(false);
        run.op->resetAreaToBlock();
    }

    const test::MeshFixture& oracle(const test::MeshOperation& run)
    {
        if (!m_oracle)
            m_oracle = std::make_unique<test::MeshFixture>(run.placedMesh(), 30.0, 30.0, 10.0);
        return *m_oracle;
    }

    void expectAboveTheExactDropCutter(const test::MeshOperation& run)
    {
        const test::GougeReport r = oracle(run).checkGouges(run.op->toolpathRoot()->movements());
        EXPECT_GT(r.cuttingMoves, 10);
        EXPECT_LE(r.deepest, kGougeTol) << "at " << r.deepestX << " " << r.deepestY << " " << r.deepestZ << " ends "
                                        << r.worstAtEnds << " between " << r.worstAlongMoves << " links "
                                        << r.worstLinks;
    }

private:
    std::unique_ptr<test::MeshFixture> m_oracle;
};

struct SkipStrategyCase {
    const char* name;
    StrategyType strategy;
    int direction;
    bool onNodes; // cuts run from node to node of the square grid
    double parallelAngle = 0.0;
};

const SkipStrategyCase kSkipStrategies[] = {
    {"parallel X", ParallelX, 0, true},
    {"parallel Y", ParallelY, 2, true},
    {"block", BlockOutsideIn, 0, true},
    {"circular", CircularOutsideIn, 0, false},
    {"radial", RadialCounterClockwise, 0, false},
    // the turned grid's nodes outside the area joined in
    {"parallel X at 30 degrees", ParallelX, 0, false, 30.0},
};

// Every skip-ambient method on every strategy: the ambient cells far from the dome are skipped
// by every method but the first, no cut runs over a skipped node, every cut over the dome that
// the unskipped run makes is made again, and nothing dips below the exact drop-cutter.
TEST_F(OperationSkipTest, SkipAmbientMethodsLeaveTheAmbientCellsAndMachineTheModel)
{
    for (const SkipStrategyCase& s : kSkipStrategies) {
        std::vector<Segment> unskipped;
        int unskippedMaskCells = 0;
        for (int method = 0; method < 4; ++method) {
            SCOPED_TRACE(std::string(s.name) + ", " + kMethods[method]);
            test::MeshOperation run(hemisphereAlone(), s.strategy, s.direction, s.parallelAngle);
            ASSERT_NE(run.op, nullptr);
            onTheBlock(run);
            ASSERT_EQ(run.op->isParallelAngleUsed(), s.parallelAngle != 0.0);
            run.op->setSkipAmbientMethod(method);
            ASSERT_EQ(run.op->skipAmbientMethod(), method);
            test::FakeProgress progress;
            ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
            const std::vector<Segment> cuts = cuttingSegments(*run.op);
            ASSERT_FALSE(cuts.empty());

            // Cuts far out in the corners, where the tool meets nothing but the ambient level.
            int farCuts = 0;
            forEachSample(cuts, [&](double x, double y) {
                farCuts += std::hypot(x - kCentre, y - kCentre) > kSkipShapeRadius + kSkipToolRadius + 1.5 ? 1 : 0;
            });
            if (method == 0)
                EXPECT_GT(farCuts, 0);
            else
                EXPECT_EQ(farCuts, 0);

            if (s.onNodes) {
                const GridStrategyInputs* in = squareInputs(*run.op);
                ASSERT_NE(in, nullptr);
                const BitBooleanArray2D* mask = in->options.skipMasks[0];
                if (method == 0) {
                    unskippedMaskCells = countSet(mask);
                } else {
                    ASSERT_NE(mask, nullptr);
                    EXPECT_GT(countSet(mask), unskippedMaskCells);
                    int overSkipped = 0;
                    forEachSample(cuts, [&](double x, double y) { overSkipped += skippedNear(*in, *mask, x, y); });
                    EXPECT_EQ(overSkipped, 0);
                }
            }

            // Nothing over the dome is lost: the unskipped run's cuts there are cut again.
            if (method == 0) {
                unskipped = cuts;
            } else {
                int lost = 0;
                double worst = 0.0;
                const SegmentIndex index(cuts);
                forEachSample(unskipped, [&](double x, double y) {
                    if (std::hypot(x - kCentre, y - kCentre) > kSkipShapeRadius - 0.5)
                        return;
                    const double nearest = index.nearest(x, y);
                    if (nearest > 0.05) {
                        ++lost;
                        worst = std::max(worst, nearest);
                    }
                });
                EXPECT_EQ(lost, 0) << "farthest " << worst << " mm from a cut";
            }
            expectAboveTheExactDropCutter(run);
        }
    }
}

// A diamond round the dome as a freeform area, grown, kept or shrunk by its borders: the cuts
// stay inside the area as its border moves it, every point well inside has a cut within half
// the toolpath distance, no cut runs over a skipped node, and the dome is not cut into.
TEST_F(OperationSkipTest, FreeformAreaAndItsBordersBoundTheCuts)
{
    // |x - 15| + |y - 15| <= 11; signed distance outside it
    constexpr double kHalfDiagonal = 11.0;
    auto outside = [](double x, double y) {
        return (std::fabs(x - kCentre) + std::fabs(y - kCentre) - kHalfDiagonal) / std::numbers::sqrt2;
    };
    Polyline diamond;
    for (const auto& [x, y] : {std::pair{15.0, 4.0}, {26.0, 15.0}, {15.0, 26.0}, {4.0, 15.0}})
        diamond.addPoint(x, y, 0.0);
    diamond.setClosed(true);

    const SkipStrategyCase strategies[] = {
        {"parallel X", ParallelX, 0, true},
        {"parallel Y", ParallelY, 2, true},
        {"block", BlockOutsideIn, 0, true},
        // the offsets run on the region's outline, between its nodes
        {"offset", OffsetOutsideIn, 2, false},
        // the polar cells test their own positions against the area, not only its box
        {"circular", CircularOutsideIn, 0, false},
        {"radial", RadialCounterClockwise, 0, false},
    };
    for (const SkipStrategyCase& s : strategies) {
        // the polar borders are left to their own tests
        const bool round = s.strategy == CircularOutsideIn || s.strategy == RadialCounterClockwise;
        for (const double border : round ? std::vector<double>{0.0} : std::vector<double>{0.0, 2.0, -2.0}) {
            SCOPED_TRACE(testing::Message() << s.name << ", border " << border);
            test::MeshOperation run(test::MeshFixture::hemisphereFacets(), s.strategy, s.direction);
            ASSERT_NE(run.op, nullptr);
            OperationArea area = run.op->area();
            ASSERT_TRUE(area.addPolygon(diamond, true));
            area.setMethod(OperationArea::Freeform, nullptr);
            run.op->setArea(area);
            ASSERT_TRUE(run.op->area().isFreeform());
            run.op->setBorders(3, border, border, border, border);
            test::FakeProgress progress;
            ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
            const std::vector<Segment> cuts = cuttingSegments(*run.op);
            ASSERT_FALSE(cuts.empty());

            // The freeform pass clears the cells round a point inside, the border kernel rounds
            // to whole cells and a line's last node lies up to a cell further: three cells of
            // slack, well below the 2 mm the border moves the edge.
            const double slack = 0.75;
            double farthest = -1e300;
            forEachSample(cuts, [&](double x, double y) { farthest = std::max(farthest, outside(x, y)); });
            EXPECT_LE(farthest, border + slack);

            if (!run.op->isRoundStrategy()) {
                const GridStrategyInputs* in = squareInputs(*run.op);
                ASSERT_NE(in, nullptr);
                const BitBooleanArray2D* mask = in->options.skipMasks[0];
                ASSERT_NE(mask, nullptr);
                int overSkipped = 0;
                forEachSample(cuts, [&](double x, double y) {
                    overSkipped += s.onNodes ? skippedNear(*in, *mask, x, y) : skippedCell(*in, *mask, x, y);
                });
                EXPECT_EQ(overSkipped, 0);
            }

            // Points a little inside the moved edge, within the area box, are machined: a cut
            // passes within the toolpath distance's half, widened where rings and offsets round
            // the dome run a little further apart.
            // Rings and rays stop at their last cell inside the area, whose cells lengthen away
            // from the centre.
            const double kCovered = round ? 1.0 : 0.75;
            Box3D box;
            run.op->getAreaBox(box);
            const SegmentIndex index(cuts, 1.0);
            int lost = 0;
            for (double x = box.minX + 0.5; x <= box.maxX - 0.5; x += 0.2)
                for (double y = box.minY + 0.5; y <= box.maxY - 0.5; y += 0.2)
                    lost += outside(x, y) <= border - 1.0 && index.nearest(x, y) > kCovered ? 1 : 0;
            EXPECT_EQ(lost, 0);
            expectAboveTheExactDropCutter(run);
        }
    }
}

// A freeform area of two squares apart: every line of the pattern crosses both, but the layer
// machines one square whole before it moves to the other, so the cuts change square once.
TEST_F(OperationSkipTest, FreeformAreaMachinesItsIslandsOneAfterTheOther)
{
    // x in [4, 12] and [18, 26], y in [6, 24]: 6 mm of the block lie between the two.
    constexpr double kGapMinX = 12.0, kGapMaxX = 18.0;
    auto square = [](double x0, double x1) {
        Polyline p;
        for (const auto& [x, y] : {std::pair{x0, 6.0}, {x1, 6.0}, {x1, 24.0}, {x0, 24.0}})
            p.addPoint(x, y, 0.0);
        p.setClosed(true);
        return p;
    };
    const SkipStrategyCase strategies[] = {
        {"parallel X meander", ParallelX, 0, true},
        {"parallel X climb", ParallelX, 2, true},
        {"block", BlockOutsideIn, 0, true},
        {"offset", OffsetOutsideIn, 2, false},
    };
    for (const SkipStrategyCase& s : strategies) {
        SCOPED_TRACE(s.name);
        test::MeshOperation run(test::MeshFixture::hemisphereFacets(), s.strategy, s.direction);
        ASSERT_NE(run.op, nullptr);
        OperationArea area = run.op->area();
        ASSERT_TRUE(area.addPolygon(square(4.0, kGapMinX), true));
        ASSERT_TRUE(area.addPolygon(square(kGapMaxX, 26.0), true));
        area.setMethod(OperationArea::Freeform, nullptr);
        run.op->setArea(area);
        ASSERT_TRUE(run.op->area().isFreeform());
        // the squares as drawn: borders would close the gap
        run.op->setBorders(3, 0.0, 0.0, 0.0, 0.0);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);

        // The square of each cut's end, from the polygons alone; a cut ending between them is
        // a link and names neither.
        int changes = 0, current = -1;
        bool both[2] = {false, false};
        for (const Segment& c : cuttingSegments(*run.op)) {
            const int side = c.x1 < kGapMinX ? 0 : c.x1 > kGapMaxX ? 1 : -1;
            if (side < 0)
                continue;
            both[side] = true;
            if (current >= 0 && side != current)
                ++changes;
            current = side;
        }
        EXPECT_TRUE(both[0] && both[1]);
        EXPECT_EQ(changes, 1);
        expectAboveTheExactDropCutter(run);
    }
}

// A freeform area of many points gets its share of the progress: the freeform pass reports
// rising percentages inside it, and a stop there ends the calculation with nothing half made.
TEST_F(OperationSkipTest, FreeformPassReportsInItsShareAndStopsCleanly)
{
    Polyline circle;
    for (int k = 0; k < 200; ++k) {
        const double a = 2.0 * std::numbers::pi * k / 200;
        circle.addPoint(kCentre + 12.0 * std::cos(a), kCentre + 12.0 * std::sin(a), 0.0);
    }
    circle.setClosed(true);
    auto makeRun = [&] {
        auto run = std::make_unique<test::MeshOperation>(test::MeshFixture::hemisphereFacets(), ParallelX, 0);
        OperationArea area = run->op->area();
        EXPECT_TRUE(area.addPolygon(circle, true));
        area.setMethod(OperationArea::Freeform, nullptr);
        run->op->setArea(area);
        return run;
    };

    auto run = makeRun();
    ASSERT_NE(run->op, nullptr);
    test::FakeProgress progress;
    ASSERT_EQ(run->op->calculate(&progress, false), TypeRoot::kDone);
    const ProgressShares& shares = run->op->calculationState().shares;
    ASSERT_GT(shares.freeform, 0);
    const int from = shares.grid + shares.inter, to = from + shares.freeform;
    EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
    std::size_t firstInside = progress.percents.size();
    int inside = 0;
    for (std::size_t i = 0; i < progress.percents.size(); ++i)
        if (progress.percents[i] > from && progress.percents[i] < to) {
            firstInside = std::min(firstInside, i);
            ++inside;
        }
    EXPECT_GT(inside, 1);
    EXPECT_NE(std::find(progress.percents.begin(), progress.percents.end(), to), progress.percents.end());
    ASSERT_LT(firstInside, progress.percents.size());

    auto stopped = makeRun();
    test::FakeProgress stop;
    stop.acceptedReports = int(firstInside); // that report is refused
    EXPECT_EQ(stopped->op->calculate(&stop, false), 1);
    EXPECT_TRUE(stopped->op->toolpathRoot()->movements().movements().empty());
    EXPECT_FALSE(stopped->op->isToolpathCalculated());
}

// Crosswise: each pass reads its own mask, built for lines along its own axis, and the passes
// cut over no node their mask skips.
TEST_F(OperationSkipTest, CrosswisePassesEachReadTheirOwnMask)
{
    for (const bool xFirst : {true, false}) {
        SCOPED_TRACE(xFirst ? "X first" : "Y first");
        test::MeshOperation run(hemisphereAlone(), CrosswiseXY, 0);
        ASSERT_NE(run.op, nullptr);
        onTheBlock(run);
        run.op->setSkipAmbientMethod(1);
        run.op->setCrosswiseFirstXThenY(xFirst);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        const GridStrategyInputs* in = squareInputs(*run.op);
        ASSERT_NE(in, nullptr);
        const BitBooleanArray2D* first = in->options.skipMasks[0];
        const BitBooleanArray2D* second = in->options.skipMasks[1];
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Horizontal skipping looks a line step across its lines and a sample step along them.
        int differ = 0;
        for (int r = 0; r < first->getNumRows(); ++r)
            for (int c = 0; c < first->getNumColumns(); ++c)
                differ += first->get(r, c) != second->get(r, c) ? 1 : 0;
        EXPECT_GT(differ, 0);
        const BitBooleanArray2D& alongX = xFirst ? *first : *second;
        const BitBooleanArray2D& alongY = xFirst ? *second : *first;
        int overSkipped = 0, cutsX = 0, cutsY = 0;
        for (const Segment& c : cuttingSegments(*run.op)) {
            const bool x = std::fabs(c.y1 - c.y0) < 1e-9 && std::fabs(c.x1 - c.x0) > 1e-9;
            const bool y = std::fabs(c.x1 - c.x0) < 1e-9 && std::fabs(c.y1 - c.y0) > 1e-9;
            if (!x && !y)
                continue;
            (x ? cutsX : cutsY) += 1;
            forEachSample({c},
                          [&](double px, double py) { overSkipped += skippedNear(*in, x ? alongX : alongY, px, py); });
        }
        EXPECT_GT(cutsX, 10);
        EXPECT_GT(cutsY, 10);
        EXPECT_EQ(overSkipped, 0);
        expectAboveTheExactDropCutter(run);
    }
}

} // namespace
} // namespace kelvora::toolpath
