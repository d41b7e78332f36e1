/*
 * Answers the views' requests by passing them to the main window or to the controller it hands
 * out, both asked again on each call, so the shell keeps no project, part or scene that could go
 * stale when another project is opened.
 */
#include "app/main_view_shell.h"

#include "app/commands/view_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/navi/context_menus.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"

namespace kelvora {

Drawing_ViewScene* MainViewShell::viewScene(int viewIndex)
{
    const KvProject* project = m_window.mainControl().project();
    Part* part = project ? project->activePart() : nullptr;
    // The result is null without a project, without an active part, or when the part's scene at
    // this index is not a Drawing_ViewScene, so callers must test it.
    return part ? dynamic_cast<Drawing_ViewScene*>(part->scene(viewIndex)) : nullptr;
}

bool MainViewShell::activateView(int viewIndex)
{
    return m_window.mainControl().activateView(viewIndex);
}

void MainViewShell::checkMarkTitleBarProjectUnsaved()
{
    m_window.mainControl().checkMarkTitleBarProjectUnsaved();
}

void MainViewShell::showContextMenu(int, const QPoint& globalPos)
{
    // While a wizard runs or the animation is shown the views offer no commands.
    if (m_window.isGUIModeActive())
        return;
    MainControl& control = m_window.mainControl();
    ContextMenuDrawView menu({[&control] { control.onViewObjects(); }, [&control] { control.onViewViewpoint(); },
                              [&control] { control.viewCommands().copyViewImage(); }});
    runContextMenu(menu, globalPos);
}

void MainViewShell::showVisibleItems()
{
    m_window.mainControl().onViewObjects();
}

void MainViewShell::refreshAllViews()
{
    m_window.applyActivePartLayout();
}

} // namespace kelvora
