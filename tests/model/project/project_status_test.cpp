// The project's status checks, the chain walks across parts and their warnings, and the part's
// own warnings. Queueing on the real scheduler is tested with the strategies, which calculate.

#include "model/project/kv_project.h"

#include "model/operation/operation.h"
#include "model/project/validation_codes.h"
#include "model/placement_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora::test {
namespace {

class ProjectStatusTest : public PlacementTest {
protected:
    ProjectStatusTest()
    {
        addBoxGeometry();
        drivers.setMachineRanges(1.0, 20.0, 100.0, 1000, 10000, 20000);
        // The base fixture already holds part 0, so these become parts 1 and 2. Each part starts
        // with one operation.
        project->addNewPart(drivers.ball);
        project->addNewPart(drivers.ball);
        // Comes last, once the geometry, the machine ranges and all three parts are in place.
        for (Part* p : project->parts())
            p->updateBoundings(true);
    }

    OperationBase* op(int partIndex, int index) const { return project->part(partIndex)->operation(index); }
    std::vector<int> codes(const std::vector<ItemWarning>& warnings) const
    {
        std::vector<int> out;
        for (const ItemWarning& w : warnings)
            out.push_back(w.code);
        return out;
    }
};

TEST_F(ProjectStatusTest, FindErrorsReportsTheFirstFailingPartAndRefreshesTheRest)
{
    // 7 is neither an index in this project nor -1, so the checks below show that the call writes
    // both outputs even when it finds no error.
    int failingPart = 7, failingOperation = 7;
    ASSERT_EQ(project->findErrors(&failingPart, &failingOperation, nullptr), 0);
    EXPECT_EQ(failingPart, -1);
    EXPECT_EQ(failingOperation, -1);
    EXPECT_TRUE(project->isValid());

    // Parts 1 and 2 fail; part 1 through its second operation, which has no name.
    project->part(1)->addGeometryOperation(drivers.ball)->setName("");
    project->part(2)->setName("");
    const int expected = static_cast<int>(OperationError::NameMissing);
    EXPECT_EQ(project->findErrors(&failingPart, &failingOperation, nullptr), expected);
    EXPECT_EQ(failingPart, 1);
    // The part's original operation has index 0, so the added one is 1.
    EXPECT_EQ(failingOperation, 1);
    // The search reports part 1 but still goes on to part 2, whose status would otherwise stay out
    // of date.
    EXPECT_EQ(project->part(2)->status(), static_cast<int>(PartError::NameMissing));
}

TEST_F(ProjectStatusTest, ProjectWithoutMachineIsInvalidButRefreshesEveryPart)
{
    KvProject bare(false, nullptr);
    bare.addNewPart(drivers.ball);
    bare.addNewPart(drivers.ball);
    int failingPart = 7, failingOperation = 7;
    // The error belongs to the project itself, so no part or operation index is given.
    EXPECT_EQ(bare.findErrors(&failingPart, &failingOperation, nullptr), 1);
    EXPECT_EQ(failingPart, -1);
    EXPECT_EQ(failingOperation, -1);
    // A status of -1 means not checked yet. Any other value will do here, because the point is
    // that the missing machine does not end the walk early.
    for (Part* p : bare.parts())
        EXPECT_NE(p->status(), -1);
    EXPECT_FALSE(bare.isValid());
}

TEST_F(ProjectStatusTest, ChainStatusChecksEachPartWhereTheChainEntersIt)
{
    // A (part 0) -> B (part 1) -> C (part 1)
    OperationBase* a = op(0, 0);
    OperationBase* b = op(1, 0);
    OperationBase* c = project->part(1)->addGeometryOperation(drivers.ball);
    ASSERT_TRUE(a->setChainedOperation(b));
    ASSERT_TRUE(b->setChainedOperation(c));
    int failingPart = 7, failingOperation = 7;
    EXPECT_EQ(project->chainStatus(a, &failingPart, &failingOperation), 0);
    EXPECT_EQ(failingPart, -1);

    c->setName("");
    EXPECT_EQ(project->chainStatus(a, &failingPart, &failingOperation), int(OperationError::NameMissing));
    EXPECT_EQ(failingPart, 1);
    EXPECT_EQ(failingOperation, 1);
    // Part 1 is checked before B and C.
    project->part(1)->setName("");
    EXPECT_EQ(project->chainStatus(a, &failingPart, &failingOperation), int(PartError::NameMissing));
    EXPECT_EQ(failingPart, 1);
    // C's name is still empty, so two errors are present and the order of checking decides. The -1
    // says that the part itself failed, not one of its operations.
    EXPECT_EQ(failingOperation, -1);
    EXPECT_EQ(project->countGeometryOperationsInChain(a), 3);
    // Counting starts at the given operation and goes forward: B and C, without A, which leads to
    // B.
    EXPECT_EQ(project->countGeometryOperationsInChain(b), 2);
    // C ends the chain and links to nothing, yet being linked to counts. One chained operation in
    // the list is enough, as op(2, 0) stands alone.
    EXPECT_TRUE(project->anyChained({op(2, 0), c}));
    EXPECT_FALSE(project->anyChained({op(2, 0)}));
}

TEST_F(ProjectStatusTest, ChainWalksStopOnACycle)
{
    // A damaged project file can link operations in a ring; the user's edits cannot.
    OperationBase* a = op(0, 0);
    OperationBase* b = op(1, 0);
    // Writes the link straight into the commands, past the operation's own setter, which can turn
    // a link down.
    a->startEndCommands().setChainedOperation(b);
    b->startEndCommands().setChainedOperation(a);
    int failingPart = 7, failingOperation = 7;
    EXPECT_EQ(project->chainStatus(a, &failingPart, &failingOperation), 0);
    // A and B count once each, although B leads back to A.
    EXPECT_EQ(project->countGeometryOperationsInChain(a), 2);
    // This call and the next have no result to check; returning at all is the test, since an
    // unguarded walk would never end.
    project->chainWarnings(a);
    project->showChainToolpaths(0, a);
    EXPECT_EQ(project->expandChains({a}).size(), 2u);
}

TEST_F(ProjectStatusTest, ChainWarningsKeepTheFirstRecordOfEachCode)
{
    // Both parts' custom ambient levels lie below their cutters: each reports code 16.
    for (Part* p : project->parts()) {
        // The cast is unchecked, so the first operation of each part has to be an Operation.
        const double lowest = static_cast<Operation*>(p->operation(0))->lowestToolZWithSkin(false);
        p->setAmbientLevel(2, lowest - 1.0);
    }
    OperationBase* a = op(0, 0);
    OperationBase* b = op(1, 0);
    ASSERT_TRUE(a->setChainedOperation(b));
    const std::vector<ItemWarning> warnings = project->chainWarnings(a);
    int ambient = 0;
    for (const ItemWarning& w : warnings)
        if (w.code == int(PartWarning::AmbientBelowBlock)) {
            ++ambient;
            // The chain enters part 0 first, so its record is the one kept and part 1's is
            // dropped.
            EXPECT_EQ(w.partIndex, 0);
        }
    EXPECT_EQ(ambient, 1);
    const std::vector<int> all = codes(warnings);
    // Compares all pairs, so a repeat of any other code fails too.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i], all[j]);
}

TEST_F(ProjectStatusTest, PartWarningsFollowCutterAmbientAndRotation)
{
    Part* p = part;
    auto* operation = static_cast<Operation*>(p->operation(0));
    // The level is set to the cutter's lowest point minus ambientBelowLowest. At 0.0 it lies
    // exactly there and gives no warning; 0.001 lower gives 16. The rotary row combines the ball
    // cutter with a low level, yet expects neither 15 nor 16.
    struct Case {
        const char* name;
        Cutter* cutter;
        int ambientMethod;
        double ambientBelowLowest;
        bool rotary;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"flat cutter at the block bottom", drivers.flat, 0, 0.0, false, {}},
        {"ball reaches below the block", drivers.ball, 0, 0.0, false, {15}},
        {"custom level at the cutters' lowest", drivers.flat, 2, 0.0, false, {}},
        {"custom level just below", drivers.flat, 2, 0.001, false, {16}},
        {"rotary part: neither, and a block too large to turn", drivers.ball, 2, 0.001, true, {14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drivers.machine->setRotationAxis(c.rotary, 1.0);
        p->setUseRotationAxis(c.rotary, false);
        // Must come before the level is set, which is derived from this cutter's lowest point and
        // would otherwise use the previous row's cutter.
        operation->setCutter(c.cutter, false);
        p->setAmbientLevel(c.ambientMethod, operation->lowestToolZWithSkin(false) - c.ambientBelowLowest);
        std::vector<ItemWarning> warnings;
        p->getWarnings(warnings, true, -1);
        EXPECT_EQ(codes(warnings), c.expected);
        for (const ItemWarning& w : warnings) {
            EXPECT_EQ(w.partIndex, 0);
            EXPECT_EQ(w.operationIndex, -1);
        }
    }
    // The last row leaves rotation on, so it is turned off in both machine and part before the
    // lists are compared.
    drivers.machine->setRotationAxis(false, 1.0);
    p->setUseRotationAxis(false, false);
    // Without partOnly the operations' records follow the part's.
    std::vector<ItemWarning> partOnly, all;
    p->getWarnings(partOnly, true, -1);
    p->getWarnings(all, false, -1);
    const std::vector<ItemWarning> own = operation->getWarnings();
    // Stops the test on a mismatch, because the loop below would then index past the end of all.
    // The part has one operation, so its records make up the whole remainder.
    ASSERT_EQ(all.size(), partOnly.size() + own.size());
    for (std::size_t i = 0; i < own.size(); ++i)
        EXPECT_EQ(all[partOnly.size() + i].code, own[i].code);
}

TEST_F(ProjectStatusTest, MillingTimeTotalsWithoutToolpathsAreZero)
{
    // Starting from 7 shows that the zeros are written by the call and not left over.
    int count = 7;
    std::int64_t length = 7, time = 7, corrected = 7;
    part->millingTimeTotals(-1, count, length, time, corrected, false);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(time, 0);
    EXPECT_EQ(corrected, 0);
    EXPECT_EQ(part->millingTimeTotal(), 0);
}

} // namespace
} // namespace kelvora::test
