// The inputs a 3D operation's calculation builds for the grid strategies from the grids it has
// just filled, as the strategy library's supplier receives them.

#include "model/calc/operation_grid_inputs.h"

#include "model/calc/grid_strategy_options.h"
#include "model/calc/operation_calc_state.h"
#include "model/fake_model_shell.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/placement_fixture.h"
#include "model/stripes_laser_fixture.h"
#include "drivers/cutter.h"
#include "toolpath/core/type_root.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kelvora::test {
namespace {

// A strategy that makes one movement and nothing else, so that the calculation runs to the end
// without the strategy library.
class OneMovementRoot final : public toolpath::TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override
    {
        ++calculations;
        movements().movements().push_back(toolpath::TCMovementBaseData{});
        setCalculated();
        return kDone;
    }
    void clear() override {}
    int calculations = 0;
};

class OperationGridInputsTest : public ::testing::Test {
protected:
    OperationGridInputsTest()
    {
        m_strategies.create = [this](OperationBase& operation) {
            auto root = std::make_unique<OneMovementRoot>();
            root->setOperation(&operation, operation.part());
            m_root = root.get();
            return root;
        };
    }
    // The supplier keeps what the calculation hands over in `handed` and answers `code`.
    void recordInputs(std::shared_ptr<const toolpath::OperationGridInputs>& handed, int code = 0)
    {
        m_strategies.supply = [&handed, code](toolpath::TypeRoot&,
                                              std::shared_ptr<const toolpath::OperationGridInputs> inputs) {
            handed = std::move(inputs);
            return code;
        };
    }
    OneMovementRoot* root() const { return m_root; }

private:
    test::ScopedModelShell m_strategies;
    OneMovementRoot* m_root = nullptr;
};

TEST_F(OperationGridInputsTest, LaserPowerAndTrimmedCellsLieOverTheStrategyGridCellForCell)
{
    // Both grids are checked against the picture on the part: a power cell burns where the
    // picture is black, and a node of the strategy's grid is skipped only inside the gap's
    // middle or off the picture.
    for (const StrategyType strategy : {ParallelX, ParallelY, RadialClockwise}) {
        SCOPED_TRACE(int(strategy));
        std::shared_ptr<const toolpath::OperationGridInputs> handed;
        recordInputs(handed);
        StripesLaser fixture(strategy);
        BitmapOperation& op = *fixture.op;
        FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), 0);
        ASSERT_NE(handed, nullptr);
        const double cell = op.calculationState().frame.dX;
        const double margin = 1.5 * cell;
        // Away from every edge by more than a cell, the expectation is unambiguous.
        auto clear = [margin](double x, double y) {
            for (const double e : {0.0, kGapStart, kGapEnd, 30.0, kGapStart + kOverscan, kGapEnd - kOverscan})
                if (std::abs(x - e) < margin)
                    return false;
            return std::abs(y) >= margin && std::abs(y - 2.0) >= margin;
        };
        const CompactFractionGrid& power = op.laserPowerGrid();
        int burnt = 0;
        for (int i = 0; i < power.getNumRows(); ++i)
            for (int j = 0; j < power.getNumColumns(); ++j) {
                const Point2D p = op.laserCellPosition(i, j);
                if (!clear(p.x, p.y))
                    continue;
                // Trimming zeroes cells that are skipped anyway, never one of the picture's.
                if (fixture.black(p.x, p.y)) {
                    ASSERT_FALSE(power.isZero(i, j)) << i << "," << j << " at " << p.x << "," << p.y;
                    ++burnt;
                }
            }
        EXPECT_GT(burnt, 10);

        const toolpath::OperationGridInputs& in = *handed;
        const BitBooleanArray2D* skip = in.options.skipMasks[0];
        ASSERT_NE(skip, nullptr);
        const bool round = op.isRoundStrategy();
        int skippedInGap = 0;
        for (int a = 0; a < in.areaGrid.getNumRows(); ++a)
            for (int b = 0; b < in.areaGrid.getNumColumns(); ++b) {
                const Point2D p = round ? op.twister().cellPosition(a, b)
                                        : Point2D(in.pipeline.areaOrigin.x + a * in.grid.gridDistanceX,
                                                  in.pipeline.areaOrigin.y + b * in.grid.gridDistanceY);
                if (!clear(p.x, p.y))
                    continue;
                const bool onPicture = p.y > 0.0 && p.y < 2.0 && p.x > 0.0 && p.x < 30.0;
                const bool gapMiddle = p.x > kGapStart + kOverscan && p.x < kGapEnd - kOverscan;
                if (fixture.black(p.x, p.y)) {
                    ASSERT_FALSE(skip->get(a, b)) << a << "," << b << " at " << p.x << "," << p.y;
                }
                // Parallel Y lines cross the gap along its whole width: all of them are skipped.
                if (onPicture && (gapMiddle || (strategy == ParallelY && p.x > kGapStart && p.x < kGapEnd))) {
                    ASSERT_TRUE(skip->get(a, b)) << a << "," << b << " at " << p.x << "," << p.y;
                    ++skippedInGap;
                }
            }
        EXPECT_GT(skippedInGap, 10);
    }
}

TEST_F(OperationGridInputsTest, HandedInputsKeepTheirLayoutWhenTheOperationCalculatesAgain)
{
    // A strategy keeps its inputs until it is handed new ones: the polar layout and the laser's
    // powers they point at stay the first run's after the operation has calculated again over a
    // picture stretched to half the height.
    std::shared_ptr<const toolpath::OperationGridInputs> handed;
    recordInputs(handed);
    StripesLaser fixture(CircularOutsideIn, 30.0);
    BitmapOperation& op = *fixture.op;
    FakeProgress progress;
    ASSERT_EQ(op.calculate(&progress, false), 0);
    ASSERT_NE(handed, nullptr);
    const std::shared_ptr<const toolpath::OperationGridInputs> first = handed;
    const int rings = first->areaGrid.getNumRows(), angles = first->areaGrid.getNumColumns();
    const int powerRows = op.laserPowerGrid().getNumRows(), powerColumns = op.laserPowerGrid().getNumColumns();

    fixture.part->bitmapSettings().setSizeCustom(30.0, 15.0, false);
    fixture.part->updateBoundings(true);
    op.invalidateGrids(true);
    ASSERT_EQ(op.calculate(&progress, false), 0);
    ASSERT_NE(handed, first);
    // The second layout has fewer rays and power columns than the first.
    ASSERT_NE(op.twister().count(), angles);
    ASSERT_NE(op.laserPowerGrid().getNumColumns(), powerColumns);

    ASSERT_NE(first->round.twister, nullptr);
    EXPECT_EQ(first->round.twister->ringCount(), rings);
    EXPECT_EQ(first->round.twister->count(), angles);
    ASSERT_NE(first->grid.laserPower, nullptr);
    EXPECT_EQ(first->grid.laserPower->getNumRows(), powerRows);
    EXPECT_EQ(first->grid.laserPower->getNumColumns(), powerColumns);
}

TEST_F(OperationGridInputsTest, SupplierRefusalEndsTheCalculationBeforeTheStrategyRuns)
{
    // A grid strategy handed no inputs answers "no toolpath"; the calculation passes that on
    // and does not trace.
    std::shared_ptr<const toolpath::OperationGridInputs> handed;
    recordInputs(handed, toolpath::TypeRoot::kNoToolpath);
    StripesLaser fixture(ParallelX);
    FakeProgress progress;
    EXPECT_EQ(fixture.op->calculate(&progress, false), toolpath::TypeRoot::kNoToolpath);
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(root()->calculations, 0);
    EXPECT_NE(handed, nullptr);
}

TEST_F(OperationGridInputsTest, OptionsComeFromTheOperationAndItsPart)
{
    ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    auto* operation = dynamic_cast<Operation*>(project.part(0)->firstOperation());
    ASSERT_NE(operation, nullptr);
    operation->setCrosswiseFirstXThenY(false);
    operation->setOperationFillGaps(true);
    operation->setWaterlineDistance(0.75);
    operation->setWaterlineFillHorizontal(true);
    operation->setSkipAmbientMethod(1);
    project.part(0)->setAmbientLevel(2, 1.5);

    const toolpath::StrategyOptions o = strategyOptionsFrom(*operation);
    EXPECT_FALSE(o.crosswiseFirstXThenY);
    EXPECT_TRUE(o.fillGaps);
    EXPECT_DOUBLE_EQ(o.waterlineDistanceMm, 0.75);
    EXPECT_TRUE(o.waterlineFillHorizontal);
    EXPECT_FALSE(o.waterlineFillHorizontalUseGeometryZ);
    EXPECT_EQ(o.skipAmbientMethod, 1);
    EXPECT_EQ(o.ambientLevelMethod, 2);
    EXPECT_DOUBLE_EQ(o.ambientLevelZ, project.part(0)->ambientLevel());
    EXPECT_EQ(o.linesPerDistance, operation->linesPerDistance());
    // a ball-nose on a part without rotation axis
    EXPECT_FALSE(o.specialNonLaserCutter);
    EXPECT_FALSE(o.fullTurnHotWire);
}

TEST_F(OperationGridInputsTest, PathsAFluteDiameterApartReachTheRampsAndTheRings)
{
    // The calculation hands the strategies whether the paths lie one flute diameter apart: the
    // ramps then leave the machined cells alone, and the circular rings keep a quarter of the
    // tangential distance between their points.
    ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    project.addGeometry(loadStlGeometry(boxFacets(Box3D::fromValues(0, 0, -4, 30, 20, 4)), "box"));
    Part& part = *project.part(0);
    part.updateBoundings(true);
    auto* operation = dynamic_cast<Operation*>(part.firstOperation());
    ASSERT_NE(operation, nullptr);
    operation->setStrategy(CircularOutsideIn);
    const double flute = operation->cutter()->getFluteDiameter();
    struct Case {
        double distance; // mm between the paths
        bool apart;
    };
    for (const Case c : {Case{flute, true}, Case{flute - 0.01, false}, Case{0.5 * flute, false}}) {
        SCOPED_TRACE(c.distance);
        ASSERT_TRUE(operation->setToolpathStepsizeDistance(0.5, c.distance));
        std::shared_ptr<const toolpath::OperationGridInputs> handed;
        recordInputs(handed);
        FakeProgress progress;
        ASSERT_EQ(operation->calculate(&progress, false), 0);
        ASSERT_NE(handed, nullptr);
        EXPECT_EQ(handed->grid.usesCutterToolpathDistance, c.apart);
        EXPECT_EQ(handed->round.quarterTangentialDistance, c.apart);
    }
}

} // namespace
} // namespace kelvora::test
