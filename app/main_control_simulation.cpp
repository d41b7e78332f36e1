// The simulation command, the items window's own hide, and the window's refresh after edits.

#include "app/main_control_simulation.h"

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/view_scene.h"
#include "dialogs/view/dlg_simulation_items.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/wait_cursor.h"

namespace kelvora {

namespace {

// Keeps the active scene's simulation flag, the items window and the main window's action states
// in step. onToggleSimulation is the command: with the window visible, switching off only hides
// it, and the hidden signal lets onHideSimulationDialog do the rest. showSimulation sets flag and
// window directly, with that signal blocked. The window is found again by this object name, so it
// has to carry the name or the lookup misses it.
const QString windowName = QStringLiteral("DlgSimulationItems");

} // namespace

DlgSimulationItems* simulationItemsWindow(MainControl& control, bool create)
{
    KvMainWindow* window = control.mainWindow();
    auto* dialog = window->findChild<DlgSimulationItems*>(windowName, Qt::FindDirectChildrenOnly);
    if (dialog || !create)
        return dialog;
    dialog = new DlgSimulationItems(window);
    // Set by hand once, because the connection below reports only later project changes.
    dialog->setProject(control.project());
    QObject::connect(&control, &MainControl::currentProjectChanged, dialog, &DlgSimulationItems::setProject);
    QObject::connect(dialog, &DlgSimulationItems::hidden, &control, &MainControl::onHideSimulationDialog);
    // The calculation may leave chosen operations out (their toolpaths not calculated): the
    // checks then show what the simulation holds.
    QObject::connect(dialog, &DlgSimulationItems::simulationOperationsChosen, &control, [&control, dialog] {
        control.refreshAfterEdit();
        dialog->showSimulatedOperations();
    });
    return dialog;
}

bool isSimulationShown(const MainControl& control)
{
    const Drawing_ViewScene* scene = viewScene(control.activeScene());
    return scene && scene->isSimulationShown();
}

// Emits no simulationToggled, unlike the two slots below; the caller has to follow up.
void showSimulation(MainControl& control, bool show)
{
    Drawing_ViewScene* scene = viewScene(control.activeScene());
    if (!scene)
        return;
    scene->setSimulationShown(show);
    DlgSimulationItems* dialog = simulationItemsWindow(control, true);
    if (dialog->isVisible() != show) {
        // The window's own hide would switch the simulation off again through its signal.
        const QSignalBlocker quiet(dialog);
        dialog->setVisible(show);
    }
    control.mainWindow()->updateActionStates();
}

void MainControl::onToggleSimulation()
{
    // Ends the animation first. onToggleAnimation calls back into this command only outside
    // animation mode, so the two do not call each other endlessly.
    if (m_mainWindow->isAnimationMode())
        onToggleAnimation();
    Drawing_ViewScene* scene = viewScene(activeScene());
    if (!scene)
        return;
    const bool show = !scene->isSimulationShown();
    DlgSimulationItems* dialog = simulationItemsWindow(*this, true);
    if (!show && dialog->isVisible()) {
        dialog->hide(); // its hidden signal switches the simulation off
        // onHideSimulationDialog has already cleared the flag, refreshed and emitted the signal;
        // going on would repeat that.
        return;
    }
    scene->setSimulationShown(show);
    if (dialog->isVisible() != show)
        dialog->setVisible(show);
    // A false result means the layout was not refreshed, so the view is redrawn here to show the
    // changed flag.
    if (show && !refreshAfterEdit()) {
        WaitCursor busy;
        redrawActiveView();
    }
    m_mainWindow->updateActionStates();
    emit simulationToggled();
}

void MainControl::onHideSimulationDialog()
{
    // Cleared before refreshViews, so the refresh runs with the simulation off.
    if (Drawing_ViewScene* scene = viewScene(activeScene()))
        scene->setSimulationShown(false);
    m_mainWindow->updateActionStates();
    if (!refreshViews())
        redrawActiveView();
    emit simulationToggled();
}

// Does not create the window: a refresh before its first use has nothing to update.
void MainControl::updateSimulationItems()
{
    if (DlgSimulationItems* dialog = simulationItemsWindow(*this, false))
        dialog->refresh();
}

} // namespace kelvora
