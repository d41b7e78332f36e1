/*
 * Checks how a default project is kept in the user's settings: what a save writes, what a load
 * restores, how a machine's speeds reach the operations, and what a load from an emptied store
 * gives. Data goes from a StoredDefaultProject through Settings into the store, then back into a
 * second instance that is compared with the first. Raw QSettings objects look at the same store
 * from outside, to clear it or list its keys.
 */
#include "projectfile/stored_default_project.h"

#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "foundation/settings/settings.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "drivers/cutter.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <map>
#include <string>
#include <vector>
#include <memory>

namespace kelvora {
namespace {

// The store belongs to the user account, not to one test, so it is cleared on both sides of each
// test, and tests using it cannot run side by side.
class StoredDefaultProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearStore();
        context = std::make_unique<ApplicationContext>();
        const std::string folder = test::dataPath("model/data/drivers/");
        EXPECT_TRUE(context->loadDriverFiles({folder + "scenario.ppr", folder + "scenario.mch"}).empty());
        machine = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Scenario Router", true));
        // A fatal failure in SetUp keeps the test body from running, so the tests use machine
        // without checking it again.
        ASSERT_NE(machine, nullptr);
    }
    void TearDown() override
    {
        // The context goes before the store is cleared, so anything written during its destruction
        // is wiped too. From here on machine dangles.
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
    // Owned by the context's machine library, hence valid only as long as context is.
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
    // The key removed above serves as a probe: with false it stays away, with true the save writes
    // it again although nothing changed.
    defaults->save(store, true);
    EXPECT_TRUE(store.qsettings().contains("8.1/Defaults/Kelvora Project/FlipNormals"));

    auto loaded = std::make_unique<StoredDefaultProject>();
    EXPECT_EQ(loaded->load(store, nullptr), 0);
    KvProject& copy = *loaded->project();
    // The store holds the machine's name; the load must resolve it to the very object in the
    // library, so pointers are compared.
    EXPECT_EQ(copy.millingMachine(), machine);
    EXPECT_EQ(copy.notes(), project.notes());
    EXPECT_TRUE(copy.flipNormals());
    EXPECT_FALSE(copy.useTranslationForAmbient());
    EXPECT_TRUE(copy.useDimensionScalingForBitmap());
    EXPECT_EQ(copy.numberOfParts(), 1);
    EXPECT_FALSE(copy.isModified());

    // Ownership moves to the context and loaded is null afterwards. createNewProject takes no
    // argument, so the flags checked below have to come from this default project.
    context->setDefaultProject(std::move(loaded));
    const std::unique_ptr<KvProject> fresh = KvProject::createNewProject();
    EXPECT_TRUE(fresh->flipNormals());
    EXPECT_FALSE(fresh->useTranslationForAmbient());
}

// Every key the default project writes, below the version group and "Defaults".
std::map<std::string, std::string> storedDefaults()
{
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
    // Keys come back relative to this group, with those of nested groups included, such as
    // "Kelvora Project/Machine".
    raw.beginGroup("8.1/Defaults");
    std::map<std::string, std::string> keys;
    for (const QString& key : raw.allKeys())
        keys[key.toStdString()] = raw.value(key).toString().toStdString();
    return keys;
}

// The keys whose values differ or that only one side has, for a readable failure.
std::vector<std::string> differences(const std::map<std::string, std::string>& a,
                                     const std::map<std::string, std::string>& b)
{
    // With A=1, B=2 against A=1, C=3 the result is "B = 2 / (none)" and "C = (none) / 3". The
    // second loop looks only for keys missing from a, so a differing value is not listed twice.
    std::vector<std::string> out;
    for (const auto& [key, value] : a)
        if (auto it = b.find(key); it == b.end() || it->second != value)
            out.push_back(key + " = " + value + " / " + (it == b.end() ? "(none)" : it->second));
    for (const auto& [key, value] : b)
        if (!a.count(key))
            out.push_back(key + " = (none) / " + value);
    return out;
}

TEST_F(StoredDefaultProjectTest, DefaultsReadBackToTheSameKeys)
{
    StoredDefaultProject defaults;
    KvProject& project = *defaults.project();
    project.addNewPart(nullptr);
    project.setMillingMachine(machine);
    project.setNotes({"a", "  b  "});
    // An empty store loads as true (see the last test), so false shows that the value was really
    // read.
    project.setSkipBackfaces(false);
    project.setPreserveCurveDirection(true);
    Part& part = *defaults.defaultPart();
    part.setTranslation(3, 2, 4, 0.0, 0.0, -1.5, 0.0);
    part.setAmbientLevel(2, -4.0);
    auto* geometry = dynamic_cast<Operation*>(part.defaultOperation(OperationBase::kGeometry));
    ASSERT_NE(geometry, nullptr);
    geometry->setStrategy(WaterlineTopDown);
    geometry->setSpeeds(22.5, 12000);
    auto* vector = dynamic_cast<VectorOperation*>(part.defaultOperation(OperationBase::kVector));
    ASSERT_NE(vector, nullptr);
    vector->setMachiningDepthZ(-3.5);
    {
        Settings store;
        defaults.save(store, true);
    }
    const std::map<std::string, std::string> written = storedDefaults();
    // Two empty maps would compare equal below, and the test would pass with nothing stored.
    ASSERT_FALSE(written.empty());

    StoredDefaultProject loaded;
    {
        Settings store;
        EXPECT_EQ(loaded.load(store, nullptr), 0);
    }
    // Without this, keys left by the first save would hide any that the second one fails to write.
    clearStore();
    {
        Settings store;
        // Forced, because a project just loaded counts as unmodified and a plain save could skip
        // it.
        loaded.save(store, true);
    }
    // Every key as it was, also the corner option of a bitmap operation whose area is empty once
    // read (the option is written as chosen, not as the empty area makes it take effect).
    EXPECT_EQ(differences(written, storedDefaults()), std::vector<std::string>{});
    EXPECT_FALSE(loaded.project()->isModified());
    // Equal keys show only that both saves agree; this checks the number in the loaded model
    // itself.
    EXPECT_DOUBLE_EQ(loaded.defaultPart()->defaultOperation(OperationBase::kGeometry)->feedrate(), 22.5);
}

TEST_F(StoredDefaultProjectTest, SettingTheMachineGivesTheOperationsItsSpeeds)
{
    StoredDefaultProject defaults;
    Cutter laser(SpecialCutterKind::Laser);
    defaults.project()->addNewPart(&laser);
    Part& part = *defaults.defaultPart();
    ASSERT_NE(part.firstOperation(), nullptr);
    part.firstOperation()->setCutter(&laser, false);
    defaults.setMachine(machine);
    EXPECT_TRUE(defaults.hasMachine());
    // The laser operation is held against the speed for true and the bitmap default against the
    // one for false, so setMachine must choose for each operation.
    EXPECT_EQ(part.firstOperation()->spindlespeed(), machine->getDefaultSpindlespeed(true));
    EXPECT_DOUBLE_EQ(part.firstOperation()->feedrate(), machine->getDefaultFeedrate());
    const OperationBase* bitmap = part.defaultOperation(OperationBase::kBitmap);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->spindlespeed(), machine->getDefaultSpindlespeed(false));
    // laser was declared after defaults and is destroyed first, so the operation lets go of it
    // while it still exists.
    part.firstOperation()->setCutter(nullptr, false);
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
