#pragma once
// A submenu whose own entry in the menu that holds it can be clicked: a left click there runs
// the submenu's default action, as the entry's text promises.

#include "ui/toolkit/menus.h"

class QMouseEvent;

class ClickableMenu : public MenuBarMenu {
    Q_OBJECT

public:
    // owner: the menu that holds the entry of this submenu, also its parent.
    explicit ClickableMenu(QWidget* owner);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* m_owner;
};
