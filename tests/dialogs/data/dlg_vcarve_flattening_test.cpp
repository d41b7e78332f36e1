// The V-carve clean-up dialog over a library of test cutters: which flat cutter is preselected
// (the default vector operation's when flat, else the first flat one, else the first entry),
// the read-only name and allowance, and the block-edge sentence.

#include "dialogs/data/dlg_vcarve_flattening.h"
#include "data_dialog_fixture.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "projectfile/stored_default_project.h"
#include "support/test_env.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/txt.h"
#include "vector/extra_curves.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

namespace kelvora {
namespace {

// Loads driver files into an application context, builds a project whose vector operation uses a
// V-bit, and opens the dialog on that operation. Each test calls load itself, since the choice of
// library files decides what can be preselected. The dialog finds the default cutter through the
// context's default project, which a test may set between two dialogs. Machine and cutters are
// plain pointers into the context's libraries, so the project must go before the context.
class VCarveFlatteningTest : public ::testing::Test {
protected:
    // Library: "Ball 6" and "V-bit 90", with flats "Flat 3", "Flat 6" and "Flat 8" unless
    // withFlats is false.
    void load(bool withFlats)
    {
        context = std::make_unique<ApplicationContext>();
        const std::string drivers = test::dataPath("model/data/drivers/");
        const std::string cutters = test::dataPath("dialogs/vector_operation/data/");
        std::vector<std::filesystem::path> files = {drivers + "scenario.ppr", drivers + "scenario.mch",
                                                    drivers + "ball6.ctr", cutters + "vbit90.ctr"};
        // Leaving these files out gives a library with the ball cutter and the V-bit only, neither
        // of which is flat.
        if (withFlats)
            for (const char* name : {"flat6.ctr", "flat8.ctr"})
                files.push_back(cutters + name);
        if (withFlats)
            files.push_back(drivers + "flat3.ctr");
        // The call returns a list that is empty on success. Loading stops here otherwise, because
        // the lookups below would not find their entries.
        ASSERT_TRUE(context->loadDriverFiles(files).empty());
        machine = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Scenario Router", true));
        vbit = cutter("V-bit 90");
        project = std::make_unique<KvProject>(false, machine);
        project->addNewPart(vbit);
        // The part and its operation both use the V-bit, so the operation's own cutter is never a
        // valid choice for the clean-up.
        vcarve = project->part(0)->addVectorOperation(vbit);
    }
    // The project is released while the machine and cutters it points to still exist. The plain
    // pointers in the fixture are not used after this.
    void TearDown() override
    {
        project.reset();
        context.reset();
    }
    // The result is null when the entry found is not a Cutter. The row loop below relies on that
    // to pass over combo rows that do not name a cutter.
    Cutter* cutter(const std::string& name)
    {
        return dynamic_cast<Cutter*>(context->cutterLibrary().findByName(name, true));
    }
    // Replaces the context's default project by one whose operation of kind 0 uses the given
    // cutter. The cutter is set on the operation explicitly, so the test does not depend on what a
    // new part chooses, and the context takes over ownership.
    void setDefaultVectorCutter(Cutter* defaultCutter)
    {
        auto defaults = std::make_unique<StoredDefaultProject>();
        defaults->project()->setMillingMachine(machine);
        defaults->project()->addNewPart(defaultCutter);
        OperationBase* operation = defaults->defaultPart()->defaultOperation(0);
        ASSERT_NE(operation, nullptr);
        operation->setCutter(defaultCutter, false);
        context->setDefaultProject(std::move(defaults));
    }
    // The enabled state of a single row is kept in the model's item, not in the combo. A model of
    // another type yields false.
    static bool isEnabled(const ComboBoxToolBase& combo, int row)
    {
        const auto* model = qobject_cast<const QStandardItemModel*>(combo.model());
        return model && model->item(row)->isEnabled();
    }

    std::unique_ptr<ApplicationContext> context;
    MillingMachine* machine = nullptr;
    Cutter* vbit = nullptr;
    std::unique_ptr<KvProject> project;
    VectorOperation* vcarve = nullptr;
};

TEST_F(VCarveFlatteningTest, PreselectsTheDefaultFlatCutterElseTheFirstFlatOne)
{
    load(true);
    struct Case {
        const char* name;
        const char* defaultCutter; // null: no default project
        const char* expected;
    };
    // The order matters. The first case must run before a default project is set, because that
    // setting stays in the context, and it also supplies the name the last case expects.
    const Case cases[] = {
        {"no default project: the first flat cutter", nullptr, nullptr},
        {"the default vector operation's flat cutter", "Flat 8", "Flat 8"},
        {"a ball-nose default: the first flat cutter", "Ball 6", nullptr},
    };
    // Learned from the first case instead of being written down, so the test does not depend on
    // the order in which the library lists its flat cutters.
    std::string firstFlat;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.defaultCutter)
            setDefaultVectorCutter(cutter(c.defaultCutter));
        DlgVCarveFlattening dialog(vcarve, "V-Carve Cleanup", "Cleanup Operation");
        Cutter* chosen = dialog.selectedCutter();
        ASSERT_NE(chosen, nullptr);
        EXPECT_TRUE(chosen->isFlat());
        ComboBoxToolBase& combo = *dialog.cutterCombo();
        for (int row = 0; row < combo.count(); ++row) {
            // Rows are matched to cutters by their text, and each cutter row must be enabled
            // exactly when its cutter is flat.
            const Cutter* entry = cutter(combo.itemText(row).toStdString());
            if (entry) {
                EXPECT_EQ(isEnabled(combo, row), entry->isFlat()) << combo.itemText(row).toStdString();
            }
        }
        if (!c.defaultCutter)
            firstFlat = chosen->getName();
        // With "Flat 8" as the default the name must match exactly. With "Ball 6" the default is
        // ignored and the name must equal the one found without a default.
        EXPECT_EQ(chosen->getName(), c.expected ? std::string(c.expected) : firstFlat);
    }
}

TEST_F(VCarveFlatteningTest, WithoutFlatCuttersTheFirstEntryStaysSelected)
{
    load(false);
    DlgVCarveFlattening dialog(vcarve, "Cleanup", "Cleanup Operation");
    ComboBoxToolBase& combo = *dialog.cutterCombo();
    // Both loaded cutters must appear, so the loop below has disabled rows to look at and cannot
    // pass on an empty combo.
    ASSERT_GE(combo.count(), 2);
    for (int row = 0; row < combo.count(); ++row)
        EXPECT_FALSE(isEnabled(combo, row)) << row;
    // OK is still accepted here. The selection is the first row even though that row is disabled.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(dialog.selectedCutter(), nullptr);
    EXPECT_EQ(dialog.selectedCutter()->getName(), combo.itemText(0).toStdString());
}

TEST_F(VCarveFlatteningTest, NameAndAllowanceAreShownReadOnlyWithTheBlockEdgeSentence)
{
    load(true);
    for (bool blockEdge : {false, true}) {
        SCOPED_TRACE(blockEdge);
        // A copy is changed and then stored back, so the operation's other extra curve settings
        // stay as they were.
        ExtraCurves extra = *vcarve->extraCurveSelection(VectorOperation::kProfile);
        extra.setExtraCurveAtBlockEdge(blockEdge);
        vcarve->setExtraCurveSettings(VectorOperation::kProfile, extra);
        // Built after the setting is stored and anew in each pass, so the text shown belongs to
        // the current value of blockEdge.
        DlgVCarveFlattening dialog(vcarve, "V-Carve 1 Cleanup", "Add Cleanup");
        EXPECT_EQ(dialog.windowTitle(), "Add Cleanup");
        EXPECT_EQ(dialog.nameEdit()->text(), "V-Carve 1 Cleanup");
        EXPECT_FALSE(dialog.nameEdit()->isEnabled());
        EXPECT_FALSE(dialog.allowanceEdit()->isEnabled());
        // Compared with the operation's own allowance, formatted with its unit, so no number or
        // unit is fixed here.
        EXPECT_EQ(dialog.allowanceEdit()->text().toStdString(),
                  ::Txt::formatDistanceWithUnit(vcarve->vCarveCleanupAllowance()));
        // The comparison works in both directions: the sentence must be there when the setting is
        // on and must be absent when it is off.
        EXPECT_EQ(dialog.settingsText()->text().endsWith("An extra curve at the block edge is used."), blockEdge);
        if (blockEdge) {
            EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgVCarveFlattening").empty());
        }
    }
}

} // namespace
} // namespace kelvora
