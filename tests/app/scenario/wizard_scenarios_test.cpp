// Every wizard type run in the program's own window as a user runs it: Start Wizard from the
// menu, the type chosen, the data file loaded through the data step's file dialog, Next to the
// last step, and there each part's NC program saved through its file dialog and read back by
// rs274 (the two-sided sides and the inlay's base and plug each their own) and checked as a
// machine would run it (descent feeds, the first move, A within a turn, depth). The wizards that
// turn the part do so on a machine with a rotation axis; on the machine a first start
// generates, which has none, the multi-sided program is refused and the rotary one asked
// about. Closing the window with each wizard open ends cleanly.

#include "program_scenario.h"

#include "drivers/milling_machine.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/machine_moves_check.h"
#include "support/part_machine_rules.h"
#include "support/test_env.h"
#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace kelvora::test {
namespace {

const std::string kBox = scenarioBox();

class WizardScenarios : public ProgramScenario {
protected:
    // The data step's Browse with the file entered in its file dialog.
    void browse(DlgWizardBase& dialog, const QString& button, const std::string& path)
    {
        files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(path)); });
        click(findButton(dialog.currentPage(), button));
    }
    MillingMachine& machine() { return *project().millingMachine(); }
    // The machine of the test gets a rotation axis; the first start's machine has none.
    struct RotationAxisFitted {
        RotationAxisFitted(MillingMachine& machine, bool fitted) : m_machine(machine)
        {
            if (fitted)
                m_machine.setRotationAxis(true, 100.0); // the axis well above the table
        }
        ~RotationAxisFitted() { m_machine.setRotationAxis(false, 0.0); }
        MillingMachine& m_machine;
    };
    static bool turnsA(const Rs274Program& program)
    {
        return std::any_of(program.moves.begin(), program.moves.end(),
                           [](const Rs274Move& move) { return std::abs(move.a) > 1.0; });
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

struct WizardRun {
    const char* name;
    int type;
    const char* browse; // the data step's button
    const char* file;   // below the test data
    bool programPerPart; // each part machined on its own, its program written on its own
    bool turnsThePart;   // machined on a rotation axis
};

// The two-sided run takes the dome: its turned side (the flat bottom) differs from its top.
const WizardRun kRuns[] = {
    {"Basic3D", WizardBasic3D, "buttonBrowse", "wizard/data/box_80x40x25.stl", false, false},
    {"TwoSided", WizardTwoSided, "buttonBrowse", "app/gl/batch_data/dome.stl", true, false},
    {"MultiSided", WizardNSided, "buttonBrowse", "wizard/data/box_80x40x25.stl", false, true},
    {"Rotary", WizardRotary, "buttonBrowse", "wizard/data/box_80x40x25.stl", false, true},
    {"Vector", WizardVector, "btnBrowse", "wizard/data/two_rectangles.svg", false, false},
    {"Bitmap", WizardBitmap, "buttonBrowse", "wizard/data/relief_200x100.png", false, false},
    {"Inlay", WizardVecInlay, "btnBrowse", "wizard/data/two_rectangles.svg", true, false},
};

void PrintTo(const WizardRun& run, std::ostream* out)
{
    *out << run.name;
}

class EveryWizard : public WizardScenarios, public ::testing::WithParamInterface<WizardRun> {};

TEST_P(EveryWizard, WritesEachPartsProgramFromTheLastStep)
{
    const WizardRun& run = GetParam();
    const RotationAxisFitted axis(machine(), run.turnsThePart);
    DlgWizardBase* dialog = startWizard(run.type);
    ASSERT_NE(dialog, nullptr);
    browse(*dialog, QString::fromLatin1(run.browse), dataPath(run.file));
    walkToLastStep(*dialog);
    if (HasFatalFailure())
        return;
    // A chained project (the multi-sided sides) is one program, written from its first part.
    const int programs = run.programPerPart ? project().numberOfParts() : 1;
    if (run.programPerPart) {
        ASSERT_EQ(programs, 2);
    }
    QStringList written;
    for (int part = 0; part < programs; ++part) {
        SCOPED_TRACE("part " + std::to_string(part));
        if (run.programPerPart)
            chooseItem(child<QComboBox>(dialog->currentPage(), QStringLiteral("comboPart")),
                       QString::fromStdString(project().part(part)->name()));
        const QString nc = scratchPath(QStringLiteral("%1_%2.nc").arg(QLatin1String(run.name)).arg(part));
        files.then([nc](QFileDialog& d) { FileDialogDriver::enter(d, nc); });
        click(dialog->currentPage(), QStringLiteral("btnSaveNc"));
        const Rs274Program read = readProgram(nc);
        EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
        EXPECT_TRUE(read.programEnd);
        EXPECT_FALSE(read.moves.empty());
        EXPECT_EQ(turnsA(read), run.turnsThePart);
        // as a machine would run it: a chained program holds every part's operations
        std::vector<const Part*> machined;
        for (int k = 0; k < project().numberOfParts(); ++k)
            if (!run.programPerPart || k == part)
                machined.push_back(project().part(k));
        EXPECT_EQ(checkMachineMoves(nc.toStdString(), machineRulesOf(machined)).text(), "");
        written << QString::fromStdString(readFileBytes(nc.toStdString()));
    }
    // The turned side and the plug are parts of their own: each program is its part's.
    if (run.programPerPart && written.size() == 2) {
        EXPECT_NE(written[0], written[1]) << "both programs are the first part's";
    }
    for (const QString& text : messageTexts())
        ADD_FAILURE() << "message: " << text.toStdString();
}

// The user closes the program while a wizard is open on its last step, once for each wizard:
// the wizard goes with the window, and nothing of it outlives the project.
TEST_F(WizardScenarios, ClosingTheMainWindowWithEachWizardOpenEndsCleanly)
{
    for (const WizardRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        if (!hasWindow())
            openMainWindow();
        DlgWizardBase* dialog = startWizard(run.type);
        ASSERT_NE(dialog, nullptr);
        browse(*dialog, QString::fromLatin1(run.browse), dataPath(run.file));
        walkToLastStep(*dialog);
        QPointer<DlgWizardBase> open(dialog);
        messages.answer(QMessageBox::No); // do not save the untitled project
        EXPECT_TRUE(closeMainWindow());
        EXPECT_TRUE(open.isNull()) << "the wizard went with the window";
    }
}

// The first start's machine has no rotation axis: the multi-sided program, which turns the
// part between its sides, is refused with the reason; the rotary one is written only when the
// user goes on after being told that it becomes a plain 3-axis program.
TEST_F(WizardScenarios, WithoutARotationAxisTheTurningWizardsSaySoBeforeWriting)
{
    ASSERT_FALSE(machine().getHasRotationAxis());
    struct Case {
        const char* name;
        int type;
        QMessageBox::StandardButton answer; // to the question, NoButton when there is none
        bool written;
    };
    const Case cases[] = {
        {"multi-sided: refused", WizardNSided, QMessageBox::NoButton, false},
        {"rotary: the user stops", WizardRotary, QMessageBox::No, false},
        {"rotary: the user goes on", WizardRotary, QMessageBox::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgWizardBase* dialog = startWizard(c.type);
        ASSERT_NE(dialog, nullptr);
        browse(*dialog, QStringLiteral("buttonBrowse"), kBox);
        walkToLastStep(*dialog);
        messages.requests.clear();
        if (c.answer != QMessageBox::NoButton)
            messages.answer(c.answer);
        const QString nc = scratchPath(QStringLiteral("%1.nc").arg(&c - cases));
        const int fileDialogs = files.dialogsSeen();
        if (c.written)
            files.then([nc](QFileDialog& d) { FileDialogDriver::enter(d, nc); });
        click(dialog->currentPage(), QStringLiteral("btnSaveNc"));
        ASSERT_FALSE(messages.requests.empty()) << "nothing was said";
        const MessageBoxRequest& said = messages.requests.front();
        EXPECT_TRUE(said.text.contains(QStringLiteral("has no rotation axis"))) << said.text.toStdString();
        EXPECT_EQ(said.buttons.testFlag(QMessageBox::Yes), c.answer != QMessageBox::NoButton)
            << "refused without a question, or asked";
        EXPECT_EQ(QFileInfo::exists(nc), c.written);
        if (c.written) {
            const Rs274Program read = readProgram(nc);
            EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
            EXPECT_FALSE(read.moves.empty());
            EXPECT_FALSE(turnsA(read));
        }
        EXPECT_EQ(files.dialogsSeen() - fileDialogs, c.written ? 1 : 0) << "no file is asked for a refused program";
        // The next case starts in a new window.
        project().setUnmodified();
        messages.answers.clear();
        closeMainWindow();
        openMainWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(Types, EveryWizard, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<WizardRun>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvora::test
