#include "projectfile/stored_default_project.h"

#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "foundation/settings/settings.h"
#include "model/application_context.h"
#include "model/kv_project.h"
#include "model/part.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <memory>

namespace kelvora {
namespace {

class StoredDefaultProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearStore();
        context = std::make_unique<ApplicationContext>();
        const std::string folder = test::dataPath("model/data/drivers/");
        EXPECT_TRUE(context->loadDriverFiles({folder + "scenario.ppr", folder + "scenario.mch"}).empty());
        machine = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Scenario Router", true));
        ASSERT_NE(machine, nullptr);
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
    MillingMachine* machine = nullptr;
};

TEST_F(StoredDefaultProjectTest, WrittenDefaultsReadBackAndSeedNewProjects)
{
    auto defaults = std::make_unique<StoredDefaultProject>();
    KvProject& project = *defaults->project();
    project.addNewPart(nullptr);
    project.setMillingMachine(machine);
    project.setNotes({"template note"});
    project.setFlipNormals(true);
    project.setUseTranslationForAmbient(false);
    project.setUseDimensionScalingForBitmap(true);
    Settings store;
    defaults->save(store, false);
    EXPECT_EQ(store.qsettings().value("8.1/Defaults/Kelvora Project/Machine").toString(), "Scenario Router");
    EXPECT_FALSE(store.qsettings().contains("8.1/Defaults/Kelvora Project/Version"));

    // Unchanged since the save: a second save writes nothing.
    store.qsettings().remove("8.1/Defaults/Kelvora Project/FlipNormals");
    defaults->save(store, false);
    EXPECT_FALSE(store.qsettings().contains("8.1/Defaults/Kelvora Project/FlipNormals"));
    defaults->save(store, true);
    EXPECT_TRUE(store.qsettings().contains("8.1/Defaults/Kelvora Project/FlipNormals"));

    auto loaded = std::make_unique<StoredDefaultProject>();
    EXPECT_EQ(loaded->load(store, nullptr), 0);
    KvProject& copy = *loaded->project();
    EXPECT_EQ(copy.millingMachine(), machine);
    EXPECT_EQ(copy.notes(), project.notes());
    EXPECT_TRUE(copy.flipNormals());
    EXPECT_FALSE(copy.useTranslationForAmbient());
    EXPECT_TRUE(copy.useDimensionScalingForBitmap());
    EXPECT_EQ(copy.numberOfParts(), 1);
    EXPECT_FALSE(copy.isModified());

    context->setDefaultProject(std::move(loaded));
    const std::unique_ptr<KvProject> fresh = KvProject::createNewProject();
    EXPECT_TRUE(fresh->flipNormals());
    EXPECT_FALSE(fresh->useTranslationForAmbient());
}

TEST_F(StoredDefaultProjectTest, FirstStartTakesTheLibrarysFirstMachineWithoutReport)
{
    Settings store;
    StoredDefaultProject defaults;
    EXPECT_EQ(defaults.load(store, nullptr), 0);
    EXPECT_EQ(defaults.project()->millingMachine(), machine);
    EXPECT_TRUE(defaults.project()->skipBackfaces());
}

} // namespace
} // namespace kelvora
