// The refresh family of the command controller: each command ends with one of these, which
// bring the window's panes, views and title back in step with the project.

#include "app/commands/calculation_commands.h"
#include "app/commands/pane_commands.h"
#include "app/kv_main_window.h"
#include "app/kv_status_bar.h"
#include "app/main_control.h"
#include "app/main_control_text.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/wait_cursor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

namespace kelvora {

// Brings the panes, views and title back in step with the project after a command. The small steps
// each handle one target, and refreshAll, refreshAfterCalculation and refreshAfterDataChange
// string them together without starting a calculation. updateViews runs the view calculations
// first; refreshViews adds the user's warning, and refreshAfterEdit and recalculateAndRefresh go
// through it. A false result means the views were neither synchronised nor laid out here, so a
// caller that changed something visible has to redraw them itself.
void MainControl::updatePartInformation()
{
    m_panes->updatePartInformation();
}

void MainControl::updateStatusBar()
{
    if (auto* bar = qobject_cast<KvStatusBar*>(m_mainWindow->statusBar()))
        bar->updateUnits();
}

void MainControl::refreshLayout()
{
    m_mainWindow->applyActivePartLayout();
}

void MainControl::redrawActiveView()
{
    m_mainWindow->updateActiveView();
}

void MainControl::refreshAll(bool updateSimulation)
{
    refreshProjectTree();
    refreshLayout();
    updatePartInformation();
    updateStatusBar();
    (void)updateSimulation; // the simulation state follows the simulation commands
    updateSimulationItems();
    checkMarkTitleBarProjectUnsaved();
}

// The display state is copied between the views before the layout is applied, so the layout works
// with scenes that already agree.
void MainControl::refreshAfterCalculation()
{
    refreshProjectTree();
    syncViews();
    refreshLayout();
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::refreshAfterDataChange()
{
    refreshProjectTree();
    refreshLayout();
    updatePartInformation();
    updateStatusBar();
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::refreshInfo()
{
    updatePartInformation();
    updateStatusBar();
}

// The active scene is the source and the part's other scenes take over its display state. False
// means nothing was copied: no active part, no suitable active scene, or a part whose views are
// not synchronised.
bool MainControl::syncViews()
{
    Part* part = m_project ? m_project->activePart() : nullptr;
    auto* active = dynamic_cast<Drawing_ViewScene*>(activeScene());
    if (!part || !active || !part->syncViews())
        return false;
    for (int v = 0; v < part->sceneCount(); ++v)
        if (auto* scene = dynamic_cast<Drawing_ViewScene*>(part->scene(v)); scene && scene != active)
            scene->copyDisplayStateFrom(*active);
    return true;
}

bool MainControl::updateViews(ViewUpdate how, int* errorCount)
{
    QWidget* focus = QApplication::focusWidget();
    const ViewCalculation run = m_calculation->runViewCalculations(how.simulationOnly);
    bool result = true;
    bool offerTimeDialog = true;
    Part* part = m_project ? m_project->activePart() : nullptr;
    // A cancelled run leaves no result to time.
    if (!run.anyQueued || run.cancelled || (part && part->status() > 0)) {
        // Nothing queued and no errors gives false, and the views stay as they are. Nothing queued
        // but 2 errors gives true, so the layout is still refreshed; a cancelled run that had
        // queued work gives true as well.
        result = run.anyQueued || run.errors > 0;
        offerTimeDialog = false;
    }
    if (run.errors > 0)
        refreshProjectTree();
    // A cancelled or failed simulation changes what the items window compares its checks with.
    if (run.anyQueued)
        updateSimulationItems();
    if (errorCount)
        *errorCount = run.errors;
    if (result) {
        WaitCursor busy;
        syncViews();
        refreshLayout();
    }
    if (focus && focus != QApplication::focusWidget())
        focus->setFocus();
    checkMarkTitleBarProjectUnsaved();
    if (offerTimeDialog && run.queued > 0 && how.offerMachiningTime)
        m_calculation->offerMachiningTime();
    return result;
}

QString MainControl::itemsNotShownWarning()
{
    return MainControlText::tr(
        "One or more of the selected items could not be shown due to an error situation in the project.");
}

// Errors above zero come with a true result from updateViews, so the warning appears after the
// views were refreshed.
bool MainControl::refreshViews(ViewUpdate how)
{
    int errors = 0;
    const bool result = updateViews(how, &errors);
    if (errors > 0)
        Messenger::warning(m_mainWindow, itemsNotShownWarning());
    return result;
}

void MainControl::recalculateAndRefresh(bool check, int viewIndex)
{
    if (check)
        m_calculation->checkViewItems(viewIndex);
    refreshViews();
}

bool MainControl::refreshAfterEdit()
{
    return refreshViews({.offerMachiningTime = false, .simulationOnly = true});
}

// Uses updateViews, so calculation errors raise no message here. refreshAll follows whatever the
// result, which covers the layout when nothing was calculated.
void MainControl::refreshAfterTreeEdit()
{
    if (m_project)
        m_project->setWizardType(0);
    updateViews();
    refreshAll(false);
}

} // namespace kelvora
