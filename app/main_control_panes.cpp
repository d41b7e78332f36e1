// The Edit menu's properties and copy commands, which act on the project tree's item when the
// tree has the focus, and the default part and operation commands of the options menu.

#include "app/action_connections.h"
#include "app/commands/project_file_commands.h"
#include "app/commands/tree_commands.h"
#include "app/commands/view_commands.h"
#include "app/default_part.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_control_text.h"
#include "app/main_window_form.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>

namespace kelvora {

void MainControl::onEditProperties()
{
    KvNaviViewSet* navi = m_mainWindow->naviViewSet();
    if (navi && navi->projectTreeView().hasFocus())
        navi->projectTreeView().editCurrentItem();
    else
        onViewViewpoint();
}

void MainControl::onEditCopy()
{
    // With the focus in the project tree the command copies the part or operation chosen there.
    if (KvNaviViewSet* navi = m_mainWindow->naviViewSet(); navi && navi->projectTreeView().hasFocus()) {
        if (!navi->projectTreeView().copyCurrentItem())
            Messenger::warning(m_mainWindow,
                               MainControlText::tr("The Copy command can be used to copy a Part, an Operation or the "
                                                   "graphics. First click to activate the item you want to copy and "
                                                   "then select the Copy command."));
        return;
    }
    m_views->copyViewImage();
}

void MainControl::onDefaultProjectEditPart()
{
    Messenger::warningOptional(
        m_mainWindow, QStringLiteral("EditDefaultPartWarning"),
        MainControlText::tr("You're about to change the settings for the default part.\n\nThese settings "
                            "will only be used for every new project you create and for every new part "
                            "you will add."));
    Part* part = defaultPart();
    if (part && editPart(part)) {
        ApplicationContext::instance()->saveDefaultProject();
        // The first operation may now be of another kind.
        updateNewProjectMenu();
    }
}

void MainControl::updateNewProjectMenu()
{
    // The submenu's commands are the project file controller's, as the window wired them.
    wireNewProjectMenu(m_mainWindow->form(), m_projectFiles.get(), defaultProjectKind());
}

void MainControl::onDefaultProjectEditGeometryOperation()
{
    Messenger::warningOptional(
        m_mainWindow, QStringLiteral("EditDefaultGeometryOperationWarning"),
        MainControlText::tr("You're about to change the settings for the default geometry operation(s)."
                            "\n\nThese settings only will be used for every new project you create and "
                            "for every new geometry operation you will add."));
    OperationBase* operation = m_treeCommands->selectOperation(defaultPart(), OperationBase::kGeometry, true);
    if (operation && editOperation(operation))
        ApplicationContext::instance()->saveDefaultProject();
}

void MainControl::onDefaultProjectEditBitmapOperation()
{
    Messenger::warningOptional(
        m_mainWindow, QStringLiteral("EditDefaultBitmapOperationWarning"),
        MainControlText::tr("You're about to change the settings for the default bitmap operation(s)."
                            "\n\nThese settings only will be used for every new project you create and "
                            "for every new bitmap operation you will add."));
    OperationBase* operation = m_treeCommands->selectOperation(defaultPart(), OperationBase::kBitmap, true);
    if (operation && editOperation(operation))
        ApplicationContext::instance()->saveDefaultProject();
}

} // namespace kelvora
