// The welcome dialog of the first start: what it asks for before OK, and the default project
// and preferences it leaves.

#include "dialogs/preferences/dlg_initial_settings.h"

#include "dialogs/preferences/preferences_fixture.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "projectfile/stored_default_project.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/radio_group.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

// Runs the first-start dialog against libraries and a default project that the fixture builds in
// the shared context. Each dialog is constructed from a machine name, a unit id and a project type
// id; two tests then call accept() directly and read the outcome from the context, while the third
// looks only at the preselected widgets. The set-up has to come first, because the tests compare
// cutters by address with the ones it put into the library.
class InitialSettingsTest : public PreferencesTest {
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        // Added drivers are written into the library's folder: the test's own.
        context->cutterLibrary().loadFiles(driversFolder, {});
        context->machineLibrary().loadFiles(driversFolder, {});
        // The plain pointer is taken before the move, since the library owns the cutter afterwards
        // and the unique_ptr is left empty.
        auto ball = std::make_unique<Cutter>(CutterType::BallNose, 6.0);
        metricBall = ball.get();
        context->cutterLibrary().addTool(std::move(ball), "ball-mm");
        // A second ball nose, a quarter inch across (25.4 / 4 = 6.35), so that finding metricBall
        // shows a choice between two cutters of the same type.
        context->cutterLibrary().addTool(std::make_unique<Cutter>(CutterType::BallNose, 6.35), "ball-inch");
        auto flat = std::make_unique<Cutter>(CutterType::Flat, 6.0);
        metricFlat = flat.get();
        context->cutterLibrary().addTool(std::move(flat), "flat-mm");
        // Two machines, so that a saved name and the fallback give different selections.
        for (const char* name : {"Router", "ISO plain G-codes - mm"}) {
            auto machine = std::make_unique<MillingMachine>();
            machine->setName(name);
            context->machineLibrary().addTool(std::move(machine), name);
        }
        context->setDefaultProject(StoredDefaultProject::create());
        // As read at a first start: one part with the default operations, no operation yet.
        context->defaultProject()->project()->addNewPart(nullptr);
    }
    void TearDown() override
    {
        context->destroyDefaultProject(); // its operations hold this test's cutters
        PreferencesTest::TearDown();
    }

    Cutter* metricBall = nullptr;
    Cutter* metricFlat = nullptr;
};

TEST_F(InitialSettingsTest, AsksForUnitAndTypeThenStoresAGeometryDefaultProject)
{
    // An empty machine name and -1 for both ids stand for nothing saved: the machine falls back to
    // a default, but unit and type stay unchosen.
    DlgInitialSettings dialog(QString(), -1, -1, true);
    EXPECT_EQ(dialog.comboMachines()->currentText(), "ISO plain G-codes - mm");
    const ProductVersion version = ProductVersion::current();
    EXPECT_EQ(dialog.findChild<QLabel*>("labelCongratulations")->text(),
              QStringLiteral("Congratulations with the successful installation of Kelvora %1.%2!")
                  .arg(version.major())
                  .arg(version.minor()));
    EXPECT_FALSE(saveDialogScreenshot(dialog, "preferences_initial_settings").empty());

    // Each missing choice is named in turn; nothing is written meanwhile.
    messages.answer(QMessageBox::Ok);
    messages.answer(QMessageBox::Ok);
    // With both choices missing, this accept reports the unit alone; once id 0 is checked, the
    // second reports the type. That makes two messages in all, not three.
    dialog.accept();
    dialog.unitGroup()->setCheckedId(0);
    dialog.accept();
    ASSERT_EQ(messages.requests.size(), 2u);
    EXPECT_EQ(messages.requests[0].text, "The measurement unit is obligatory.");
    EXPECT_EQ(messages.requests[1].text, "The project type is obligatory.");
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.projectTypeGroup()->setCheckedId(1);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    Part* part = context->defaultProject()->defaultPart();
    ASSERT_NE(part, nullptr);
    // The part had no operation before, so this one comes from accepting the dialog.
    ASSERT_EQ(part->numberOfOperations(), 1);
    EXPECT_TRUE(part->operation(0)->isGeometryOperation());
    EXPECT_EQ(part->operation(0)->cutter(), metricBall);
    EXPECT_FALSE(storedPreferences().isInch());
}

// A default project made while the unit was inch: choosing mm gives the part's default
// operations (the templates of every new operation) the metric cutters as well.
TEST_F(InitialSettingsTest, MmResetsTheDefaultOperationsOfAnInchDefaultProject)
{
    // The set-up's project was made under the earlier unit, so it is replaced by one created after
    // the switch to inch.
    context->destroyDefaultProject();
    context->preferences().setDistanceUnit(true);
    context->setDefaultProject(StoredDefaultProject::create());
    context->defaultProject()->project()->addNewPart(nullptr);
    Part* part = context->defaultProject()->defaultPart();
    ASSERT_NE(part, nullptr);
    // Without this precondition the checks below could pass even if accept() changed no cutter.
    ASSERT_NE(part->defaultOperation(OperationBase::kGeometry)->cutter(), metricBall);

    DlgInitialSettings dialog(QString(), 0, 1, true);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Fetched again, so that the checks do not rely on a pointer obtained before accept().
    part = context->defaultProject()->defaultPart();
    for (const int type : {OperationBase::kGeometry, OperationBase::kBitmap})
        EXPECT_EQ(part->defaultOperation(type)->cutter(), metricBall) << type;
    // The vector template takes the flat cutter, unlike the geometry and bitmap ones.
    EXPECT_EQ(part->defaultOperation(OperationBase::kVector)->cutter(), metricFlat);
    ASSERT_EQ(part->numberOfOperations(), 1);
    EXPECT_EQ(part->operation(0)->cutter(), metricBall);
}

TEST_F(InitialSettingsTest, SavedChoicesArePreselected)
{
    // Unit 1 and type 2 differ, so ids passed to the wrong group would show.
    DlgInitialSettings saved(QStringLiteral("Router"), 1, 2, true);
    EXPECT_EQ(saved.comboMachines()->currentText(), "Router");
    EXPECT_EQ(saved.unitGroup()->checkedId(), 1);
    EXPECT_EQ(saved.projectTypeGroup()->checkedId(), 2);
    // A name that matches no machine in the library ends at the same fallback as an empty one.
    DlgInitialSettings unknown(QStringLiteral("Gone"), 0, 0, true);
    EXPECT_EQ(unknown.comboMachines()->currentText(), "ISO plain G-codes - mm");
}

} // namespace
} // namespace kelvora::test
