#pragma once
// What every set-graphically dialog builds alike: its own view beside a side panel, the view and
// mouse buttons with the tool hint, and at the panel's foot the OK, Cancel and Help box. The
// dialog adds its tool buttons and fields between them.

#include "views/edit/edit_base_control.h"

#include <QString>

class QButtonGroup;
class QDialogButtonBox;
class QGridLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace kelvora {

class GLBaseWindow;

// A tool button that shows its icon, or names its tool (name, else the tip's first line) while
// the picture is not among the resources yet.
QToolButton* editToolButton(QWidget* parent, const QString& icon, const QString& tip, bool checkable,
                            const QString& name = QString());

class EditDialogFrame {
public:
    // Makes dialog a resizable window and lays it out: the view (stretching) and the side panel;
    // fills the panel's button grid with Items Visible, the view buttons and the navigation
    // tools, and adds the hint below it.
    explicit EditDialogFrame(QWidget* dialog);

    // A checkable tool of row 1 of the button grid, in the mouse buttons' exclusive group.
    QToolButton* addTool(const QString& icon, const QString& tip, int column, const QString& name = QString());
    // The stretch, a line and the button box at the panel's foot.
    QDialogButtonBox* finishPanel();
    // The view and navigation buttons for EditBaseControl::setViewControls.
    EditViewButtons viewControls() const;

    GLBaseWindow* view = nullptr; // owned by its container
    QWidget* side = nullptr;      // parent of the panel's widgets
    QVBoxLayout* panel = nullptr;
    QGridLayout* buttons = nullptr;
    QToolButton* items = nullptr;
    QToolButton* viewButtons[6] = {}; // by viewpoint: top, front, right, bottom, back, left
    QToolButton* previous = nullptr;
    QToolButton* next = nullptr;
    QToolButton* pan = nullptr;
    QToolButton* zoom = nullptr;
    QToolButton* zoomWindow = nullptr;
    QToolButton* zoomAll = nullptr;
    QButtonGroup* mouse = nullptr;
};

} // namespace kelvora
