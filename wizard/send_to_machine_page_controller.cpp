/*
 * Runs the wizard's last steps: calculating the toolpaths, showing or simulating them, sending
 * them to the machine, and writing the NC programs and the log. Parts and operations are chosen by
 * index, where a negative index means all of them. Sending and saving both ask first whether the
 * machine can turn the part, then go through calculateParts, which also refreshes the drawings.
 * saveNcProgram records the written file names per part, and logText reads them back, so the
 * programs must be saved before the log is written for their names to appear in it.
 */
#include "wizard/send_to_machine_page_controller.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/i_wizard_shell.h"
#include "wizard/wizard.h"
#include "wizard/wizard_send_to_machine_page.h"

#include "drivers/milling_machine.h"
#include "foundation/preferences/preferences.h"
#include "foundation/text/path_utils_qt.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/display_preferences.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QApplication>
#include <QFile>
#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct SendToMachinePageControllerText {
    Q_DECLARE_TR_FUNCTIONS(SendToMachinePageController)
};

} // namespace

SendToMachinePageController::SendToMachinePageController(Wizard* wizard, KvProject* project,
                                                         WizardSendToMachinePage* page)
    : PageControllerBase(wizard, project, page), m_sendPage(page)
{
}

void SendToMachinePageController::loadValues()
{
    m_sendPage->wizardDialog()->completeProject();
    // The list gets one slot per part on the first load and is then kept, so returning to the page
    // does not lose the names of files already written.
    if (!m_ncFilesMade) {
        m_ncFiles.assign(std::size_t(m_project->numberOfParts()), QString());
        m_ncFilesMade = true;
    }
    showAllOperationDrawings();
    showCalculatedToolpaths(m_wizard->part(-1));
    m_wizard->refreshViewsAndTree();
}

// Gives 0 as soon as one operation is uncalculated, because the base sum would pass off a partial
// time as the total: with one operation at 300 s and one uncalculated, the base returns 300, this
// method 0.
double SendToMachinePageController::millingTime()
{
    Part* part = m_wizard->part(-1);
    if (!part)
        return 0.0;
    for (OperationBase* operation : part->allOperations())
        if (!operation->isToolpathCalculated())
            return 0.0;
    return PageControllerBase::millingTime();
}

void SendToMachinePageController::leavePage()
{
    m_sendPage->wizardDialog()->removeExtraSides();
}

// A negative index selects every part, an index past the end none. With two parts, -1 gives both,
// 1 the second and 5 an empty list.
std::vector<Part*> SendToMachinePageController::matchingParts(int part) const
{
    std::vector<Part*> parts;
    for (int i = 0; i < m_project->numberOfParts(); ++i)
        if (part < 0 || part == i)
            parts.push_back(m_project->part(i));
    return parts;
}

// The operation index is applied within each selected part, so a part with fewer operations adds
// nothing. False means only that the project check failed; whether a toolpath came out is for
// showResults to find from the last results.
bool SendToMachinePageController::calculateParts(int part, int operation)
{
    IWizardShell* shell = m_wizard->shell();
    if (!shell->checkProject(m_project))
        return false;
    std::vector<OperationBase*> operations;
    for (Part* p : matchingParts(part))
        for (int k = 0; k < p->numberOfOperations(); ++k)
            if (operation < 0 || operation == k)
                operations.push_back(p->operation(k));
    shell->calculateToolpaths(m_project, operations);
    showResults(part, operation);
    return true;
}

void SendToMachinePageController::showResults(int part, int operation)
{
    // Stays set once a part has a selected operation whose last result is 0; parts before that one
    // keep their drawings as they are.
    bool showing = false;
    for (Part* p : matchingParts(part)) {
        if (!showing)
            for (int k = 0; k < p->numberOfOperations(); ++k)
                if ((operation < 0 || operation == k) && p->operation(k)->lastCalculationResult() == 0) {
                    showing = true;
                    break;
                }
        if (!showing)
            continue;
        if (part >= 0 && operation >= 0) {
            // For a single operation, all operation drawings are hidden first so that the chosen
            // one stands alone.
            p->showOperationDrawings(false, 0, nullptr);
            if (OperationBase* only = p->operation(operation)) {
                p->showOperationDrawings(true, 0, only);
                p->showToolpathDrawings(true, 0, false, only);
            }
        } else {
            p->showOperationDrawings(true, 0, nullptr);
            p->showToolpathDrawings(true, 0, false, nullptr);
        }
    }
    m_wizard->refreshViewsAndTree();
}

bool SendToMachinePageController::toolpathsShown(int part) const
{
    for (Part* p : matchingParts(part))
        if (!p->areAllToolpathsShown(0))
            return false;
    return true;
}

void SendToMachinePageController::showToolpaths(bool show, int part)
{
    // Showing always goes through a calculation, which makes the toolpaths visible by way of
    // showResults. Hiding touches only the toolpath drawings and leaves the operation drawings and
    // the calculated data alone.
    if (show) {
        calculateParts(part, -1);
        return;
    }
    for (Part* p : matchingParts(part))
        p->showToolpathDrawings(false, 0, false, nullptr);
    m_wizard->refreshViewsAndTree();
}

// Returns whether a simulation was requested and refreshed successfully. A request that fails the
// project check takes the same path as hiding, so a simulation already open is closed. Both paths
// end in updateChecks, because the outcome can differ from what the user asked for.
bool SendToMachinePageController::showSimulation(bool show)
{
    IWizardShell* shell = m_wizard->shell();
    if (show && shell->checkProject(m_project)) {
        shell->showSimulation(true);
        const bool result = shell->refreshSimulation();
        // The refresh can end with the simulation no longer shown; the shell is then told to
        // switch it off as well.
        if (!shell->isSimulationShown())
            shell->showSimulation(false);
        if (!result)
            shell->applyActivePartLayout();
        m_sendPage->updateChecks();
        return result;
    }
    if (shell->isSimulationShown()) {
        shell->showSimulation(false);
        shell->applyActivePartLayout();
    }
    m_sendPage->updateChecks();
    return false;
}

// Passes at once if the wizard needs no rotation axis or the machine has one. A project without a
// machine is treated like a machine without the axis, with an empty name in the message.
bool SendToMachinePageController::confirmMachineTurnsThePart() const
{
    if (!m_wizard->usesRotationAxis())
        return true;
    const MillingMachine* machine = m_project->millingMachine();
    if (machine && machine->getHasRotationAxis())
        return true;
    const QString name = machine ? QString::fromStdString(machine->getDisplayName()) : QString();
    // Several sides cannot be cut without turning, so this case is refused outright. In the other
    // cases a 3-axis program from the top is still possible, and the user decides.
    if (m_wizard->isNSided() && m_project->numberOfParts() > 1) {
        Wizard::showError(SendToMachinePageControllerText::tr(
                              "The machine '%1' has no rotation axis, but the multi-sided program turns the part "
                              "between its sides: every side would be cut into the unturned block. No program is "
                              "written.\nChoose a machine with a rotation axis for the project.")
                              .arg(name));
        return false;
    }
    return Messenger::warningYesNo(
        QApplication::activeWindow(),
        SendToMachinePageControllerText::tr("The machine '%1' has no rotation axis: the part is not turned, and the "
                                            "program machines it from the top only, as a plain 3-axis program.\nDo you "
                                            "want to go on?")
            .arg(name),
        ::Txt::getWizardWarningCaption());
}

void SendToMachinePageController::sendToMachine(int part, int operation)
{
    if (!confirmMachineTurnsThePart())
        return;
    // The shell call works with the selected part made active, so the user's active part is
    // remembered here and put back at the end, even when the calculation was refused. A negative
    // part activates the first one.
    Part* active = m_project->activePart();
    m_project->setActivePartIndex(part < 0 ? 0 : part);
    if (calculateParts(part, operation))
        m_wizard->shell()->sendToolpaths(operation >= 0);
    m_project->setActivePart(active);
}

void SendToMachinePageController::saveNcProgram(int part, int operation)
{
    if (!confirmMachineTurnsThePart())
        return;
    m_project->setActivePartIndex(part < 0 ? 0 : part);
    calculateParts(part, operation);
    // The samples folder setting is shared by all file dialogs, so it is switched off just for the
    // writing and restored afterwards.
    const bool samples = FileDialog::useSamplesFolder();
    FileDialog::setUseSamplesFolder(false);
    const std::string written = m_wizard->shell()->writeNcProgram(m_project);
    const int index = part < 0 ? 0 : part;
    // An empty result leaves the name from an earlier save in place. When all parts are saved
    // together, the one returned name goes into slot 0.
    if (!written.empty() && index < int(m_ncFiles.size()))
        m_ncFiles[std::size_t(index)] = QString::fromStdString(written);
    // calculateParts has left only the single operation on display; this brings back the drawings
    // of the whole part.
    if (operation >= 0)
        showResults(part, -1);
    FileDialog::setUseSamplesFolder(samples);
}

// Empty for an index out of range, for a part not yet saved, and before the first loadValues, when
// the list has no slots.
QString SendToMachinePageController::ncFile(int part) const
{
    return part >= 0 && part < int(m_ncFiles.size()) ? m_ncFiles[std::size_t(part)] : QString();
}

// Needs an active part, since the block dimensions come from it. Lengths are converted from mm to
// the user's display unit and decimals.
QString SendToMachinePageController::logText(const QString& path) const
{
    auto shownFile = [this](int part) {
        const QString file = ncFile(part);
        return file.isEmpty() ? QStringLiteral("<none>") : toNativeAbsolutePath(file);
    };
    const Preferences& prefs = displayPreferences();
    const int decimals = prefs.distanceTextDecimals(-1);
    const QString unit = QString::fromStdString(::Txt::getDistanceUnitName());
    Part* part = m_wizard->part(-1);
    auto size = [&](double mm) { return QString::number(prefs.toDisplayDistance(mm), 'f', decimals); };
    const MaterialBlock& block = part->materialBlock();

    // The three values go into one arg call, which replaces all markers in a single pass; with
    // chained calls, a path containing something like %2 would be altered by the next replacement.
    QString text = SendToMachinePageControllerText::tr(
                       "Kelvora 2-sided Wizard Log (%1)\n"
                       "Note: save this file using a different name to prevent it from deletion by the next "
                       "wizard.\n\n"
                       "1. Results of the Wizard.\n"
                       "The wizard created two parts, one for each side, shown in the project tree as 'Side #1' and "
                       "'Side #2'. Each part holds up to three operations: roughing, finishing and contouring.\n"
                       "Two NC-program files have been written already, one for each side:\n%2\n%3\n"
                       "Extra operations can be added by copying an existing operation (in the part's parameters), "
                       "so that its Area and Borders settings carry over.\n\n")
                       .arg(toNativeAbsolutePath(path), shownFile(0), shownFile(1));
    text += SendToMachinePageControllerText::tr(
                "2. Preparations for machining.\n"
                "Prepare a block of these dimensions:\n"
                "X size: %1 %2\nY size: %3 %4\nZ size: %5 %6  (must be exact!)\n"
                "X and Y need some oversize, but Z must be exact, and bottom and top must be exactly flat and "
                "parallel.\n"
                "Make a ruler bar exactly parallel to the X axis on the machine table, and a positioning bar at "
                "minimum X. Set the workpiece zero point where the two bars meet. The Kelvora manual explains this "
                "with pictures.\n\n")
                .arg(size(block.sizeX()), unit, size(block.sizeY()), unit, size(block.sizeZ()), unit);
    // Turning about the X axis brings the back of the block to the front, so the plane at Y =
    // block size becomes the new Y zero edge: a block 80 mm deep gets it at Y = 80. The left edge
    // stays on its side.
    text += SendToMachinePageControllerText::tr(
                "3. How to machine the model.\n"
                "Position the block against the two positioning bars and clamp it on either side (25 mm is "
                "available on the right and on the left for the clamp).\n"
                "Set the zero point Z with the tool tip touching the top of the block.\n"
                "Machine the NC program file(s) of the first side.\n"
                "Then machine two reference planes, in workpiece coordinates and adding the tool radius:\n"
                "One at the left of the block, at X = 0.0 %1\n"
                "One at the back of the block, at Y = %2 %3\n\n")
                .arg(unit, size(block.sizeY()), unit);
    text += SendToMachinePageControllerText::tr(
        "4. Turning the block.\n"
        "Loosen the block, turn it upside down (180 degrees about the X axis), position it with the two "
        "reference planes against the two positioning bars and clamp it again.\n"
        "Machine the second NC program file with the same workpiece zero point.\n"
        "With different tools per side, reset the Z zero after each tool change (tool tip on the top of "
        "the block); the X and Y zero stay unchanged.\n");
    return text;
}

bool SendToMachinePageController::writeLog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        // Silently doing nothing would leave the user believing the log exists.
        Messenger::error(QApplication::activeWindow(),
                         SendToMachinePageControllerText::tr("The wizard log could not be written to\n%1\n\n%2")
                             .arg(toNativeAbsolutePath(path), file.errorString()));
        return false;
    }
    const QByteArray bytes = logText(path).toUtf8();
    // QFile buffers its output, so a full disk may show up only at the flush; the byte count alone
    // would not prove that the log was written.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        Messenger::error(QApplication::activeWindow(),
                         SendToMachinePageControllerText::tr("The wizard log could not be written to\n%1\n\n%2")
                             .arg(toNativeAbsolutePath(path), file.errorString()));
        return false;
    }
    // Closed before the other application opens it, so that the file is complete and no longer
    // held here.
    file.close();
    m_wizard->shell()->openWithDefaultApplication(path);
    return true;
}

} // namespace kelvora
