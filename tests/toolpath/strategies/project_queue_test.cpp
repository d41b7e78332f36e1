// The calculate commands of a two-part project on the real scheduler with the registered
// strategies: what the views show is queued once, every operation calculates once, each part's
// simulation starts after its operations, and operations that fail their checks are counted,
// not queued.

#include "grid3d/mesh_fixture.h"
#include "toolpath/core/calc_fakes.h"
#include "toolpath/strategies/two_part_project.h"

#include "model/project/validation_codes.h"
#include "toolpath/core/calculation_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

class ProjectQueueTest : public ::testing::Test, public TwoPartProject {
protected:
    ProjectQueueTest() : TwoPartProject(MeshFixture::hemisphereFacets(), true)
    {
        CalculationPool& pool = *project->calculationPool();
        pool.setManager(&manager);
        pool.setCaptionFormats("%s of %s", "Simulation of %s");
    }
    // The pool reports to the manager: the project goes first.
    ~ProjectQueueTest() override { project.reset(); }

    FakeManager manager;
};

std::size_t indexOf(const std::vector<std::string>& captions, const std::string& caption)
{
    return std::size_t(std::find(captions.begin(), captions.end(), caption) - captions.begin());
}

TEST_F(ProjectQueueTest, ViewsQueueEachOperationOnceAndSimulationsAfterTheirOperations)
{
    int failingPart = 7, failingOperation = 7;
    ASSERT_EQ(project->findErrors(&failingPart, &failingOperation, nullptr), 0);

    int queued = -1, errors = -1;
    ASSERT_TRUE(project->queueForViews(&queued, &errors, false));
    EXPECT_EQ(queued, 3);
    EXPECT_EQ(errors, 0);
    project->calculationPool()->finishPendingCalculations();

    EXPECT_TRUE(manager.reports.empty()) << "a job failed: " << manager.reports.size();
    ASSERT_TRUE(manager.lastDialog);
    const std::vector<std::string>& captions = manager.lastDialog->captions;
    ASSERT_EQ(captions.size(), 5u);
    for (const char* op : {"A1 of Part A", "A2 of Part A", "B1 of Part B"})
        EXPECT_EQ(std::count(captions.begin(), captions.end(), op), 1) << op;
    EXPECT_GT(indexOf(captions, "Simulation of Part A"), indexOf(captions, "A1 of Part A"));
    EXPECT_GT(indexOf(captions, "Simulation of Part A"), indexOf(captions, "A2 of Part A"));
    EXPECT_GT(indexOf(captions, "Simulation of Part B"), indexOf(captions, "B1 of Part B"));
    EXPECT_LT(indexOf(captions, "Simulation of Part B"), captions.size());
    for (OperationBase* op : project->allOperations())
        EXPECT_TRUE(op->isToolpathCalculated(true)) << op->name();

    // Everything is calculated: nothing more to queue, and the lists come from the results.
    std::vector<OperationBase*> empty, withWarnings;
    EXPECT_EQ(project->queueAllToolpaths(0, &empty, &withWarnings), -1);
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(project->queueForViews(&queued, &errors, false));
    EXPECT_EQ(queued, 0);
}

TEST_F(ProjectQueueTest, FailedChecksAreCountedOnceAndNotQueued)
{
    Part* b = project->part(1);
    b->setWindowLayout(3); // two views: the failing operation shows in both
    ASSERT_EQ(b->numberOfViews(), 2);
    b->operation(0)->setName("");

    int failingPart = 7, failingOperation = 7;
    EXPECT_EQ(project->findErrors(&failingPart, &failingOperation, nullptr), int(OperationError::NameMissing));
    EXPECT_EQ(failingPart, 1);
    EXPECT_EQ(failingOperation, 0);

    int queued = -1, errors = -1;
    ASSERT_TRUE(project->queueForViews(&queued, &errors, false));
    EXPECT_EQ(queued, 2);
    // The failed operation once, and part B's simulation in its first view: a failing part
    // then hides its calculated displays, so the second view asks for nothing more.
    EXPECT_EQ(errors, 2);
    EXPECT_FALSE(b->scene(1)->isSimulationVisible());
    project->calculationPool()->finishPendingCalculations();
    EXPECT_FALSE(b->operation(0)->isToolpathCalculated(false));
    EXPECT_TRUE(project->part(0)->operation(0)->isToolpathCalculated(true));
}

TEST_F(ProjectQueueTest, QueueAllToolpathsRunsThePoolAndReportsTheActivePart)
{
    project->setActivePartIndex(0);
    std::vector<OperationBase*> empty, withWarnings;
    EXPECT_EQ(project->queueAllToolpaths(0, &empty, &withWarnings), 0);
    ASSERT_TRUE(manager.lastDialog);
    EXPECT_EQ(manager.lastDialog->captions.size(), 3u);
    for (OperationBase* op : project->allOperations())
        EXPECT_TRUE(op->isToolpathCalculated(true)) << op->name();
}

} // namespace
} // namespace kelvora::test
