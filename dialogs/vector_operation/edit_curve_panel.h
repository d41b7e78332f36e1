#pragma once
// The parts both per-curve editors share: the placeholder of the 3D view, the tool buttons, the
// tool hint, the mouse read-out with the translated-coordinates box and the button box.

#include <QString>

class IEditCurveControl;
class LabelCoord;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace kelvora {
class KvProject;
class VectorOperation;
} // namespace kelvora

struct EditCurvePanel {
    QWidget* sideView = nullptr;
    QVBoxLayout* panel = nullptr; // the side panel, filled top to bottom by the dialog
    QGridLayout* tools = nullptr;
    QButtonGroup* mouseGroup = nullptr;
    QToolButton* itemsVisible = nullptr;
    QToolButton* showToolpaths = nullptr;
    QToolButton* add = nullptr;
    QToolButton* remove = nullptr;
    QToolButton* move = nullptr; // tabs only
    QToolButton* previousView = nullptr;
    QToolButton* nextView = nullptr;
    QToolButton* pan = nullptr;
    QToolButton* zoom = nullptr;
    QToolButton* zoomWindow = nullptr;
    QToolButton* zoomAll = nullptr;
    LabelCoord* mouseX = nullptr;
    LabelCoord* mouseY = nullptr;
    QCheckBox* translated = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

// Builds the window's layout; the dialog adds its own groups to panel between the tool hint
// and the read-out (finishEditCurvePanel adds those).
EditCurvePanel startEditCurvePanel(QDialog* dialog, bool withMove, const QString& addTip, const QString& deleteTip);
void finishEditCurvePanel(QDialog* dialog, EditCurvePanel& panel);
// Puts the controller's view in place of the placeholder, when it has one, and wires the tool
// and view buttons to the controller.
void connectEditCurvePanel(QDialog* dialog, EditCurvePanel& panel, IEditCurveControl* control);
// The project of the operation's part; null without an operation or a part.
kelvora::KvProject* editCurveProject(const kelvora::VectorOperation* op);
