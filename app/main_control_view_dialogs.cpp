// The commands of the view dialogs: the toolpath animation window, the items visible and the
// viewpoint of the active view, their defaults for new views, and the layout of the active
// part's views.

#include "app/commands/calculation_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_control_simulation.h"
#include "app/main_control_text.h"
#include "app/view_scene.h"
#include "dialogs/view/dlg_animation.h"
#include "dialogs/view/dlg_simulation_items.h"
#include "dialogs/view/dlg_view_default_objects.h"
#include "dialogs/view/dlg_view_default_viewpoint.h"
#include "dialogs/view/dlg_view_objects.h"
#include "dialogs/view/dlg_view_viewpoint.h"
#include "dialogs/view/dlg_views_layout.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/settings/settings.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "ui/toolkit/messenger.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalBlocker>

namespace kelvora {

namespace {

const QString animationDialogName = QStringLiteral("DlgAnimation");

// The animation window lives as long as the main window, which owns it; it is built at its
// first use and found again by its name.
DlgAnimation* animationDialog(MainControl& control, bool create)
{
    KvMainWindow* window = control.mainWindow();
    auto* dialog = window->findChild<DlgAnimation*>(animationDialogName, Qt::FindDirectChildrenOnly);
    if (dialog || !create)
        return dialog;
    dialog = new DlgAnimation(window);
    QObject::connect(dialog, &DlgAnimation::hidden, &control, &MainControl::onHideAnimationDialog);
    QObject::connect(dialog, &DlgAnimation::playingChanged, window,
                     [window](bool playing) { window->setAnimationMode(true, playing); });
    return dialog;
}

// The active view's items visible go to the part's other views; their cameras and titles stay.
void copyVisibleItemsToOtherViews(Part& part, int from)
{
    const Drawing_Scene* source = part.scene(from);
    if (!source)
        return;
    const SceneViewSettings items = source->viewSettings();
    for (int view = 0; view < Part::kSceneCount; ++view) {
        Drawing_Scene* target = part.scene(view);
        if (view == from || !target)
            continue;
        SceneViewSettings settings = items;
        const SceneViewSettings own = target->viewSettings();
        settings.width = own.width;
        settings.height = own.height;
        settings.rotationX = own.rotationX;
        settings.rotationY = own.rotationY;
        settings.rotationZ = own.rotationZ;
        settings.panningX = own.panningX;
        settings.panningY = own.panningY;
        settings.zooming = own.zooming;
        settings.name = own.name;
        target->setViewSettings(settings);
        for (std::size_t i = 0; i < source->operationDrawingCount() && i < target->operationDrawingCount(); ++i) {
            const Drawing_OperationBase* a = source->operationDrawing(i);
            Drawing_OperationBase* b = target->operationDrawing(i);
            b->setVisible(a->isVisible());
            b->setZGridVisible(a->isZGridVisible());
            b->setToolpathVisible(a->isToolpathVisible());
            b->setSegmentVisible(a->isSegmentVisible());
            b->setSegmentTranslucent(a->isSegmentTranslucent());
        }
    }
}

// A dialog opened from a view gives the keys back to that view when it closes, with the main
// window activated again: otherwise the window system's choice (the project tree, or nothing)
// takes Ctrl+C and the other keys.
class FocusBackToView {
public:
    explicit FocusBackToView(KvMainWindow& window) : m_window(window)
    {
        const KvDrawViewSet* views = window.drawViewSet();
        QWidget* focus = QApplication::focusWidget();
        if (views && focus && (focus == views || views->isAncestorOf(focus)))
            m_focus = focus;
    }
    ~FocusBackToView()
    {
        if (!m_focus)
            return;
        m_window.activateWindow();
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusBackToView(const FocusBackToView&) = delete;
    FocusBackToView& operator=(const FocusBackToView&) = delete;

private:
    KvMainWindow& m_window;
    QPointer<QWidget> m_focus;
};

} // namespace

void MainControl::onToggleAnimation()
{
    DlgAnimation* dialog = animationDialog(*this, true);
    if (m_mainWindow->isAnimationMode()) {
        dialog->hide(); // its hidden signal leaves the animation mode
        return;
    }
    Drawing_ViewScene* scene = viewScene(activeScene());
    if (!scene)
        return;
    // The animation takes the view over from the simulation.
    if (scene->isSimulationShown())
        onToggleSimulation();
    // Nothing to animate yet: the toolpaths are calculated first, and without one shown the
    // animation stays off.
    Part& part = scene->part();
    if (!part.isAnyToolpathShown(m_activeViewIndex) || !part.areAllShownOperationsCalculated(m_activeViewIndex)) {
        m_calculation->calculateToolpaths();
        if (!part.isAnyToolpathShown(m_activeViewIndex)) {
            redrawActiveView();
            return;
        }
    }
    scene->setAnimationShown(true);
    m_mainWindow->setAnimationMode(true, false);
    KvDrawViewSet* views = m_mainWindow->drawViewSet();
    dialog->showForScene(scene, views ? views->view(m_activeViewIndex) : nullptr);
    dialog->activateWindow();
    dialog->setFocus();
    redrawActiveView();
}

void MainControl::onHideAnimationDialog()
{
    // The scene first: leaving the mode updates the commands, whose check reads the scene.
    if (Drawing_ViewScene* scene = viewScene(activeScene()))
        scene->setAnimationShown(false);
    m_mainWindow->setAnimationMode(false, false);
    if (KvDrawViewSet* views = m_mainWindow->drawViewSet())
        views->updateAllViews();
}

void MainControl::hideProjectWindows()
{
    if (DlgSimulationItems* items = simulationItemsWindow(*this, false)) {
        // Its own hide would switch the closing project's simulation off and recalculate it.
        const QSignalBlocker quiet(items);
        items->hide();
    }
    // Its hide ends the animation mode too.
    if (DlgAnimation* animation = animationDialog(*this, false))
        animation->hide();
}

void MainControl::onViewObjects()
{
    Drawing_ViewScene* scene = viewScene(activeScene());
    if (!scene)
        return;
    Part& part = scene->part();
    const bool simulationBefore = scene->isSimulationShown();
    const bool toolpathsBefore = m_project->areAllToolpathsShown(m_activeViewIndex);
    const FocusBackToView focusBack(*m_mainWindow);
    DlgViewObjects dialog(*scene, m_mainWindow);
    if (dialog.exec() != QDialog::Accepted)
        return;
    KvDrawViewSet* views = m_mainWindow->drawViewSet();
    if (part.syncViews()) {
        copyVisibleItemsToOtherViews(part, m_activeViewIndex);
        if (views)
            views->updateAllViews();
    } else {
        redrawActiveView();
    }
    checkMarkTitleBarProjectUnsaved();
    refreshProjectTree();
    // A newly shown grid or toolpath may need calculating: the check says first what stops it.
    recalculateAndRefresh(dialog.newItemsShown(), m_activeViewIndex);
    if (scene->isSimulationShown() != simulationBefore)
        emit simulationToggled();
    if (m_project && m_project->areAllToolpathsShown(m_activeViewIndex) != toolpathsBefore)
        emit toolpathsToggled();
}

void MainControl::onOptionsDefaultItemsVisible()
{
    const ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* defaults = context ? context->defaultProject() : nullptr;
    Part* defaultPart = defaults ? defaults->defaultPart() : nullptr;
    if (!defaultPart)
        return;
    Messenger::warningOptional(
        m_mainWindow, QStringLiteral("EditDefaultViewWarning"),
        MainControlText::tr("You're about to change the settings for the default view. These settings "
                            "only will be used for new projects and new parts."));
    DlgViewDefaultObjects dialog(*defaultPart, m_mainWindow);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Settings settings;
    defaults->save(settings, false);
}

void MainControl::onViewViewpoint()
{
    Drawing_ViewScene* scene = viewScene(activeScene());
    if (!scene)
        return;
    const FocusBackToView focusBack(*m_mainWindow);
    DlgViewViewpoint dialog(*scene, m_mainWindow);
    dialog.exec();
    redrawActiveView();
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onOptionsDefaultViewpoint()
{
    const ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* defaults = context ? context->defaultProject() : nullptr;
    Part* defaultPart = defaults ? defaults->defaultPart() : nullptr;
    if (!defaultPart)
        return;
    Messenger::warningOptional(
        m_mainWindow, QStringLiteral("EditDefaultViewpointWarning"),
        MainControlText::tr("You're about to change the settings for the default viewpoint. These "
                            "settings only will be used for new projects and new parts."));
    DlgViewDefaultViewpoint dialog(*defaultPart, viewScene(activeScene()), m_mainWindow);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Settings settings;
    defaults->save(settings, false);
}

void MainControl::onViewLayout()
{
    Part* part = m_project ? m_project->activePart() : nullptr;
    if (!part)
        return;
    const int layoutBefore = part->windowLayout();
    const int viewsBefore = part->numberOfViews();
    DlgViewsLayout dialog(*part, m_activeViewIndex, m_mainWindow);
    if (dialog.exec() != QDialog::Accepted)
        return;
    KvDrawViewSet* views = m_mainWindow->drawViewSet();
    if (part->windowLayout() != layoutBefore)
        refreshLayout();
    bool refreshed = false;
    if (part->numberOfViews() != viewsBefore)
        refreshed = refreshViews();
    if ((part->numberOfViews() == viewsBefore || !refreshed) && dialog.viewsChanged() && views)
        views->setLayoutOrRefresh(part->windowLayout());
    checkMarkTitleBarProjectUnsaved();
}

} // namespace kelvora
