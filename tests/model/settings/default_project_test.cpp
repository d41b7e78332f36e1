// New projects and new operations seeded from the default project held by the application
// context, over the context's own driver libraries.

#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/core/product_version.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

namespace kelvora {
namespace {

class FakeDefaultProject : public DefaultProject {
public:
    explicit FakeDefaultProject(MillingMachine* machine) : m_project(true, machine) { m_project.addNewPart(nullptr); }
    KvProject* project() override { return &m_project; }
    Part* defaultPart() override { return m_project.part(0); }
    int load(ISettings&, std::string*) override { return 0; }
    int loadFrom(ISettings&, const std::string&, const ProductVersion&) override { return 0; }
    void save(ISettings&, bool) override { ++saves; }
    void prepareOperations() override {}
    int saves = 0;

private:
    KvProject m_project;
};

class NewProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearStore();
        context = std::make_unique<ApplicationContext>();
        const std::string folder = test::dataPath("model/data/drivers/");
        const auto failed = context->loadDriverFiles(
            {folder + "scenario.ppr", folder + "scenario.mch", folder + "ball6.ctr", folder + "flat3.ctr"});
        EXPECT_TRUE(failed.empty());
        auto holder =
            std::make_unique<FakeDefaultProject>(dynamic_cast<MillingMachine*>(context->machineLibrary().first()));
        defaults = holder.get();
        context->setDefaultProject(std::move(holder));
    }
    void TearDown() override
    {
        context.reset();
        clearStore();
    }
    static void clearStore()
    {
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.clear();
        raw.sync();
    }

    std::unique_ptr<ApplicationContext> context;
    FakeDefaultProject* defaults = nullptr;
};

TEST_F(NewProjectTest, NewProjectTakesTheFirstMachineAndTheDefaultTemplates)
{
    Part* templatePart = defaults->defaultPart();
    ASSERT_TRUE(templatePart->ownsDefaultOperations());
    OperationBase* templateGeometry = templatePart->defaultOperation(OperationBase::kGeometry);
    ASSERT_NE(templateGeometry, nullptr);
    EXPECT_EQ(templateGeometry->cutter(),
              context->cutterLibrary().getDefaultBallCutter(context->preferences().isInch()));
    templateGeometry->setPlungeRate(40);

    std::unique_ptr<KvProject> project = KvProject::createNewProject();
    EXPECT_EQ(project->millingMachine(), defaults->project()->millingMachine());
    ASSERT_EQ(project->numberOfParts(), 1);
    EXPECT_FALSE(project->isModified());
    Part* part = project->part(0);
    EXPECT_FALSE(part->ownsDefaultOperations());
    ASSERT_EQ(part->numberOfOperations(), 1);
    EXPECT_EQ(part->firstOperation()->plungeRate(), 40);

    OperationBase* added = part->addGeometryOperation(nullptr);
    EXPECT_EQ(added->plungeRate(), 40); // copied from the template's last 3D operation
    EXPECT_EQ(added->cutter(), templateGeometry->cutter());
}

// Starting over with one kind of data leaves one operation of that kind, named as the template's
// operation of that kind (the old one is gone before it is made, so that its name stays free),
// and the part's simulation resolution on the same step of its own kind's ladder as the
// template's on its.
TEST_F(NewProjectTest, StartingOverWithOneKindTakesTheTemplatesResolutionStep)
{
    Part* templatePart = defaults->defaultPart();
    ASSERT_EQ(templatePart->simulationPresetKind(), 0);
    constexpr int kStep = 3;
    templatePart->setSimulationResolution(Part::presetValue(kStep, 0));
    struct Case {
        const char* name;
        int operationType;
        int kind; // the ladder of the part with that data
    };
    const Case cases[] = {{"vector", 0, 1}, {"bitmap", 2, 0}, {"geometry", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<KvProject> project = KvProject::createNewProject();
        Part* part = project->part(0);
        part->setSimulationResolution(Part::presetValue(1, part->simulationPresetKind()));
        project->resetToSingleOperation(c.operationType);
        ASSERT_EQ(part->numberOfOperations(), 1);
        EXPECT_EQ(part->firstOperation()->type(), c.operationType);
        EXPECT_EQ(part->firstOperation()->name(), templatePart->lastOperationOfType(c.operationType)->name());
        ASSERT_EQ(part->simulationPresetKind(), c.kind);
        EXPECT_EQ(part->simulationResolution(), Part::presetValue(kStep, c.kind));
    }
}

TEST_F(NewProjectTest, SaveAllWritesTheRevisionAndTheDefaultProject)
{
    EXPECT_TRUE(context->saveAll().empty());
    EXPECT_EQ(defaults->saves, 1);
    EXPECT_EQ(context->lastRevisionUsed(), buildNumber());
}

} // namespace
} // namespace kelvora
