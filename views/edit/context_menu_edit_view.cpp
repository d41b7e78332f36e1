/*
 * Fills the context menu of an edit view and connects its two entries to slots of the controller
 * passed in.
 */
#include "views/edit/context_menu_edit_view.h"

#include "views/edit/edit_base_control.h"

#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

namespace kelvora {

namespace {

struct EditViewMenuText {
    Q_DECLARE_TR_FUNCTIONS(ContextMenuEditView)
};

} // namespace

// The actions are members with the menu as parent: as members they are destroyed before the menu's
// QObject base, which therefore finds no such children left to delete.
ContextMenuEditView::ContextMenuEditView(EditBaseControl* owner) : m_actionItemsVisible(this), m_actionCopy(this)
{
    m_actionItemsVisible.setText(EditViewMenuText::tr("Items Visible..."));
    m_actionItemsVisible.setIcon(QIcon(QStringLiteral(":/icons/toolbar/view_objects.png")));
    addAction(&m_actionItemsVisible);
    addSeparator();
    m_actionCopy.setText(EditViewMenuText::tr("Copy"));
    m_actionCopy.setShortcut(QKeySequence::Copy);
    addAction(&m_actionCopy);
    connect(&m_actionItemsVisible, &QAction::triggered, owner, &EditBaseControl::onButtonItemsVisible);
    connect(&m_actionCopy, &QAction::triggered, owner, &EditBaseControl::onViewCopy);
}

} // namespace kelvora
