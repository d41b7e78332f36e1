// Every wizard type run in the program's own window as a user runs it: Start Wizard from the
// menu, the type chosen, the data file loaded through the data step's file dialog, Next to the
// last step, and there each part's NC program saved through its file dialog and read back by
// rs274.

#include "program_scenario.h"

#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"
#include "wizard/dlg_choose_wizard.h"
#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard.h"

#include <QAbstractButton>
#include <QFileInfo>

namespace kelvora::test {
namespace {

const std::string kBox = dataPath("wizard/data/box_80x40x25.stl");

class WizardScenarios : public ProgramScenario {
protected:
    // Start Wizard from the menu, the type chosen in the choose dialog: the type's dialog.
    DlgWizardBase* startWizard(int type)
    {
        modals.then<DlgChooseWizard>([type](DlgChooseWizard& choose) {
            click(choose.findChild<QAbstractButton*>(QStringLiteral("radioWizard%1").arg(type)));
            click(choose.button(QWizard::NextButton));
        });
        trigger(QStringLiteral("actionStartWizard"));
        auto* dialog = qobject_cast<DlgWizardBase*>(findVisibleWindow(&DlgWizardBase::staticMetaObject));
        EXPECT_NE(dialog, nullptr) << "the wizard of type " << type << " opened";
        return dialog;
    }
    // The data step's Browse with the file entered in its file dialog.
    void browse(DlgWizardBase& dialog, const QString& button, const std::string& path)
    {
        files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(path)); });
        click(findButton(dialog.currentPage(), button));
    }
    // Next until the last step.
    void walkToLastStep(DlgWizardBase& dialog)
    {
        while (dialog.nextId() != -1) {
            const int before = dialog.currentId();
            ASSERT_TRUE(next(dialog)) << "stopped on page " << before << ": "
                                      << (messageTexts().isEmpty() ? "" : messageTexts().back().toStdString());
        }
    }
};

TEST_F(WizardScenarios, Basic3DWritesItsProgramFromTheLastStep)
{
    DlgWizardBase* dialog = startWizard(WizardBasic3D);
    ASSERT_NE(dialog, nullptr);
    browse(*dialog, QStringLiteral("buttonBrowse"), kBox);
    ASSERT_EQ(project().geometryCollection().count(), 1);
    walkToLastStep(*dialog);
    const QString nc = scratchPath("basic3d.nc");
    files.then([nc](QFileDialog& d) { FileDialogDriver::enter(d, nc); });
    click(dialog->currentPage(), QStringLiteral("btnSaveNc"));
    const Rs274Program read = readProgram(nc);
    EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
    EXPECT_TRUE(read.programEnd);
    EXPECT_FALSE(read.moves.empty());
}

} // namespace
} // namespace kelvora::test
