// Every wizard type run in the program's own window as a user runs it: Start Wizard from the
// menu, the type chosen, the data file loaded through the data step's file dialog, Next to the
// last step, and there each part's NC program saved through its file dialog and read back by
// rs274 (the two-sided sides and the inlay's base and plug each their own) and checked as a
// machine would run it (descent feeds, the first move, A within a turn, depth). The wizards that
// turn the part do so on a machine with a rotation axis; on the machine a first start
// generates, which has none, the multi-sided program is refused and the rotary one asked
// about; on a machine whose A may not pass a full turn either way, no A does. Closing the window
// with each wizard open ends cleanly.

#include "program_scenario.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/milling_machine.h"
#include "model/part/part.h"
#include "model/settings/application_context.h"
#include "model/part/material_block.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/vector/vector_operation.h"
#include "support/machine_moves_check.h"
#include "support/part_machine_rules.h"
#include "support/test_env.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/txt.h"
#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>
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
    // A 60 degree V-bit in the program's library until the test's window has closed: the
    // project a wizard set up with it uses it to its end, and its operations would detach
    // from a deleted cutter then.
    static constexpr const char* kVBitName = "V-bit 60 degrees";
    Cutter* addVBit()
    {
        if (m_vBit)
            return m_vBit;
        auto made = std::make_unique<Cutter>(CutterType::Flat, 6.0);
        made->setTypeAndDimensions(CutterType::ConicalVBit, 6.0, 0.0, 30.0);
        made->setName(kVBitName);
        made->setFluteLength(20.0);
        Cutter* cutter = made.get();
        if (context().cutterLibrary().addTool(std::move(made), "vbit60"))
            m_vBit = cutter;
        return m_vBit;
    }
    void TearDown() override
    {
        ProgramScenario::TearDown(); // closes the window and its project
        if (m_vBit)
            context().cutterLibrary().removeTool(m_vBit);
        m_vBit = nullptr;
    }
    // Next until the last step; with a cutter name, that cutter is chosen in each page's
    // cutter box on the way.
    void walkToLastStep(DlgWizardBase& dialog, const char* cutter = nullptr)
    {
        while (dialog.nextId() != -1) {
            if (cutter)
                if (auto* combo = dialog.currentPage()->findChild<QComboBox*>(QStringLiteral("comboCutter")))
                    chooseItem(combo, QString::fromLatin1(cutter));
            const int before = dialog.currentId();
            ASSERT_TRUE(next(dialog)) << "stopped on page " << before << ": "
                                      << (messageTexts().isEmpty() ? "" : messageTexts().back().toStdString());
        }
    }

private:
    Cutter* m_vBit = nullptr;
};

struct WizardRun {
    const char* name;
    int type;
    const char* browse;  // the data step's button
    const char* file;    // below the test data
    bool programPerPart; // each part machined on its own, its program written on its own
    bool turnsThePart;   // machined on a rotation axis
    bool vBit;           // a V-bit added to the library and chosen in each cutter box
};

// The two-sided run takes the dome: its turned side (the flat bottom) differs from its top.
const WizardRun kRuns[] = {
    {"Basic3D", WizardBasic3D, "buttonBrowse", "wizard/data/box_80x40x25.stl", false, false, false},
    {"TwoSided", WizardTwoSided, "buttonBrowse", "app/gl/batch_data/dome.stl", true, false, false},
    {"MultiSided", WizardNSided, "buttonBrowse", "wizard/data/box_80x40x25.stl", false, true, false},
    {"Rotary", WizardRotary, "buttonBrowse", "wizard/data/box_80x40x25.stl", false, true, false},
    {"Vector", WizardVector, "btnBrowse", "wizard/data/two_rectangles.svg", false, false, false},
    {"Bitmap", WizardBitmap, "buttonBrowse", "wizard/data/relief_200x100.png", false, false, false},
    {"Inlay", WizardVecInlay, "btnBrowse", "wizard/data/two_rectangles.svg", true, false, true},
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
    if (run.vBit) {
        ASSERT_NE(addVBit(), nullptr);
    }
    DlgWizardBase* dialog = startWizard(run.type);
    ASSERT_NE(dialog, nullptr);
    browse(*dialog, QString::fromLatin1(run.browse), dataPath(run.file));
    walkToLastStep(*dialog, run.vBit ? kVBitName : nullptr);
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
        // The machine as a first start generates it: A may not leave -360 to 360.
        ASSERT_FALSE(machine().getRotationAxisExceeds360());
        const auto beyond = std::count_if(read.moves.begin(), read.moves.end(),
                                          [](const Rs274Move& move) { return std::abs(move.a) > 360.0005; });
        EXPECT_EQ(beyond, 0) << "A words beyond a full turn";
        // The program cuts into the block, whose top is the zero point of every flat part.
        double deepest = 0.0;
        for (const Rs274Move& move : read.moves)
            if (move.feed)
                deepest = std::min(deepest, move.z);
        if (!run.turnsThePart) {
            EXPECT_LT(deepest, -0.1) << "no cut below the block's top";
        }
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
    // The bitmap wizard, closed with the window, changes the project again: its end asks.
    if (run.type == WizardBitmap)
        messages.expect(QStringLiteral("Save changes to"), QMessageBox::No);
}

// The inlay is V-carved: with the flat cutter a first start generates, its base step says so
// and goes no further, so no program that cuts nothing is written.
TEST_F(WizardScenarios, TheInlayWizardRefusesACutterThatCannotVCarve)
{
    DlgWizardBase* dialog = startWizard(WizardVecInlay);
    ASSERT_NE(dialog, nullptr);
    browse(*dialog, QStringLiteral("btnBrowse"), dataPath("wizard/data/two_rectangles.svg"));
    messages.expect(QStringLiteral("needs a conical cutter (V-bit)"), QMessageBox::Ok);
    while (dialog->nextId() != -1 && next(*dialog)) {}
    ASSERT_NE(dialog->nextId(), -1) << "the wizard reached its last step";
    EXPECT_EQ(dialog->currentPage()->windowTitle(), QStringLiteral("Inlay Base"));
    const QStringList said = messageTexts();
    ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(said.front().contains(QStringLiteral("needs a conical cutter (V-bit)"))) << said.front().toStdString();
    const Cutter* cutter = project().part(0)->firstVectorOperation(false)->cutter();
    ASSERT_NE(cutter, nullptr);
    EXPECT_FALSE(cutter->isConical());
    EXPECT_TRUE(said.front().contains(QString::fromStdString(cutter->getName()))) << "the cutter is named";
    EXPECT_TRUE(cancelWizard(*dialog)) << "Yes ends the wizard";
}

// The bitmap wizard's page gives the Z of white and black; round the picture the operations go
// deeper, and the page says so and how deep. Every cut below the page's levels lies outside the
// picture, and none lies below the depth the page names.
TEST_F(WizardScenarios, TheBitmapWizardSaysWhatItCutsBelowThePicturesLevels)
{
    DlgWizardBase* dialog = startWizard(WizardBitmap);
    ASSERT_NE(dialog, nullptr);
    browse(*dialog, QStringLiteral("buttonBrowse"), dataPath("wizard/data/relief_200x100.png"));
    QWidget* page = dialog->currentPage();
    const double white = child<LineEditDoubleDistance>(page, QStringLiteral("editZWhite"))->value();
    const double black = child<LineEditDoubleDistance>(page, QStringLiteral("editZBlack"))->value();
    QLabel* said = child<QLabel>(page, QStringLiteral("labelDepthAroundPicture"));
    ASSERT_NE(said, nullptr);
    walkToLastStep(*dialog);
    if (HasFatalFailure())
        return;
    const Box3D block = project().part(0)->materialBlock().box();
    EXPECT_LT(block.minZ, std::min(white, black) - 1.0) << "the block reaches below the relief";
    EXPECT_TRUE(said->text().contains(QString::fromStdString(::Txt::formatDistanceWithUnit(block.minZ))))
        << said->text().toStdString();

    const QString nc = scratchPath(QStringLiteral("bitmap.nc"));
    files.then([nc](QFileDialog& d) { FileDialogDriver::enter(d, nc); });
    click(dialog->currentPage(), QStringLiteral("btnSaveNc"));
    const Rs274Program read = readProgram(nc);
    ASSERT_TRUE(read.errors.empty()) << joinedErrors(read);
    // The program's zero point is the block's minimum corner at its top; the picture covers the
    // block.
    constexpr double kPrinted = 0.001;
    const double levels = std::min(white, black) - block.maxZ - kPrinted;
    int deeper = 0, inside = 0;
    double deepest = 0.0;
    for (std::size_t i = 1; i < read.moves.size(); ++i) {
        const Rs274Move& a = read.moves[i - 1];
        const Rs274Move& b = read.moves[i];
        if (!b.feed)
            continue;
        deepest = std::min(deepest, b.z);
        for (int k = 0; k <= 10; ++k) {
            const double t = k / 10.0;
            const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y), z = a.z + t * (b.z - a.z);
            if (z >= levels)
                continue;
            ++deeper;
            const bool outside = x < -kPrinted || y < -kPrinted || x > block.maxX - block.minX + kPrinted
                                 || y > block.maxY - block.minY + kPrinted;
            if (!outside && inside++ < 3)
                ADD_FAILURE() << "move " << i << " cuts at (" << x << ", " << y << ", " << z
                              << "), below the picture's levels inside the picture";
        }
    }
    EXPECT_GT(deeper, 0) << "the cuts round the picture go deeper";
    EXPECT_GE(deepest, block.minZ - block.maxZ - kPrinted) << "a cut below the depth the page names";
    for (const QString& text : messageTexts())
        ADD_FAILURE() << "message: " << text.toStdString();
    // The bitmap wizard, closed with the window, changes the project again: its end asks.
    messages.expect(QStringLiteral("Save changes to"), QMessageBox::No);
}

// The rotary wizard's finishing cut one way round, climb or conventional, on a machine whose A
// may not pass a full turn either way (as a first start generates it): every ring crosses the
// seam, and the program still keeps every A within -360 to 360.
TEST_F(WizardScenarios, TheRotaryWizardCuttingOneWayRoundKeepsAWithinAFullTurn)
{
    const RotationAxisFitted axis(machine(), true);
    ASSERT_FALSE(machine().getRotationAxisExceeds360());
    for (const char* direction : {"Climb", "Conventional"}) {
        SCOPED_TRACE(direction);
        if (!hasWindow())
            openMainWindow();
        DlgWizardBase* dialog = startWizard(WizardRotary);
        ASSERT_NE(dialog, nullptr);
        browse(*dialog, QStringLiteral("buttonBrowse"), kBox);
        bool chosen = false;
        while (dialog->nextId() != -1) {
            auto* combo = dialog->currentPage()->findChild<QComboBox*>(QStringLiteral("comboDirection"));
            if (combo && combo->isVisible()) {
                chooseItem(combo, QString::fromLatin1(direction));
                chosen = true;
            }
            const int before = dialog->currentId();
            ASSERT_TRUE(next(*dialog)) << "stopped on page " << before;
        }
        ASSERT_TRUE(chosen) << "no page offered the cutting direction";
        const QString nc = scratchPath(QStringLiteral("rotary_%1.nc").arg(QLatin1String(direction)));
        files.then([nc](QFileDialog& d) { FileDialogDriver::enter(d, nc); });
        click(dialog->currentPage(), QStringLiteral("btnSaveNc"));
        const Rs274Program read = readProgram(nc);
        ASSERT_TRUE(read.errors.empty()) << joinedErrors(read);
        ASSERT_TRUE(read.programEnd);
        EXPECT_TRUE(turnsA(read));
        double most = 0.0;
        int beyond = 0;
        for (const Rs274Move& move : read.moves) {
            most = std::max(most, std::abs(move.a));
            beyond += std::abs(move.a) > 360.0005;
        }
        EXPECT_EQ(beyond, 0) << "A words beyond a full turn, up to " << most;
        for (std::size_t i = 1; i < read.moves.size(); ++i) {
            if (read.moves[i].feed) {
                EXPECT_LT(std::abs(read.moves[i].a - read.moves[i - 1].a), 180.0) << "cut " << i << " turns A back";
            }
        }
        for (const QString& text : messageTexts())
            ADD_FAILURE() << "message: " << text.toStdString();
        project().setUnmodified();
        closeMainWindow();
    }
}

// The user closes the program while a wizard is open on its last step, once for each wizard:
// the wizard goes with the window, and nothing of it outlives the project.
TEST_F(WizardScenarios, ClosingTheMainWindowWithEachWizardOpenEndsCleanly)
{
    for (const WizardRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        if (!hasWindow())
            openMainWindow();
        if (run.vBit) {
            ASSERT_NE(addVBit(), nullptr);
        }
        DlgWizardBase* dialog = startWizard(run.type);
        ASSERT_NE(dialog, nullptr);
        browse(*dialog, QString::fromLatin1(run.browse), dataPath(run.file));
        walkToLastStep(*dialog, run.vBit ? kVBitName : nullptr);
        QPointer<DlgWizardBase> open(dialog);
        messages.expect(QStringLiteral("Save changes to"), QMessageBox::No); // do not save the untitled project
        EXPECT_TRUE(closeMainWindow());
        EXPECT_TRUE(open.isNull()) << "the wizard went with the window";
    }
}

// The user closes the program while a wizard is open on a step before its last, on every such
// step of every wizard (the first also before its data is chosen): the program asks whether
// to cancel the wizard, and once that is confirmed, whether to save the project the wizard set
// up; then the wizard goes with the window.
TEST_F(WizardScenarios, ClosingTheMainWindowWithAWizardOpenOnAnEarlierStepAsksAndEndsCleanly)
{
    for (const WizardRun& run : kRuns) {
        if (run.vBit) {
            ASSERT_NE(addVBit(), nullptr);
        }
        // -1: on the first step before Browse; then after Browse and that many steps on.
        for (int steps = -1;; ++steps) {
            SCOPED_TRACE(std::string(run.name) + ", steps on " + std::to_string(steps));
            if (!hasWindow())
                openMainWindow();
            DlgWizardBase* dialog = startWizard(run.type);
            ASSERT_NE(dialog, nullptr);
            if (steps >= 0)
                browse(*dialog, QString::fromLatin1(run.browse), dataPath(run.file));
            for (int i = 0; i < steps && dialog->nextId() != -1; ++i) {
                if (run.vBit)
                    if (auto* combo = dialog->currentPage()->findChild<QComboBox*>(QStringLiteral("comboCutter")))
                        chooseItem(combo, QString::fromLatin1(kVBitName));
                ASSERT_TRUE(next(*dialog)) << "stopped on page " << dialog->currentId();
            }
            if (dialog->nextId() == -1) {
                // The last step's close is the test above.
                messages.expect(QStringLiteral("Save changes to"), QMessageBox::No);
                closeMainWindow();
                break;
            }
            QPointer<DlgWizardBase> open(dialog);
            messages.expect(QStringLiteral("Are you sure you want to cancel the Wizard?"), QMessageBox::Yes);
            // The wizard set the project up as it started.
            messages.expect(QStringLiteral("Save changes to"), QMessageBox::No);
            EXPECT_TRUE(closeMainWindow());
            EXPECT_TRUE(messages.allShown()) << messages.pending().join(QStringLiteral(" | ")).toStdString();
            messages.clear();
            EXPECT_TRUE(open.isNull()) << "the wizard went with the window";
        }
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
        messages.expect(QStringLiteral("has no rotation axis"),
                        c.answer == QMessageBox::NoButton ? QMessageBox::Ok : c.answer);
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
        messages.clear();
        closeMainWindow();
        openMainWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(Types, EveryWizard, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<WizardRun>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvora::test
