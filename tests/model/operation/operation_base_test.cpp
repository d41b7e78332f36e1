/*
 * Tests what operations have in common: setters that record a change bit and reset the status,
 * speed checks, milling time and the making of the strategy object. The fixture builds a project
 * with one part on test drivers and hands out the part's first operation. Tests can install a
 * FakeRoot in it, fill in movements by hand and watch its calculated flag to see whether a change
 * costs the toolpath. Bits and flags persist between steps, so they are cleared before a change is
 * measured.
 */
#include "model/operation/operation_base.h"

#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "drivers/post_processor_settings.h"
#include "foundation/core/whole_units.h"
#include "model/operation/operation_pipeline_settings.h"

#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/fake_model_shell.h"
#include "model/vector/vector_operation.h"
#include "model/model_fixture.h"
#include "toolpath/core/type_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace kelvora {
namespace {

// A strategy object with a hand-made result.
class FakeRoot : public toolpath::TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override
    {
        setCalculated();
        return 0;
    }
    // Left empty, so movements written by hand survive a call to it. The calculated flag lives in
    // the base class and is not touched here.
    void clear() override {}
};

class OperationBaseTest : public ::testing::Test {
protected:
    OperationBaseTest()
    {
        // The speed cases depend on these limits: feed may reach 99 and the spindle may not go
        // below 100. They are set before the project and its first operation are created from the
        // drivers.
        drivers.setMachineRanges(1, 10, 99, 100, 1000, 30000);
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        part = project->part(0);
        operation = part->firstOperation();
    }

    // The operation owns the root, so the returned pointer is good only until another root is
    // installed. The flag is set after the hand-over, so the root counts as calculated whatever
    // installing it does.
    FakeRoot* installRoot()
    {
        auto root = std::make_unique<FakeRoot>();
        FakeRoot* raw = root.get();
        operation->setToolpathRoot(std::move(root));
        raw->setCalculated();
        return raw;
    }

    // Declared before the project so that it is destroyed after it: the project is built on the
    // machine and cutter held here.
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    // Both pointers are borrowed from the project and must not be used once it is gone.
    Part* part = nullptr;
    OperationBase* operation = nullptr;
};

TEST_F(OperationBaseTest, SettersMarkTheirBitAndResetTheStatus)
{
    struct Case {
        const char* name;
        std::function<void(OperationBase&)> change;
        std::uint64_t bit;
        // Speeds are the one case with false: they change how long the path takes but not where it
        // runs, so a calculated path is kept.
        bool invalidatesToolpath;
    } cases[] = {
        {"speeds", [](OperationBase& o) { o.setSpeeds(20, 2000); }, changed::kSpeeds, false},
        {"plunge rate", [](OperationBase& o) { o.setPlungeRate(50); }, changed::kPlungeRate, true},
        {"free movement height", [](OperationBase& o) { o.setFreeMovementHeight(12); }, changed::kFreeMovementHeight,
         true},
        {"always stay low", [](OperationBase& o) { o.setAlwaysStayLow(true); }, changed::kAlwaysStayLow, true},
        {"sorting", [](OperationBase& o) { o.setUseSort(false); }, changed::kSort, true},
        {"shaft check", [](OperationBase& o) { o.setCheckForShaftCollision(false); }, changed::kShaftCollision, true},
        {"collet check", [](OperationBase& o) { o.setCheckForColletCollision(true); }, changed::kColletCollision, true},
        {"motor check", [](OperationBase& o) { o.setCheckForMotorCollision(true); }, changed::kMotorCollision, true},
        // the default borders follow the narrower cutter, and are marked as edited too
        {"cutter", [this](OperationBase& o) { o.setCutter(drivers.flat, false); }, changed::kCutter | 0x800000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh root is needed per case, because most changes leave the previous one no longer
        // calculated.
        FakeRoot* root = installRoot();
        operation->clearChangedParameters();
        operation->setUnmodified();
        // Validating moves the status away from -1, whatever the result is. Without this step the
        // later check for -1 would pass even if the setter left the status alone.
        operation->validate();
        ASSERT_NE(operation->status(), -1);
        c.change(*operation);
        EXPECT_EQ(operation->changedParameters(), c.bit);
        EXPECT_TRUE(operation->isModified());
        EXPECT_EQ(operation->status(), -1);
        EXPECT_EQ(root->isCalculated(), !c.invalidatesToolpath);

        // the same value again changes nothing
        operation->clearChangedParameters();
        operation->setUnmodified();
        c.change(*operation);
        EXPECT_EQ(operation->changedParameters(), 0u);
        EXPECT_FALSE(operation->isModified());
    }
}

TEST_F(OperationBaseTest, RefusedAndClampedValues)
{
    operation->clearChangedParameters();
    // A difference of 1e-7 counts as no change, and a negative height is refused outright; neither
    // may set a bit.
    operation->setFreeMovementHeight(operation->freeMovementHeight() + 1e-7);
    operation->setFreeMovementHeight(-1);
    EXPECT_EQ(operation->changedParameters(), 0u);

    // Negative speeds are treated differently from the height: they are clamped to 0, and the
    // change is recorded.
    EXPECT_EQ(operation->setSpeeds(-5, -1), 0);
    EXPECT_EQ(operation->feedrate(), 0);
    EXPECT_EQ(operation->spindlespeed(), 0);
    EXPECT_TRUE(operation->isChanged(changed::kSpeeds));
}

TEST_F(OperationBaseTest, SpeedValidationCodes)
{
    struct Case {
        const char* name;
        bool writesFeed, writesSpindle;
        double feed;
        int speed;
        // A cutter limited to 50 on a machine that starts at 100 leaves no usable speed. That
        // gives code 10 and not 9, although the asked 1000 is above the cutter's limit as well.
        int cutterMaximum;
        int code;
    } cases[] = {
        {"valid", true, true, 10, 1000, 30000, 0},
        {"feed zero before spindle zero", true, true, 0, 0, 30000, 5},
        {"feed above the machine", true, true, 100, 1000, 30000, 7},
        {"feed within the tolerance", true, true, 99.0000001, 1000, 30000, 0},
        {"spindle zero", true, true, 10, 0, 30000, 6},
        {"cutter maximum below machine minimum", true, true, 10, 1000, 50, 10},
        {"spindle below the machine", true, true, 10, 50, 30000, 8},
        {"spindle above the cutter", true, true, 10, 20000, 12000, 9},
        {"nothing written", false, false, 0, 0, 30000, 0},
        {"feed only", true, false, 10, 0, 30000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drivers keep their settings from one case to the next, so both the output flags and
        // the cutter's limit are set each time. A value the output does not write is not checked,
        // which is why a speed of 0 can pass.
        drivers.setPostWrites(c.writesFeed, c.writesSpindle);
        drivers.ball->setMaximumSpindlespeed(c.cutterMaximum);
        operation->setSpeeds(c.feed, c.speed);
        EXPECT_EQ(operation->validateSpeeds(), c.code);
        // the common rules alone: this project holds no geometry for the 3D checks
        EXPECT_EQ(operation->OperationBase::validate(), c.code);
    }
    // The range is empty here, 100 at the bottom and 50 at the top, so the result shows which
    // limit is applied last.
    drivers.ball->setMaximumSpindlespeed(50);
    EXPECT_EQ(operation->clampSpindlespeed(1000), 100); // the machine's minimum wins

    operation->setName("");
    EXPECT_EQ(operation->OperationBase::validate(), 1);
}

TEST_F(OperationBaseTest, MillingTimeOfAHandMadeToolpath)
{
    drivers.setMachineRanges(1, 10, 50, 100, 1000, 30000);
    drivers.setTimeCorrection(1.5);
    operation->setSpeeds(10, 1000);
    FakeRoot* root = installRoot();
    // The first entry only gives the start; each later one is timed from the point before it.
    auto& moves = root->movements().movements();
    moves.emplace_back(0, 0, 10);  // start point
    moves.emplace_back(0, 0, 0);   // 10 mm cutting at 10 mm/s: 1 s
    moves.emplace_back(100, 0, 0); // 100 mm at half feed: 20 s
    moves.back().setFeedFactor(0.5);
    moves.emplace_back(100, 0, 50); // 50 mm rapid at 50 mm/s: 1 s
    moves.back().setRapid();
    // At 1 mm/s this takes 0.5 s, which makes 1 + 20 + 1 + 0.5 = 22.5 s. With the factor 0.05
    // taken as it stands it would take 1 s, and the corrected time would be ceil(34.5) = 35 and
    // not 34.
    moves.emplace_back(100, 0.5, 50); // 0.5 mm at a factor below the minimum: 1/10 of feed
    moves.back().setFeedFactor(0.05);

    std::int64_t length = 0, time = 0, corrected = 0;
    EXPECT_TRUE(operation->calculateMillingTime(length, time, corrected, 1));
    EXPECT_EQ(length, 161);   // ceil(160.5)
    EXPECT_EQ(time, 23);      // ceil(22.5)
    EXPECT_EQ(corrected, 34); // ceil(1.5 * 22.5)
    EXPECT_EQ(operation->estimatedMillingTime(), 34);

    EXPECT_TRUE(operation->calculateMillingTime(length, time, corrected, 3));
    EXPECT_EQ(corrected, 3 * 34); // the repeat multiplies the corrected time
    // The length is multiplied before it is rounded: 3 x 160.5 = 481.5 gives 482, while rounding
    // first would give 483.
    EXPECT_EQ(length, 482);
}

// A few moves over circles a hundred kilometres across take longer than 32 bits of seconds
// hold; moves beyond any machine's reach stop at the largest whole value. Never negative.
TEST_F(OperationBaseTest, MillingTimeOfHugeMovesIsKeptWhole)
{
    drivers.setMachineRanges(1, 10, 50, 100, 1000, 30000);
    drivers.setTimeCorrection(1.5);
    operation->setSpeeds(10, 1000);
    struct Case {
        const char* name;
        double x;               // one cut along X at the feed rate of 10 mm/s
        std::int64_t length;    // mm, times 3 repeats
        std::int64_t time;      // s, times 3 repeats
        std::int64_t corrected; // s, 1.5 x the time, times 3 repeats
    };
    // In the first case 3.08e10 mm at 10 mm/s is 3.08e9 s, already past the 2,147,483,647 of a
    // signed 32-bit number, and the correction makes it 4.62e9 before the repeats. In the second
    // no 64-bit integer can hold the value, and converting such a double is undefined in C++, so
    // it has to be capped first.
    const Case cases[] = {
        {"three times past 32 bits", 3.08e10, 3 * 30'800'000'000LL, 3 * 3'080'000'000LL, 3 * 4'620'000'000LL},
        {"beyond any machine", 1e300, kLargestWholeUnits, kLargestWholeUnits, kLargestWholeUnits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRoot* root = installRoot();
        root->movements().movements().emplace_back(0, 0, 0);
        root->movements().movements().emplace_back(c.x, 0, 0);
        std::int64_t length = -1, time = -1, corrected = -1;
        EXPECT_TRUE(operation->calculateMillingTime(length, time, corrected, 3));
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(corrected, c.corrected);
        EXPECT_EQ(operation->estimatedMillingTime(), c.corrected);
    }
}

TEST_F(OperationBaseTest, StrategiesStartWithTheFullTurnTheOutputWrites)
{
    PostProcessor* post = drivers.machine->getPostProcessor();
    ASSERT_NE(post, nullptr);
    EXPECT_DOUBLE_EQ(pipelineSettingsFrom(*operation).root.rotationRange, 360.0);
    // A written in radians with two decimals: a full turn comes out as 6.28 rad.
    post->setCoordinateOptions(false, false, false, "", 0, 1);
    post->setAxisFormat(axisA, "A", "", 1, 2, 1.0, "");
    // A full turn of 2 pi is written as 6.28, which is about 359.82 degrees. The strategy has to
    // count with this written turn, or its angles would drift from the output's.
    EXPECT_NEAR(pipelineSettingsFrom(*operation).root.rotationRange, 6.28 * 180.0 / M_PI, 1e-9);
}

TEST_F(OperationBaseTest, ZeroFeedrateReportsNoTime)
{
    FakeRoot* root = installRoot();
    root->movements().movements().emplace_back(0, 0, 0);
    root->movements().movements().emplace_back(10, 0, 0);
    // Changing the speeds after the movements are in place is fine, since it does not invalidate
    // the root.
    operation->setSpeeds(0, 1000);
    // The -1 values show whether the call writes its results even when it returns false.
    std::int64_t length = -1, time = -1, corrected = -1;
    EXPECT_FALSE(operation->calculateMillingTime(length, time, corrected, 1));
    // The length does not depend on the feed and is still reported; only the times, which would
    // need a division by it, stay 0.
    EXPECT_EQ(length, 10);
    EXPECT_EQ(time, 0);
    EXPECT_EQ(corrected, 0);
}

TEST_F(OperationBaseTest, NoMovementsGiveNoTime)
{
    installRoot();
    std::int64_t length = -1, time = -1, corrected = -1;
    EXPECT_FALSE(operation->calculateMillingTime(length, time, corrected, 1));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(time, 0);
    EXPECT_EQ(corrected, 0);
}

TEST(FittedDistanceTest, StepCounts)
{
    // Six spacings of 1 fit into 6. Counting both ends gives 7 positions; with the flag set one of
    // them is dropped.
    EXPECT_EQ(fitStepCount(1, 6, false), 7);
    EXPECT_EQ(fitStepCount(1, 6, true), 6);
    // 360 / 7 is about 51.4 and is rounded up, so the real step, 360 / 52 or about 6.92, never
    // exceeds the asked 7.
    EXPECT_EQ(angleStepCount(7, 360), 52);
}

TEST_F(OperationBaseTest, StrategyObjectComesFromTheInstalledFactory)
{
    // Without a factory (the model alone) there is no strategy object, and no crash.
    EXPECT_EQ(OperationBase::createToolpathRoot(*operation), nullptr);

    // The factory captures this variable by reference, so it is declared first and outlives it.
    OperationBase* asked = nullptr;
    // Held by pointer so that it can be destroyed in the middle of the test: the factory is
    // installed only as long as this object lives, which the last check confirms.
    auto factory = std::make_unique<test::ScopedModelShell>(
        [&asked](OperationBase& target) -> std::unique_ptr<toolpath::TypeRoot> {
            asked = &target;
            return std::make_unique<FakeRoot>();
        });
    std::unique_ptr<toolpath::TypeRoot> root = OperationBase::createToolpathRoot(*operation);
    EXPECT_NE(dynamic_cast<FakeRoot*>(root.get()), nullptr);
    EXPECT_EQ(asked, operation);

    factory.reset();
    EXPECT_EQ(OperationBase::createToolpathRoot(*operation), nullptr);
}

TEST_F(OperationBaseTest, BlockBorderMethodMarksTheVectorOperationModified)
{
    VectorOperation* vector = part->addVectorOperation(drivers.flat);
    // The raw pointer is kept for the checks, but the operation takes ownership in the next line.
    FakeRoot* root = new FakeRoot;
    vector->setToolpathRoot(std::unique_ptr<toolpath::TypeRoot>(root));
    root->setCalculated();
    vector->setUnmodified();
    // The bits are remembered and not cleared, so the comparison holds whatever adding the
    // operation has already marked.
    const std::uint64_t bits = vector->changedParameters();
    vector->setBlockBorderMethod(0);
    EXPECT_TRUE(vector->isModified());
    EXPECT_EQ(vector->status(), -1);
    EXPECT_FALSE(root->isCalculated());
    EXPECT_EQ(vector->changedParameters(), bits); // vector setters record no bits
}

TEST_F(OperationBaseTest, MissingCutterHashFollowsTheHashCombineStep)
{
    operation->setMissingCutterName("ab");
    // The hash is rebuilt here step by step from 0, so a change to the formula shows up. The first
    // letter, 97, gives 0x9e3779b9 + 0x61 = 0x9e377a1a; the shifts then mix that into the second,
    // which makes the order of the letters count.
    std::uint64_t h = 0;
    for (char c : std::string("ab"))
        h ^= static_cast<std::uint64_t>(c) + 0x9e3779b9ULL + (h << 6) + (h >> 2);
    EXPECT_EQ(operation->missingCutterNameHash(), h);
    operation->clearMissingCutterName();
    EXPECT_EQ(operation->missingCutterNameHash(), 0u);
    EXPECT_EQ(operation->missingCutterName(), "");
}

} // namespace
} // namespace kelvora
