/*
 * Gives menus and menu bars the message box font and adds help to the entries of menu-bar menus.
 * The font is set in the base constructor, so the derived menus share it. F1 looks up a help page
 * by the menu's object name, and hovering a disabled entry shows its tool tip.
 */
#include "ui/toolkit/menus.h"

#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/help_viewer.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

namespace {

// Makes an entry's text comparable with the tip Qt derives from it: "&Open..." and "Open" both
// become "Open".
QString withoutMnemonicsAndDots(QString text)
{
    return text.remove(u'&').remove(u'.');
}

} // namespace

Menu::Menu(QWidget* parent) : QMenu(parent)
{
    applyMessageBoxFont(this);
}

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent)
{
    applyMessageBoxFont(this);
}

ContextMenu::ContextMenu() : Menu(nullptr) {}

// The keys must match the menus' object names exactly; a name not listed here leaves F1 to QMenu.
MenuBarMenu::MenuBarMenu(QWidget* parent)
    : Menu(parent), m_helpPages{
                        {"menuFile", "hidm_file.htm"},
                        {"menuProject_New", "hidm_file_new_project.htm"},
                        {"menuProject_OpenRecent", "hidm_file_recent_project.htm"},
                        {"menuPrint_Image", "hidm_file_print_image.htm"},
                        {"menuPrint_ProjectData", "hidm_file_print_project_data.htm"},
                        {"menuEdit", "hidm_edit.htm"},
                        {"menuView", "hidm_view.htm"},
                        {"menuViewpoint", "hidm_view_viewpoint.htm"},
                        {"menuZoom", "hidm_view_zoom.htm"},
                        {"menuMouseFunction", "hidm_view_mouse.htm"},
                        {"menuParameters", "hidm_parameters.htm"},
                        {"menuCreate", "hidm_create.htm"},
                        {"menuCreateExtra", "hidm_create_extra.htm"},
                        {"menuOptions", "hidm_options.htm"},
                        {"menuHelp", "hidm_help.htm"},
                    }
{
}

void MenuBarMenu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        const QString page = m_helpPages.value(objectName());
        if (!page.isEmpty()) {
            showHelp(nullptr, page);
            event->accept();
            return;
        }
    }
    QMenu::keyPressEvent(event);
}

bool MenuBarMenu::event(QEvent* event)
{
    const QAction* action = activeAction();
    // Only a tip that says more than the entry's text counts as an explanation. Any other event on
    // such an entry hides the tip, and QMenu still gets every event afterwards.
    if (action && !action->isEnabled()
        && withoutMnemonicsAndDots(action->toolTip()) != withoutMnemonicsAndDots(action->text())) {
        if (event->type() == QEvent::ToolTip)
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), action->toolTip());
        else
            QToolTip::hideText();
    }
    return QMenu::event(event);
}
