// The pane and properties commands of the view menu, and the default part and operation
// commands of the options menu.

#include "app/action_connections.h"
#include "app/commands/tree_commands.h"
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
#include "views/kv_main_view_set.h"

#include <QAction>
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

void MainControl::onViewProjectTree()
{
    if (KvMainViewSet* views = m_mainWindow->mainViewSet())
        views->setNaviViewVisible(m_mainWindow->form().actionView_ProjectTree->isChecked());
}

void MainControl::onToggleProjectTree()
{
    QAction* action = m_mainWindow->form().actionView_ProjectTree;
    action->setChecked(!action->isChecked());
    onViewProjectTree();
}

void MainControl::onViewNCFileList()
{
    if (KvNaviViewSet* navi = m_mainWindow->naviViewSet())
        navi->onChangeNCListVisibility(m_mainWindow->form().actionView_NCFileList->isChecked());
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
    wireNewProjectMenu(m_mainWindow->form(), this, defaultProjectKind());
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
