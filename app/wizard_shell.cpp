/*
 * Gives the wizard its access to the application: requests from the wizard arrive at WizardShell,
 * which passes them to the main control, its command groups, the main window or the application
 * shell. The shell owns the Wizard that runs the pages and is itself a child of the main control.
 * wizardShellOf finds or creates it, and the functions at the end use it to start, continue or
 * close the wizard. Calculation and NC output work with control objects made afresh for each call.
 */
#include "app/wizard_shell.h"

#include "app/simulation_toolpaths.h"

#include "app/calc_control.h"
#include "app/commands/data_file_commands.h"
#include "app/commands/library_commands.h"
#include "app/commands/output_commands.h"
#include "app/commands/pane_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_control_simulation.h"
#include "app/ncoutput/write_nc_control.h"
#include "dialogs/view/dlg_simulation_items.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"

#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "toolpath/core/calculation_pool.h"
#include "ui/toolkit/i_app_shell.h"
#include "views/edit/edit_segment_control.h"
#include "wizard/wizard.h"
#include "wizard/wizard_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QUrl>

namespace kelvora {

// The control becomes the QObject parent, which both deletes the shell and lets wizardShellOf find
// it again. The runner gets this pointer while the shell is still being built.
WizardShell::WizardShell(MainControl& control)
    : QObject(&control), m_control(control), m_runner(std::make_unique<Wizard>(this))
{
    // The simulation hidden or shown by the window's own commands: the wizard's box follows.
    connect(&control, &MainControl::simulationToggled, this, [this] { m_runner->followShownStates(); });
}

DlgWizardBase* WizardShell::createWizardDialog(int type, QWidget* parent, Wizard* runner, KvProject* project)
{
    // The qualified name picks the free function. Without it the call would resolve to this method
    // and recurse; the same holds for chosenWizardType, showSimulation and isSimulationShown.
    return kelvora::createWizardDialog(type, parent, runner, project);
}

int WizardShell::chosenWizardType(DlgWizardBase* chooseDialog)
{
    return kelvora::chosenWizardType(chooseDialog);
}

// Defined here, where wizard.h makes Wizard a complete type, which the unique_ptr needs to delete
// it.
WizardShell::~WizardShell() = default;

QWidget* WizardShell::mainWindow()
{
    return m_control.mainWindow();
}

KvProject* WizardShell::currentProject()
{
    return m_control.project();
}

bool WizardShell::newProject(bool askToSave)
{
    return m_control.projectFiles().newProject(askToSave);
}

void WizardShell::setWizardMode(bool running)
{
    // The window is used without a null test here and in applyActivePartLayout, so both may be
    // called only while it exists.
    m_control.mainWindow()->setWizardMode(running);
}

void WizardShell::applyActivePartLayout()
{
    m_control.mainWindow()->applyActivePartLayout();
}

void WizardShell::updatePartInformation()
{
    m_control.updatePartInformation();
}

void WizardShell::markTitleUnsaved()
{
    m_control.checkMarkTitleBarProjectUnsaved();
}

void WizardShell::refreshProjectTree()
{
    m_control.refreshProjectTree();
}

void WizardShell::refreshSimulationItems()
{
    m_control.updateSimulationItems();
}

bool WizardShell::refreshAfterEdit()
{
    return m_control.refreshAfterEdit();
}

bool WizardShell::isPartInformationVisible()
{
    return m_control.panes().partInformationWindow()->isVisible();
}

// Showing always ends in the collapsed form: a hidden window is shown collapsed, an expanded one
// is collapsed, and one already visible and collapsed is left alone.
void WizardShell::setPartInformationVisible(bool visible)
{
    DlgViewPartInformation* window = m_control.panes().partInformationWindow();
    if (!visible)
        window->hide();
    else if (!window->isVisible() || window->isExpanded())
        window->collapseAndShow();
}

void WizardShell::showPartInformationPage(int kind)
{
    m_control.panes().partInformationWindow()->selectTab(kind);
}

void WizardShell::showSimulation(bool show)
{
    kelvora::showSimulation(m_control, show);
}

bool WizardShell::isSimulationShown()
{
    return kelvora::isSimulationShown(m_control);
}

// The send-to-machine page shows the simulation of every operation.
bool WizardShell::refreshSimulation()
{
    simulationItemsWindow(m_control, true)->simulateAllOperations();
    // A named object so that it lives until the return value has been computed and spans the whole
    // refresh; an unnamed temporary would be gone before the refresh began.
    const SimulationToolpathsAgreed agreed;
    return m_control.refreshAfterEdit();
}

bool WizardShell::checkProject(KvProject* project)
{
    CalcControl calc(project, mainWindow());
    return calc.checkProject();
}

void WizardShell::showProjectError(KvProject* project, int code, int partIndex)
{
    CalcControl calc(project, mainWindow());
    calc.showError(code, partIndex, -1);
}

void WizardShell::calculateToolpaths(KvProject* project, const std::vector<OperationBase*>& operations)
{
    CalcControl calc(project, mainWindow());
    CalculationPool* pool = project->calculationPool();
    // A project without a pool calculates nothing, and the caller is not told.
    if (!pool)
        return;
    // The reset comes before the first operation is scheduled, and the finishing call after the
    // last, so that it covers the whole list and not one operation at a time.
    pool->resetMemoryAnswers();
    for (OperationBase* operation : operations)
        pool->scheduleToolpathCalculation(operation);
    pool->finishPendingCalculations();
}

// Returns the name of the written file, or an empty string when writing did not succeed, so
// callers must test for empty before using it.
std::string WizardShell::writeNcProgram(KvProject* project)
{
    CalcControl calc(project, mainWindow());
    // Holds a pointer to calc, which is declared first and therefore destroyed last.
    WriteNcControl write(project, &calc, mainWindow());
    if (!write.writeNcProgram(0, std::string()))
        return {};
    return write.outputFileName();
}

void WizardShell::sendToolpaths(bool skipChecks)
{
    m_control.output().sendToolpaths(skipChecks);
}

void WizardShell::openWithDefaultApplication(const QString& path)
{
    // fromLocalFile is needed because a plain path is not a URL: in "C:/part.nc" the drive letter
    // would be read as the scheme.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool WizardShell::showCutterLibrary()
{
    m_control.libraries().showCutterLibrary(nullptr, true);
    return true;
}

// showTranslated goes both ways: it sets the dialog's initial state and takes back the user's
// choice, but only on acceptance. After a cancel it keeps the caller's value.
bool WizardShell::editMaterialBlock(Part& part, MaterialBlock& block, bool minRadiusFixed, bool& showTranslated)
{
    EditSegmentControl control(&block, blockFitDataOf(part).dataBox, &part, minRadiusFixed);
    control.setUsesTranslatedCoordinates(showTranslated);
    // The active window is the parent, so the dialog opens over the one the user is working in,
    // which need not be the main window.
    if (control.exec(QApplication::activeWindow()) != QDialog::Accepted)
        return false;
    showTranslated = control.usesTranslatedCoordinates();
    return true;
}

void WizardShell::showHelp(const QString& topic)
{
    KvApp::showHelp(topic, mainWindow());
}

void WizardShell::setChainWarningDisabled(bool disabled)
{
    // Without an application object the request is dropped.
    if (KvApp* app = kvApp())
        app->setChainWarningDisabled(disabled);
}

bool WizardShell::loadVectorFile(const std::string& path)
{
    return m_control.dataFiles().loadVectorFile(path, true, false);
}

// The data steps read their files through the application shell that every data dialog uses.
std::unique_ptr<Geometry> WizardShell::loadGeometryFile(const KvProject& project, QWidget* parent,
                                                        std::string* chosenPath)
{
    IAppShell* shell = appShell();
    // Without an application shell the result is null and chosenPath stays untouched, so callers
    // must test the pointer before using either; loadBitmapFile does the same.
    return shell ? shell->loadGeometryFile(std::string(), project, nullptr, parent, chosenPath) : nullptr;
}

std::unique_ptr<BitmapData> WizardShell::loadBitmapFile(QWidget* parent, std::string* chosenPath)
{
    IAppShell* shell = appShell();
    return shell ? shell->loadBitmapFile(std::string(), parent, chosenPath) : nullptr;
}

// Creates the shell on first use. The constructor parents it to the control, so the next call
// finds it and no second one is made here, and the bare new needs no delete.
WizardShell& wizardShellOf(MainControl& control)
{
    if (auto* shell = control.findChild<WizardShell*>(QString(), Qt::FindDirectChildrenOnly))
        return *shell;
    return *new WizardShell(control);
}

bool closeRunningWizard(MainControl& control)
{
    // True means that no wizard stands in the way. Testing the mode first also avoids creating a
    // shell just to close nothing.
    if (!control.mainWindow() || !control.mainWindow()->isWizardMode())
        return true;
    return wizardShellOf(control).runner().close();
}

void continueWizardProject(MainControl& control)
{
    KvProject* project = control.project();
    KvApp* app = kvApp();
    // Continues only a project that carries a wizard type, and not in a run with user interaction
    // suppressed. A missing application object counts as interaction allowed.
    if (!project || project->wizardType() == WizardNone || (app && app->userInteractionSuppressed()))
        return;
    wizardShellOf(control).runner().start(false);
}

// The user's own start passes true, where continuing an open project passes false; no project or
// wizard type is tested here.
void MainControl::onStartWizard()
{
    wizardShellOf(*this).runner().start(true);
}

} // namespace kelvora
