#pragma once
// The menu of a set-graphically dialog's view: its visible items and the copy of its picture,
// on the slots of the view's controller.

#include "ui/toolkit/menus.h"

#include <QAction>

namespace kelvora {

class EditBaseControl;

class ContextMenuEditView final : public ContextMenu {
    Q_OBJECT

public:
    explicit ContextMenuEditView(EditBaseControl* owner);

private:
    QAction m_actionItemsVisible;
    QAction m_actionCopy;
};

} // namespace kelvora
