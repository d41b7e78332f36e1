#include "model/operation/operation.h"

#include "drivers/cutter.h"
#include "grid/operation_zgrid.h"
#include "model/project/kv_project.h"
#include "model/calc/operation_calc_state.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/fake_model_shell.h"
#include "foundation/platform/memory_info.h"
#include "toolpath/core/calculation_pool.h"
#include "model/placement_fixture.h"
#include "toolpath/core/type_root.h"

#include "support/drop_cutter_oracle.h"
#include "support/hemisphere_on_floor.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace kelvora {
namespace {

// A strategy that reads the inter grid the pipeline filled and answers one movement, or what
// the test asks for.
class StubRoot final : public toolpath::TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress* progress) override
    {
        ++calls;
        if (const InterZGrid* inter = operation() ? operation()->interZGrid() : nullptr) {
            tipHeights.resizeAndFill(inter->getNumRows(), inter->getNumColumns(), NO_VALUE);
            for (int i = 0; i < inter->getNumRows(); ++i)
                for (int j = 0; j < inter->getNumColumns(); ++j)
                    tipHeights.set(i, j, inter->get(i, j));
        }
        movements().movements().push_back(toolpath::TCMovementBaseData{});
        if (answer)
            return answer(progress);
        setCalculated();
        return kDone;
    }
    void clear() override {}

    int calls = 0;
    DoubleArray2D tipHeights;
    std::function<int(IProgress*)> answer;
};

// A progress sink that throws at its nth report, as a failing step deep in a fill would.
class ThrowingProgress final : public test::FakeProgress {
public:
    bool setPercentage(int percent) override
    {
        if (++reports == throwAt)
            throw std::runtime_error("failure inside the fill");
        return FakeProgress::setPercentage(percent);
    }
    int throwAt = 1;
    int reports = 0;
};

class OperationCalculationTest : public test::PlacementTest {
protected:
    test::ScopedModelShell strategies;

    OperationCalculationTest()
    {
        strategies.create = [this](OperationBase& operation) {
            auto root = std::make_unique<StubRoot>();
            root->setOperation(&operation, operation.part());
            roots.push_back(root.get());
            return root;
        };
    }

    Operation& hemisphereOperation()
    {
        project->addGeometry(test::loadStlGeometry(test::hemisphereOnFloor(60, 20, 12, 32), "hemisphere"));
        part->updateBoundings(true);
        Operation* op = part->addGeometryOperation(drivers.ball);
        op->setToolpathStepsizeDistance(0.5, 0.5, 1);
        return *op;
    }
    StubRoot& rootOf(const Operation& op) { return *static_cast<StubRoot*>(op.toolpathRoot()); }

    std::vector<StubRoot*> roots;
};

// The grid runs along X, or along the parallel angle: node (i, j) then lies at the turned
// position (u, v) = (i dX, j dY) - origin, which the angle turns back into the machine frame.
TEST_F(OperationCalculationTest, HemisphereGridMatchesTheExactDropCutter)
{
    Operation& op = hemisphereOperation();
    std::vector<Facet> mesh(part->geometrySettings().facetCount());
    for (std::size_t k = 0; k < mesh.size(); ++k)
        part->geometrySettings().facet(k, mesh[k], true);
    const test::OracleCutter cutter = test::OracleCutter::fromCutter(*drivers.ball);
    auto exactAt = [&](double x, double y) { return test::dropCutter(cutter, x, y, mesh); };
    Box3D area;
    op.getAreaBox(area);

    for (double angle : {0.0, 30.0}) {
        SCOPED_TRACE(angle);
        op.setSquareStrategyParallelAngle(angle);
        ASSERT_EQ(op.isParallelAngleUsed(), angle != 0.0);
        test::FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), 0);
        EXPECT_EQ(op.lastCalculationResult(), 0);
        EXPECT_TRUE(op.isZGridCalculated());
        EXPECT_TRUE(op.isToolpathCalculated(true));
        // Progress only rises, and the grid phases end where the toolpath's share begins.
        EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
        const ProgressShares& shares = op.calculationState().shares;
        EXPECT_EQ(progress.lastPercent(), shares.grid + shares.inter + shares.freeform);

        const GridFrame& f = op.calculationState().frame;
        const DoubleArray2D& tips = rootOf(op).tipHeights;
        ASSERT_EQ(tips.getNumRows(), f.gridNx);
        ASSERT_EQ(tips.getNumColumns(), f.gridNy);
        const double c = std::cos(angle * std::numbers::pi / 180), s = std::sin(angle * std::numbers::pi / 180);
        int compared = 0;
        double worstDip = 0.0, worstExcess = 0.0;
        for (int i = 0; i < f.gridNx; i += 3)
            for (int j = 0; j < f.gridNy; j += 3) {
                const double u = i * f.dX - f.originX, v = j * f.dY - f.originY;
                const double x = u * c - v * s, y = u * s + v * c;
                // Nodes whose cutter stays on the plate; beyond it the grid holds the floor level.
                if (x < area.minX + 3 || x > area.maxX - 3 || y < area.minY + 3 || y > area.maxY - 3)
                    continue;
                const double exact = exactAt(x, y);
                const double grid = tips.get(i, j);
                worstDip = std::max(worstDip, exact - grid);
                // Each CAD cell keeps the highest point over it and each cutter cell the lowest
                // point of the profile over it, so the grid may stand above the exact height by
                // what the surface rises within two cells (a vertical wall included).
                double rise = 0.0;
                for (int di = -2; di <= 2; di += 2)
                    for (int dj = -2; dj <= 2; dj += 2)
                        rise = std::max(rise, std::fabs(exactAt(x + di * f.dX, y + dj * f.dY) - exact));
                worstExcess = std::max(worstExcess, grid - exact - rise);
                ++compared;
            }
        EXPECT_GT(compared, 500);
        // The drop-cutter settled its nodes on the quarter cells of the operation's grid.
        const OperationZGrid* grid = op.operationZGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_NE(grid->quarterCells(f.gridNx / 2, f.gridNy / 2), nullptr);
        EXPECT_LE(worstDip, 0.005) << "the grid cuts into the part";
        EXPECT_LE(worstExcess, 0.05);
    }
}

TEST_F(OperationCalculationTest, SecondCalculateIsANoOpUntilSomethingChanges)
{
    Operation& op = hemisphereOperation();
    ASSERT_EQ(op.calculate(nullptr, false), 0);
    ASSERT_EQ(rootOf(op).calls, 1);

    test::FakeProgress progress;
    EXPECT_EQ(op.calculate(&progress, false), 0);
    EXPECT_EQ(op.calculate(&progress, true), 0);
    EXPECT_EQ(rootOf(op).calls, 1);
    EXPECT_TRUE(progress.percents.empty()) << "a calculation with nothing to do reports nothing";

    // A toolpath-only change recalculates the toolpath from the kept grid.
    op.setHighChipLoadRate(60);
    EXPECT_EQ(op.calculate(&progress, false), 0);
    EXPECT_EQ(rootOf(op).calls, 2);

    // A grid-only run fills the grid and never runs the strategy.
    op.invalidateGrids(false);
    EXPECT_EQ(op.calculate(nullptr, true), 0);
    EXPECT_TRUE(op.isZGridCalculated());
    EXPECT_EQ(rootOf(op).calls, 2);
}

TEST_F(OperationCalculationTest, CancelAnswersOneAndLeavesNoPartialResult)
{
    struct Case {
        const char* name;
        int acceptedReports;  // progress refuses after this many reports
        bool strategyCancels; // the strategy itself answers 1 after appending movements
    };
    const Case cases[] = {
        {"in the triangle fill", 0, false},
        {"in the drop-cutter", 3, false},
        {"in the strategy", -1, true},
    };
    Operation& op = hemisphereOperation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op.invalidateGrids(true);
        rootOf(op).answer = c.strategyCancels ? std::function<int(IProgress*)>([](IProgress*) { return 1; })
                                              : std::function<int(IProgress*)>();
        test::FakeProgress progress;
        progress.acceptedReports = c.acceptedReports;
        EXPECT_EQ(op.calculate(&progress, false), 1);
        EXPECT_EQ(op.lastCalculationResult(), 1);
        EXPECT_FALSE(op.isToolpathCalculated());
        EXPECT_EQ(op.toolpathMovementCount(), 0);
        EXPECT_FALSE(op.isZGridCalculated());
    }
    // The next calculation starts over and succeeds.
    rootOf(op).answer = {};
    EXPECT_EQ(op.calculate(nullptr, false), 0);
    EXPECT_EQ(op.toolpathMovementCount(), 1);
}

// A calculation cancelled while a simulation of its part waits in the queue gives the part back
// the list of operations its simulation grid holds, so the queued simulation does not run one
// without a toolpath; without a waiting simulation the part keeps the list the user chose.
TEST_F(OperationCalculationTest, CancelledCalculationHandsAWaitingSimulationTheGridsList)
{
    Operation& op = hemisphereOperation();
    ASSERT_TRUE(part->simulatedOperations().empty());
    ASSERT_NE(project->calculationPool(), nullptr);
    for (const bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "simulation queued" : "nothing queued");
        part->setSimulatedOperations({&op});
        ASSERT_TRUE(part->isSimulationModified());
        if (queued) {
            project->calculationPool()->scheduleOperationsOfPart(part, 255, nullptr);
            ASSERT_TRUE(project->calculationPool()->isSimulationPending(part));
        }
        op.invalidateGrids(true);
        test::FakeProgress progress;
        progress.cancel = true;
        ASSERT_EQ(op.calculate(&progress, false), 1);
        if (queued) {
            // the grid has simulated nothing yet
            EXPECT_TRUE(part->simulatedOperations().empty());
            EXPECT_FALSE(part->isSimulationModified());
        } else {
            EXPECT_EQ(part->simulatedOperations(), std::vector<OperationBase*>{&op});
            EXPECT_TRUE(part->isSimulationModified());
        }
    }
}

// Memory figures fixed by the test: only availableVirtual and a total (figures were read).
class FixedCalculationMemory final : public platform::IMemoryInfo {
public:
    MemoryStatus memoryStatus(bool) const override { return status; }
    MemoryStatus status;
};

// A calculation whose grids and toolpath would not fit ends before it allocates anything: on
// Linux the allocation itself would not fail, the kernel would end the program later.
TEST_F(OperationCalculationTest, AnEstimateBeyondTheFreeMemoryEndsAsOutOfMemoryBeforeAllocating)
{
    FixedCalculationMemory memory;
    CalcPoolEnvironment environment;
    environment.memoryInfo = &memory;
    project->resetCalculationPool(environment);
    Operation& op = hemisphereOperation();
    part->prepareForCalculation();
    // Two grids of 8 bytes a cell (the operation and the inter grid); the stub strategy adds 0.
    int nx = 0, ny = 0;
    op.getOperationGridSize(nx, ny);
    const std::uint64_t grids = 2 * 8 * std::uint64_t(nx) * std::uint64_t(ny);
    ASSERT_GT(grids, 0u);
    struct Case {
        const char* name;
        std::uint64_t total;
        std::uint64_t available;
        int result;
    };
    const Case cases[] = {
        {"one byte short", 64 * grids, grids - 1, 2},
        {"unknown figures refuse nothing", 0, 0, 0},
        {"exactly enough", 64 * grids, grids, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op.invalidateGrids(true);
        memory.status.totalPhysical = c.total;
        memory.status.totalVirtual = c.total;
        memory.status.availablePhysical = c.available;
        memory.status.availableVirtual = c.available;
        const int callsBefore = rootOf(op).calls;
        EXPECT_EQ(op.calculate(nullptr, false), c.result);
        EXPECT_EQ(op.lastCalculationResult(), c.result);
        EXPECT_EQ(op.isToolpathCalculated(), c.result == 0);
        EXPECT_EQ(rootOf(op).calls, callsBefore + (c.result == 0 ? 1 : 0));
        if (c.result != 0) {
            EXPECT_EQ(op.operationZGrid()->memorySize(), 0u) << "no grid was allocated";
            EXPECT_FALSE(op.isZGridCalculated());
        }
    }
}

TEST_F(OperationCalculationTest, NoMovementAnswersThree)
{
    Operation& op = hemisphereOperation();
    rootOf(op).answer = [&](IProgress*) {
        rootOf(op).movements().movements().clear();
        return 0;
    };
    EXPECT_EQ(op.calculate(nullptr, false), 3);
    // The grids stay for the next attempt.
    EXPECT_TRUE(op.isZGridCalculated());
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

// Reports through to a sink, but throws (or refuses) once the operation is in the pass the
// test names, after noting whether the pass worked on swapped-in grids.
class PassProgress final : public test::FakeProgress {
public:
    bool setPercentage(int percent) override
    {
        if (operation && inPass && inPass(operation->calculationState())) {
            sawSwappedGrid = sawSwappedGrid || operation->operationZGrid() != ownGrid;
            if (!cancelInPass)
                throw std::runtime_error("failure inside a helix pass");
            return false;
        }
        return FakeProgress::setPercentage(percent);
    }
    const Operation* operation = nullptr;
    const OperationZGrid* ownGrid = nullptr;
    std::function<bool(const OperationCalcState&)> inPass;
    bool cancelInPass = false;
    bool sawSwappedGrid = false;
};

class RotaryCalculationTest : public OperationCalculationTest {
protected:
    // A bar along the rotation axis, its sides 12 above (+Z), 10 to the side (+Y) and 8 below
    // and to the other side, machined in a helix.
    Operation& helixOperation()
    {
        drivers.machine->setRotationAxis(true, 0.0);
        drivers.machine->setRotationAxisExceeds360(true, false);
        project->addGeometry(test::loadStlGeometry(test::boxFacets(Box3D::fromValues(0, -8, -8, 40, 10, 12)), "bar"));
        part->setUseRotationAxis(true, false);
        part->updateBoundings(true);
        Operation* op = part->addGeometryOperation(drivers.ball);
        op->setStrategy(ParallelY);
        op->setOperationDirection(CuttingDirection::Conventional);
        op->setUseHelixRotation(true);
        op->setToolpathStepsizeDistance(1.0, 1.0, 1);
        return *op;
    }
};

TEST_F(RotaryCalculationTest, HelixRowsFollowTheBarAroundTheAxis)
{
    Operation& op = helixOperation();
    ASSERT_TRUE(op.useHelixRotation());
    ASSERT_EQ(op.storedHelixDirection(), 0);
    bool helixGridsFilled = false;
    int helixDirectionSeen = 0;
    rootOf(op).answer = [&](IProgress*) {
        helixGridsFilled = op.helixStartInterGrid() && op.helixStartInterGrid()->getNumColumns() > 0
                           && op.helixEndInterGrid() && op.helixEndInterGrid()->getNumColumns() > 0;
        helixDirectionSeen = op.storedHelixDirection();
        rootOf(op).setCalculated();
        return 0;
    };
    ASSERT_EQ(op.calculate(nullptr, false), 0);
    EXPECT_TRUE(helixGridsFilled);
    EXPECT_TRUE(op.isHelixMainPass());
    // the wrap test of the strategy's moves reads the direction the grids were made for
    EXPECT_EQ(helixDirectionSeen, -1);

    const GridFrame& f = op.calculationState().frame;
    const DoubleArray2D& tips = rootOf(op).tipHeights;
    ASSERT_EQ(tips.getNumColumns(), f.gridNy);
    ASSERT_GT(f.angleStep, 0.0);
    const int middle = int(std::lround((20.0 + f.originX) / f.dX)); // x = 20, halfway along the bar
    // Angle 0 looks down on the top, 90 on the +Y side: the ball's tip rests on each flat side.
    const struct {
        double angle;
        double side;
    } sides[] = {{0.0, 12.0}, {90.0, 10.0}, {180.0, 8.0}, {270.0, 8.0}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.angle);
        const int column = int(std::lround((s.angle - f.minA) / f.angleStep));
        // The nearest angle step may miss the side's angle by half a step.
        EXPECT_GE(tips.get(middle, column), s.side - 0.005);
        EXPECT_LE(tips.get(middle, column), s.side + 0.05);
    }
}

// Whatever ends a helix pass, the operation gets back its own grids, area, borders and pass
// markers, so a failed or cancelled calculation leaves nothing switched.
TEST_F(RotaryCalculationTest, HelixPassStateIsRestoredOnEveryExit)
{
    struct Case {
        const char* name;
        std::function<bool(const OperationCalcState&)> inPass;
        bool cancel;
    };
    const Case cases[] = {
        {"start pass throws", [](const OperationCalcState& s) { return s.helixStartPass; }, false},
        {"end pass throws", [](const OperationCalcState& s) { return s.helixPassesRunning && s.helixLaterPass; },
         false},
        {"start pass cancelled", [](const OperationCalcState& s) { return s.helixStartPass; }, true},
    };
    Operation& op = helixOperation();
    op.setBorders(3, 1.5, 0.0, 2.5, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op.invalidateGrids(true);
        const OperationArea area = op.area();
        const OperationZGrid* grid = op.operationZGrid();
        const InterZGrid* inter = op.interZGrid();
        PassProgress progress;
        progress.operation = &op;
        progress.ownGrid = grid;
        progress.inPass = c.inPass;
        progress.cancelInPass = c.cancel;
        if (c.cancel)
            EXPECT_EQ(op.calculate(&progress, false), 1);
        else
            EXPECT_THROW(op.calculate(&progress, false), std::runtime_error);
        EXPECT_TRUE(progress.sawSwappedGrid) << "the pass ran on its own grids";
        EXPECT_EQ(op.operationZGrid(), grid);
        EXPECT_EQ(op.interZGrid(), inter);
        EXPECT_TRUE(op.area() == area);
        EXPECT_EQ(op.borderMethod(), 3);
        EXPECT_DOUBLE_EQ(op.borderStartX(), 1.5);
        EXPECT_DOUBLE_EQ(op.borderEndX(), 2.5);
        const OperationCalcState& st = op.calculationState();
        EXPECT_FALSE(st.helixStartPass);
        EXPECT_FALSE(st.helixPassesRunning);
        EXPECT_TRUE(op.isHelixMainPass());
    }
    // The next calculation runs normally.
    rootOf(op).answer = {};
    EXPECT_EQ(op.calculate(nullptr, false), 0);
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

TEST_F(OperationCalculationTest, RoundRowsMatchTheExactDropCutterOnThePolarGrid)
{
    Operation& op = hemisphereOperation();
    op.setStrategy(CircularOutsideIn);
    // Off the hemisphere's centre, so that a turned or mirrored polar frame shows.
    op.setRoundStrategyCentre(2, 22.0, 26.0);
    op.setToolpathStepsizeDistance(1.0, 1.0, 1);
    ASSERT_EQ(op.calculate(nullptr, false), 0);

    std::vector<Facet> mesh(part->geometrySettings().facetCount());
    for (std::size_t k = 0; k < mesh.size(); ++k)
        part->geometrySettings().facet(k, mesh[k], true);
    const test::OracleCutter cutter = test::OracleCutter::fromCutter(*drivers.ball);
    const OperationCalcState& st = op.calculationState();
    const Twister& twister = op.twister();
    const DoubleArray2D& tips = rootOf(op).tipHeights;
    ASSERT_GT(twister.count(), 0);
    // Ring r lies in row r + m: the grid reaches half a cutter inside the first ring.
    int m = 0, centreY = 0;
    op.getGridCentreIndex(m, centreY);
    ASSERT_EQ(tips.getNumColumns(), twister.count());
    ASSERT_EQ(tips.getNumRows(), twister.ringCount() + 2 * m);
    int compared = 0;
    double worstDip = 0.0, worstExcess = 0.0;
    for (int angle = 0; angle < twister.count(); angle += 5)
        for (int ring = twister.firstRingOf(angle); ring <= twister.lastRingOf(angle); ring += 2) {
            const Point2D p = twister.cellPosition(ring, angle);
            if (p.x < 3 || p.x > 57 || p.y < 3 || p.y > 57)
                continue;
            const double exact = test::dropCutter(cutter, p.x, p.y, mesh);
            const double grid = tips.get(ring + m, angle);
            worstDip = std::max(worstDip, exact - grid);
            // As on the square grid: above by at most what the surface rises within two cells.
            double rise = 0.0;
            for (int dr = -2; dr <= 2; dr += 2)
                for (int dt = -2; dt <= 2; dt += 2) {
                    const Point2D q = twister.cellPosition(ring + dr, angle, 0.0, dt * st.frame.dY);
                    rise = std::max(rise, std::fabs(test::dropCutter(cutter, q.x, q.y, mesh) - exact));
                }
            worstExcess = std::max(worstExcess, grid - exact - rise);
            ++compared;
        }
    EXPECT_GT(compared, 100);
    EXPECT_LE(worstDip, 0.005) << "the polar grid cuts into the part";
    EXPECT_LE(worstExcess, 0.05);
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

// A support tab beside the hemisphere: the phases fill the geometry and the tab apart, and
// the grids end up holding both.
TEST_F(OperationCalculationTest, SupportTabPhasesLeaveGeometryAndTabsInTheGrids)
{
    Operation& op = hemisphereOperation();
    part->setGeometryTabMethod(2);
    const Box3D tab = Box3D::fromValues(4, 27, 0, 8, 33, 4);
    part->addGeometryTab(test::loadStlGeometry(test::boxFacets(tab), "tab").release());
    part->updateBoundings(true);
    ASSERT_TRUE(op.hasSupportTabs());

    test::FakeProgress progress;
    ASSERT_EQ(op.calculate(&progress, false), 0);
    const OperationCalcState& st = op.calculationState();
    EXPECT_EQ(st.tabFacets, 12);
    EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
    EXPECT_LE(progress.lastPercent(), st.shares.grid + st.shares.inter + st.shares.freeform);

    std::vector<Facet> mesh(part->geometrySettings().facetCount());
    for (std::size_t k = 0; k < mesh.size(); ++k)
        part->geometrySettings().facet(k, mesh[k], true);
    const test::OracleCutter cutter = test::OracleCutter::fromCutter(*drivers.ball);
    const GridFrame& f = st.frame;
    const DoubleArray2D& tips = rootOf(op).tipHeights;
    const OperationZGrid& cad = *op.operationZGrid();
    auto node = [&](double x, double y) {
        return std::pair<int, int>(int(std::lround((x + f.originX) / f.dX)), int(std::lround((y + f.originY) / f.dY)));
    };
    struct Probe {
        const char* name;
        double x, y;
        double cadAtLeast; // the model's height there
    };
    const Probe probes[] = {{"on the tab", 6, 30, 4.0}, {"hemisphere top", 30, 30, 19.9}, {"open floor", 52, 8, 0.0}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const auto [i, j] = node(p.x, p.y);
        const double x = i * f.dX - f.originX, y = j * f.dY - f.originY;
        EXPECT_GE(cad.get(i, j), p.cadAtLeast - 1e-3);
        const double exact = test::dropCutter(cutter, x, y, mesh);
        EXPECT_GE(tips.get(i, j), exact - 0.005);
        EXPECT_LE(tips.get(i, j), exact + 0.5);
    }
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

TEST_F(OperationCalculationTest, CellsOutsideTheBlockDropToTheLowestLevel)
{
    Operation& op = hemisphereOperation();
    ASSERT_EQ(op.calculate(nullptr, true), 0);
    const OperationCalcState& st = op.calculationState();
    const GridFrame& f = st.frame;
    const OperationZGrid& grid = *op.operationZGrid();
    auto at = [&](double x, double y) {
        return grid.get(int(std::lround((x + f.originX) / f.dX)), int(std::lround((y + f.originY) / f.dY)));
    };
    ASSERT_GT(at(45, 30), 5.0);
    // As a bitmap fill would see it: a block that ends at x = 40.
    part->materialBlock().setMaxX(40);
    op.lowerCellsOutsideBlock();
    EXPECT_EQ(at(45, 30), st.lowestMachiningZ);
    EXPECT_EQ(at(40 + 1.5 * f.dX, 30), st.lowestMachiningZ);
    EXPECT_GT(at(40 - f.dX, 30), 5.0) << "inside the block nothing changes";
    EXPECT_GT(at(30, 30), 19.0);
}

} // namespace
} // namespace kelvora
