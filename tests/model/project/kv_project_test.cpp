// A project with three parts worked on as the project tree and the dialogs do: parts and
// operations added, copied, moved and removed, the active part followed through its
// signal, and a chain of operations across two parts relinked and removed; an empty
// project's part lookups.

#include "model/project/kv_project.h"
#include "model/project/kv_project_signals.h"

#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "model/model_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora {
namespace {

// Starts each test with the three parts "part", "part [#2]" and "part [#3]", the last one active,
// and logs active part changes as "current<-previous".
class ProjectScenarioTest : public ::testing::Test {
protected:
    ProjectScenarioTest()
    {
        project = std::make_unique<KvProject>(false, drivers.machine);
        // The names are turned into text while the signal runs, so the log stays readable after a
        // part has been removed.
        project->projectSignals().activePartChanged.connect([this](const Part* current, const Part* previous) {
            emitted.push_back(nameOf(current) + "<-" + nameOf(previous));
        });
        for (int i = 0; i < 3; ++i)
            project->addNewPart(drivers.ball);
        // Adding the parts may already have emitted signals; the log is emptied so that a test
        // sees only its own.
        emitted.clear();
    }

    static std::string nameOf(const Part* part) { return part ? part->name() : std::string("null"); }

    std::vector<std::string> partNames() const
    {
        std::vector<std::string> names;
        for (Part* part : project->parts())
            names.push_back(part->name());
        return names;
    }

    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    std::vector<std::string> emitted;
};

TEST_F(ProjectScenarioTest, PartsGetUniqueNamesAndADefaultOperation)
{
    EXPECT_EQ(partNames(), (std::vector<std::string>{"part", "part [#2]", "part [#3]"}));
    // A newly added part becomes the active one, so the index ends at 2.
    EXPECT_EQ(project->activePartIndex(), 2);
    for (Part* part : project->parts()) {
        ASSERT_EQ(part->numberOfOperations(), 1);
        const OperationBase* first = part->firstOperation();
        EXPECT_EQ(first->type(), OperationBase::kGeometry);
        EXPECT_EQ(first->name(), "Geometry operation");
        EXPECT_EQ(first->cutter(), drivers.ball);
        EXPECT_TRUE(first->useRoughingLayers()); // the first 3D operation roughs
        EXPECT_EQ(part->checkStatus(true, -1), 0);
    }

    Part* copy = project->copyPart(*project->part(1));
    // The copy of "part [#2]" gets the next number for the base name "part"; no second suffix is
    // put behind the first.
    EXPECT_EQ(copy->name(), "part [#4]");
    EXPECT_EQ(project->activePart(), copy);
    EXPECT_EQ(emitted, (std::vector<std::string>{"part [#4]<-part [#3]"}));
}

TEST_F(ProjectScenarioTest, OperationsAreAddedCopiedMovedAndRemoved)
{
    Part* part = project->part(0);
    OperationBase* first = part->firstOperation();
    VectorOperation* vector = part->addVectorOperation(drivers.flat);
    OperationBase* second = part->addOperation(OperationBase::kGeometry, nullptr);
    EXPECT_EQ(vector->name(), "Vector operation");
    EXPECT_EQ(second->name(), "Geometry operation [#2]");
    EXPECT_EQ(second->cutter(), drivers.flat); // the cutter of the last operation
    EXPECT_FALSE(second->useRoughingLayers());

    first->setPlungeRate(40);
    OperationBase* copy = part->copyOperation(first);
    EXPECT_EQ(copy->name(), "Geometry operation [#3]");
    EXPECT_EQ(copy->plungeRate(), 40);
    EXPECT_EQ(part->numberOfOperations(), 4);

    // The list goes from first, vector, second, copy to vector, second, copy, first. The vector
    // operation in front is not a 3D one, so the roughing role passes to the second operation.
    EXPECT_TRUE(part->moveChild(0, 3));
    EXPECT_EQ(part->operation(3), first);
    EXPECT_EQ(part->firstGeometryOperation(), second);
    EXPECT_TRUE(second->useRoughingLayers()); // the new first 3D operation roughs

    EXPECT_TRUE(part->removeOperationAt(3, true, true));
    // Three operations are left after the first call, so index 3 is now past the end and the same
    // call fails.
    EXPECT_FALSE(part->removeOperationAt(3, true, true));
    EXPECT_EQ(part->numberOfOperations(), 3);
    // The remaining geometry operations keep their numbered names; the plain name is not handed on
    // to one of them.
    EXPECT_EQ(part->operationByName("Geometry operation"), nullptr);
}

TEST_F(ProjectScenarioTest, ActivePartFollowsMovesAndRemovals)
{
    // Part [#2] is made active and the log and flag are cleared, so that setting the same part
    // again can be shown to do nothing.
    project->setActivePartIndex(1);
    emitted.clear();
    project->setUnmodified();
    project->setActivePart(project->part(1));
    EXPECT_TRUE(emitted.empty());
    EXPECT_FALSE(project->isModified());

    // The order becomes part [#2], part [#3], part. The active index drops from 1 to 0 because it
    // follows the object and not the position.
    EXPECT_TRUE(project->moveChild(0, 2)); // part [#2] was active at 1
    EXPECT_EQ(project->activePartIndex(), 0);
    EXPECT_EQ(partNames(), (std::vector<std::string>{"part [#2]", "part [#3]", "part"}));
    EXPECT_TRUE(project->moveChild(0, 2)); // the active part itself moves
    EXPECT_EQ(project->activePartIndex(), 2);
    EXPECT_TRUE(emitted.empty()); // the active part is the same object

    // Part [#3] goes and leaves part, part [#2], so the active index falls from 2 to 1.
    EXPECT_TRUE(project->removePart(0)); // before the active one: same part, new index
    EXPECT_EQ(project->activePartIndex(), 1);
    // There is no part behind the removed one to take its place, so the part before it becomes
    // active.
    EXPECT_TRUE(project->removePart(1)); // the active last part
    EXPECT_EQ(project->activePartIndex(), 0);
    EXPECT_TRUE(project->removePart(0)); // the only part
    EXPECT_EQ(project->activePartIndex(), -1);
    EXPECT_FALSE(project->removePart(0));
    // Each successful removal emits once, even the first, where the active part stays the same
    // object. The previous part is null in all three signals, so a receiver can't learn from it
    // which part was active. The failed removal adds nothing.
    EXPECT_EQ(emitted, (std::vector<std::string>{"part [#2]<-null", "part<-null", "null<-null"}));
}

TEST_F(ProjectScenarioTest, ChainAcrossPartsIsRelinkedAndRemoved)
{
    OperationBase* a = project->part(0)->firstOperation();
    OperationBase* b = project->part(1)->firstOperation();
    OperationBase* c = project->part(1)->addOperation(OperationBase::kGeometry, nullptr);
    // Builds the chain A, B, C, where A belongs to part 0 and the other two to part 1.
    EXPECT_TRUE(a->setChainedOperation(b));
    EXPECT_TRUE(b->setChainedOperation(c));
    EXPECT_EQ(project->firstOperationInChain(c), a);
    // The head is A although it belongs to the other part: a part reports the heads of the chains
    // its operations are in.
    EXPECT_EQ(project->part(1)->chainHeads(), (std::vector<OperationBase*>{a}));

    // a link closing the chain into a loop is refused and changes nothing
    c->setUnmodified();
    EXPECT_FALSE(c->setChainedOperation(a));
    EXPECT_EQ(c->chainedOperation(), nullptr);
    EXPECT_FALSE(c->isModified());
    // An operation linked to itself would be the shortest loop, so it is refused as well.
    EXPECT_FALSE(b->setChainedOperation(b));

    // relinking A to C unlinks B
    EXPECT_FALSE(a->setChainedOperation(c));
    EXPECT_EQ(b->chainedOperation(), nullptr);
    // Both links are set again so that the removal below starts from the full chain A, B, C.
    EXPECT_TRUE(a->setChainedOperation(b));
    EXPECT_TRUE(b->setChainedOperation(c));

    // Taking out the middle operation joins its neighbours, so A now links straight to C.
    EXPECT_TRUE(b->removeFromChain());
    EXPECT_EQ(a->chainedOperation(), c);
    EXPECT_FALSE(b->isInChain());
    std::vector<OperationBase*> list;
    // The count from A is 2, for A and C.
    EXPECT_EQ(project->appendChain(a, list), 2);

    // removing the part of C takes C out of the chain
    EXPECT_TRUE(project->removePart(1));
    // With C gone A has no neighbour left, and an operation on its own does not count as being in
    // a chain.
    EXPECT_EQ(a->chainedOperation(), nullptr);
    EXPECT_FALSE(a->isInChain());

    // a copy is never chained
    OperationBase* d = project->part(0)->addOperation(OperationBase::kGeometry, nullptr);
    EXPECT_TRUE(a->setChainedOperation(d));
    // A is copied while it links to D, so the null link below shows that copying drops it.
    OperationBase* copy = project->part(0)->copyOperation(a);
    EXPECT_EQ(copy->chainedOperation(), nullptr);
    EXPECT_TRUE(copy->isModified());
}

TEST(DefaultProjectPartTest, TheLastOperationOfATypeStaysTheDefault)
{
    test::ModelDrivers drivers;
    // The first argument makes this the default project, whose parts keep one default operation
    // per type even when their list is empty.
    KvProject defaults(true, drivers.machine);
    EXPECT_EQ(defaults.calculationPool(), nullptr);
    Part* part = defaults.part(defaults.addNewPart(drivers.ball));
    ASSERT_TRUE(part->ownsDefaultOperations());
    OperationBase* geometry = part->firstOperation();
    EXPECT_EQ(part->defaultOperation(OperationBase::kGeometry), geometry);
    EXPECT_NE(part->defaultOperation(OperationBase::kVector), nullptr);
    EXPECT_FALSE(geometry->useRoughingLayers()); // no roughing rule in the default project

    // The operation leaves the list but the object lives on as the default, so the pointer held
    // here stays valid for the checks below.
    EXPECT_TRUE(part->removeOperationAt(0, true, true));
    EXPECT_EQ(part->numberOfOperations(), 0);
    EXPECT_EQ(part->defaultOperation(OperationBase::kGeometry), geometry);
    EXPECT_EQ(part->firstGeometryOperation(), geometry);
    // With no geometry operation listed, adding one puts the default object back and gives it the
    // new cutter.
    EXPECT_EQ(part->addGeometryOperation(drivers.flat), geometry);
    EXPECT_EQ(geometry->cutter(), drivers.flat);

    // The default is already in the list this time, so a new object is made.
    OperationBase* second = part->addGeometryOperation(nullptr);
    EXPECT_NE(second, geometry);
    EXPECT_TRUE(part->removeOperationAt(0, true, true)); // the default leaves: the other takes over
    EXPECT_EQ(part->defaultOperation(OperationBase::kGeometry), second);

    Part* copied = defaults.copyPart(*part);
    // The part listed only the second operation when it was copied, so the copy has one too.
    EXPECT_EQ(copied->numberOfOperations(), 1);
}

TEST(ProjectTest, FilePathNamesTheProjectWithoutModifyingIt)
{
    test::ModelDrivers drivers;
    // Without a machine the project is not valid and its machine status is 1; the status is 0 at
    // the end, after a machine and a part have been added.
    KvProject project(false, nullptr);
    EXPECT_EQ(project.name(), "untitled");
    EXPECT_EQ(project.machineStatus(), 1);
    EXPECT_FALSE(project.isValid());
    project.setUnmodified();
    project.setFilePath("/data/jobs/Box.kvj");
    EXPECT_EQ(project.name(), "Box");
    EXPECT_FALSE(project.isModified());
    project.setFilePath("");
    EXPECT_EQ(project.name(), "untitled");

    project.setMillingMachine(drivers.machine);
    EXPECT_TRUE(project.isModified());
    EXPECT_TRUE(project.isDriverInUse(drivers.machine));
    // Only the machine was set, so the post counts as used by way of the machine.
    EXPECT_TRUE(project.isDriverInUse(drivers.post));
    // The cutter is not in use until a part is added with it, as the check after the addition
    // shows.
    EXPECT_FALSE(project.isDriverInUse(drivers.ball));
    project.addNewPart(drivers.ball);
    EXPECT_TRUE(project.isDriverInUse(drivers.ball));
    EXPECT_EQ(project.machineStatus(), 0);
}

TEST(EmptyProjectTest, ActivePartAndPartByNameDoNotCrash)
{
    test::ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    // Neither index exists in a project without parts; both calls have to leave the active part
    // null.
    project.setActivePartIndex(0);
    project.setActivePartIndex(-3);
    EXPECT_EQ(project.activePart(), nullptr);
    EXPECT_EQ(project.partByName("part"), nullptr);
}

} // namespace
} // namespace kelvora
