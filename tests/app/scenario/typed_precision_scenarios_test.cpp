// A length typed key by key into each editable combo box of numbers in the dialogs (the 3D
// operation's distance and stepsize, the vector operation's precision in XY, the wizard's
// precision) stays the length typed: the combo's entries start with the same digits ("0.18  (d/33)"
// for 0.1 with the 6 mm cutter a first start generates), and a completion that took the first of
// them had the user machine at almost twice the distance asked. After OK the operation holds the
// typed length, and the calculation fits it to the cutter, never wider: 0.1 becomes 6/61.

#include "dialog_tabs.h"
#include "program_scenario.h"
#include "tree_click.h"

#include "app/kv_main_window.h"
#include "app/kv_status_bar.h"
#include "dialogs/operation/dlg_operation.h"
#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/vector/vector_operation.h"
#include "support/test_env.h"
#include "ui/toolkit/combo_box_precision.h"
#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard.h"

#include <QLineEdit>
#include <QWizardPage>

#include <functional>
#include <vector>

namespace kelvora::test {
namespace {

struct Typed {
    const char* text;
    double mm;       // the value the combo reads from it
    double fittedMm; // the distance between toolpaths the 6 mm cutter then fits it to
};

// Each combo has entries that start with these digits (1.20 and 0.18 for the bare cutter, 1.44 and
// 0.11 with the wizard's roughing skin) and none equal to them.
const Typed kTyped[] = {
    {"1", 1.0, 6.0 / 7.0}, {"0.1", 0.1, 6.0 / 61.0}, // last: the one OK stores
};
constexpr double kTol = 1e-9;

class TypedPrecisionScenarios : public ProgramScenario {
protected:
    void SetUp() override
    {
        ProgramScenario::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(loadGeometry(scenarioBox()));
    }
    // Every row typed into the combo as a user does; each stays as typed once the combo is left.
    static void typeEveryRow(ComboBoxPrecision* combo)
    {
        ASSERT_NE(combo, nullptr);
        SCOPED_TRACE(combo->objectName().toStdString());
        // The case proves something only when an entry starts with the typed digits.
        for (const Typed& typed : kTyped) {
            SCOPED_TRACE(typed.text);
            const QString text = QString::fromLatin1(typed.text);
            bool prefixOfEntry = false;
            for (int i = 0; i < combo->count(); ++i)
                prefixOfEntry = prefixOfEntry || (combo->itemText(i).startsWith(text) && combo->itemText(i) != text);
            EXPECT_TRUE(prefixOfEntry) << "no entry starts with the typed text: " << combo->itemText(0).toStdString()
                                       << " ...";
            typeInto(combo, text);
            // The number as typed (left, the combo may write it with one decimal).
            bool number = false;
            EXPECT_EQ(combo->currentText().toDouble(&number), typed.mm) << combo->currentText().toStdString();
            EXPECT_TRUE(number) << combo->currentText().toStdString();
            EXPECT_NEAR(combo->value(), typed.mm, kTol);
        }
    }
    KvStatusBar& bar() { return *qobject_cast<KvStatusBar*>(window().statusBar()); }
};

TEST_F(TypedPrecisionScenarios, ALengthTypedIntoANumberComboStaysTheLengthTyped)
{
    Part& part = *project().activePart();
    auto* operation = dynamic_cast<Operation*>(part.operation(0));
    ASSERT_NE(operation, nullptr);
    const Typed& stored = kTyped[std::size(kTyped) - 1];

    // The 3D operation: both precision combos of its first tab.
    modals.then<DlgOperation>([](DlgOperation& d) {
        for (const char* name : {"comboToolpathDistance", "comboToolpathStepsize"}) {
            auto* combo = child<ComboBoxPrecision>(&d, QString::fromLatin1(name));
            ASSERT_NE(combo, nullptr);
            showTabOf(d, combo);
            typeEveryRow(combo);
        }
        pressOk(d);
    });
    doubleClickTreeItem(window(), operation);
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_NEAR(operation->toolpathDistance(), stored.mm, kTol);
    EXPECT_NEAR(operation->toolpathStepsize(), stored.mm, kTol);
    EXPECT_NEAR(operation->toolpathDistanceFor(), stored.fittedMm, kTol);
    clickTreeItem(window(), operation);
    EXPECT_EQ(bar().extraInfoText().toStdString(), "Precision: 0.10 / 0.10");

    // The vector operation's precision in XY, projected onto the box.
    const std::string svg = dataPath("wizard/data/two_rectangles.svg");
    files.then([svg](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(svg)); });
    trigger(QStringLiteral("actionProject_LoadVectorFile"));
    VectorOperation* vector = part.addVectorOperation(operation->cutter(), true, false);
    ASSERT_NE(vector, nullptr);
    vector->setProjectOnGeometry(true);
    control().refreshProjectTree();
    // The operation has no curves yet: its calculation after OK says so.
    messages.expect(QStringLiteral("No curves have been selected."), QMessageBox::Ok);
    modals.then<Dlg2DOperation>([](Dlg2DOperation& d) {
        auto* combo = child<ComboBoxPrecision>(&d, QStringLiteral("comboPrecision"));
        ASSERT_NE(combo, nullptr);
        showTabOf(d, combo);
        typeEveryRow(combo);
        pressOk(d);
    });
    doubleClickTreeItem(window(), vector);
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_NEAR(vector->projectionPrecision(), stored.mm, kTol);

    // The wizard's precision, on the first page that has one; a wizard starts a new project.
    messages.expect(QStringLiteral("Save changes to"), QMessageBox::No);
    DlgWizardBase* wizard = startWizard(WizardBasic3D);
    ASSERT_NE(wizard, nullptr);
    files.then([](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(scenarioBox())); });
    click(findButton(wizard->currentPage(), QStringLiteral("buttonBrowse")));
    ComboBoxPrecision* combo = nullptr;
    while (!(combo = wizard->currentPage()->findChild<ComboBoxPrecision*>()) && wizard->nextId() != -1)
        ASSERT_TRUE(next(*wizard)) << "stopped on page " << wizard->currentId();
    ASSERT_NE(combo, nullptr) << "no wizard page with a precision";
    typeEveryRow(combo);
    EXPECT_TRUE(cancelWizard(*wizard));
}

} // namespace
} // namespace kelvora::test
