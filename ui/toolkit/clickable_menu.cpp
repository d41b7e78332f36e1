#include "ui/toolkit/clickable_menu.h"

#include <QAction>
#include <QMouseEvent>
#include <QRect>

ClickableMenu::ClickableMenu(QWidget* owner) : MenuBarMenu(owner), m_owner(owner) {}

void ClickableMenu::mouseReleaseEvent(QMouseEvent* event)
{
    // The open submenu takes the release also over its owner: the strip as wide as the owner
    // directly left of the submenu, where the owner's entry for it lies.
    QRect strip = rect();
    strip.setRight(strip.left() - (m_owner ? m_owner->width() : 0) - 1);
    QAction* action = defaultAction();
    if (action && m_owner && strip.contains(event->position().toPoint())) {
        if (event->button() == Qt::LeftButton) {
            action->trigger();
            if (auto* owner = qobject_cast<QMenu*>(m_owner))
                owner->close();
            close();
        }
        return;
    }
    MenuBarMenu::mouseReleaseEvent(event);
}
