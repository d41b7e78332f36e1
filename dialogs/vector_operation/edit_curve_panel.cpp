/*
 * Builds in three steps the window that the per-curve editors share: startEditCurvePanel makes the
 * view placeholder, tool buttons and hint, finishEditCurvePanel adds the mouse read-out and button
 * box, and connectEditCurvePanel hands the widgets to the controller. The EditCurvePanel struct
 * carries the pointers from step to step, while the dialog owns the widgets as their Qt parent.
 * The order matters: finishing dereferences the panel layout made by the start, and connecting
 * passes on the coordinate labels made by the finish.
 */
#include "dialogs/vector_operation/edit_curve_panel.h"

#include "dialogs/vector_operation/edit_curve_controls.h"

#include "views/edit/edit_base_control.h"

#include "ui/toolkit/label.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/txt.h"

#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Gives tr() a fixed translation context, so these captions are looked up under
// DlgEditCurveProfilingTabs whichever editor shows them. Changing the context would detach them
// from translations stored under it.
struct EditCurvePanelText {
    Q_DECLARE_TR_FUNCTIONS(DlgEditCurveProfilingTabs)
};

// The checkable flag decides how a button can be wired: only a checkable one keeps a state and
// emits toggled, which the add, delete and move tools depend on.
QToolButton* toolButton(QWidget* parent, QGridLayout* grid, int row, int column, const char* name, const char* icon,
                        const QString& tip, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    // Icons not drawn yet leave the button plain.
    if (QFile::exists(QLatin1String(icon)))
        button->setIcon(QIcon(QLatin1String(icon)));
    button->setToolTip(tip);
    button->setCheckable(checkable);
    grid->addWidget(button, row, column);
    return button;
}

} // namespace

EditCurvePanel startEditCurvePanel(QDialog* dialog, bool withMove, const QString& addTip, const QString& deleteTip)
{
    EditCurvePanel p;
    dialog->resize(900, 610);
    // 610 is also the floor that finishEditCurvePanel reads back through minimumHeight().
    dialog->setMinimumHeight(610);
    // This replaces the whole flag set, so a button not listed here, such as minimize, is not
    // asked for. Changing the flags hides a visible window, so it has to happen before the dialog
    // is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Constructed on the dialog, the row becomes dialog->layout(), which connectEditCurvePanel
    // later casts back to QHBoxLayout.
    auto* row = new QHBoxLayout(dialog);
    p.sideView = new QWidget(dialog);
    p.sideView->setObjectName(QStringLiteral("sideView"));
    // Stretch 1 against the side panel's 0 gives the view the extra width when the window grows.
    row->addWidget(p.sideView, 1);
    p.panel = new QVBoxLayout;
    row->addLayout(p.panel);
    p.tools = new QGridLayout;
    p.itemsVisible = toolButton(dialog, p.tools, 0, 0, "buttonItemsVisible", ":/icons/toolbar/view_objects.png",
                                EditCurvePanelText::tr("Items Visible"), false);
    p.showToolpaths = toolButton(dialog, p.tools, 0, 1, "buttonShowToolpaths", ":/icons/toolbar/create_toolpaths.png",
                                 EditCurvePanelText::tr("Show Toolpaths"), true);
    // Columns 2 to 6 stay empty in this row, which puts the view history buttons above Zoom Window
    // and Zoom All.
    p.previousView = toolButton(dialog, p.tools, 0, 7, "buttonPreviousView", ":/icons/toolbar/viewpoint_prev.png",
                                EditCurvePanelText::tr("Previous View"), false);
    p.nextView = toolButton(dialog, p.tools, 0, 8, "buttonNextView", ":/icons/toolbar/viewpoint_next.png",
                            EditCurvePanelText::tr("Next View"), false);
    p.mouseGroup = new QButtonGroup(dialog);
    p.mouseGroup->setObjectName(QStringLiteral("buttonGroupMouseFunction"));
    p.mouseGroup->setExclusive(true);
    p.add = toolButton(dialog, p.tools, 1, 0, "buttonAdd", ":/icons/viewdialog/misc/add_tab.svg", addTip, true);
    p.remove =
        toolButton(dialog, p.tools, 1, 1, "buttonDelete", ":/icons/viewdialog/misc/del_tab.svg", deleteTip, true);
    p.mouseGroup->addButton(p.add);
    p.mouseGroup->addButton(p.remove);
    // Without the move tool p.move stays null, and connectEditCurvePanel tests for that before
    // wiring it.
    if (withMove) {
        p.move = toolButton(dialog, p.tools, 1, 2, "buttonMove", ":/icons/viewdialog/misc/move_tab.svg",
                            EditCurvePanelText::tr("Move Tab"), true);
        p.mouseGroup->addButton(p.move);
    }
    p.pan = toolButton(dialog, p.tools, 1, 5, "buttonPan", ":/icons/toolbar/view_mouse_pan.png",
                       EditCurvePanelText::tr("Mouse Panning"), true);
    p.zoom = toolButton(dialog, p.tools, 1, 6, "buttonZoom", ":/icons/toolbar/view_mouse_zoom_pos.png",
                        EditCurvePanelText::tr("Mouse Zooming"), true);
    p.zoomWindow = toolButton(dialog, p.tools, 1, 7, "buttonZoomWindow", ":/icons/toolbar/view_mouse_zoom_window.png",
                              EditCurvePanelText::tr("Mouse Zoom Window"), true);
    // In the same exclusive group, choosing panning or zooming switches off the add, delete or
    // move tool. Zoom All acts once and is not checkable, so it stays out.
    for (QToolButton* b : {p.pan, p.zoom, p.zoomWindow})
        p.mouseGroup->addButton(b);
    p.zoomAll = toolButton(dialog, p.tools, 1, 8, "buttonZoomAll", ":/icons/toolbar/view_mouse_zoom_all.png",
                           EditCurvePanelText::tr("Zoom All"), false);
    p.panel->addLayout(p.tools);
    auto* hint = new QLabel(Txt::getSelectToolHint(), dialog);
    hint->setObjectName(QStringLiteral("textToolInfo"));
    // Wrapping lets a long hint grow in height instead of forcing the side panel wider.
    hint->setWordWrap(true);
    p.panel->addWidget(hint);
    return p;
}

void finishEditCurvePanel(QDialog* dialog, EditCurvePanel& p)
{
    // The stretch takes the spare height, so groups added earlier stay at the top and the read-out
    // and buttons at the bottom.
    p.panel->addStretch(1);
    auto* coords = new QGridLayout;
    coords->setObjectName(QStringLiteral("gridLayoutCoords"));
    coords->addWidget(new QLabel(EditCurvePanelText::tr("Mouse"), dialog), 0, 0);
    p.mouseX = new LabelCoord(dialog);
    p.mouseX->setObjectName(QStringLiteral("textMouseX"));
    p.mouseY = new LabelCoord(dialog);
    p.mouseY->setObjectName(QStringLiteral("textMouseY"));
    coords->addWidget(p.mouseX, 0, 1);
    coords->addWidget(p.mouseY, 0, 2);
    coords->addWidget(new LabelDistanceUnit(dialog), 0, 3);
    // The X and Y read-outs weigh 2 each, caption and unit 1 each: 300 pixels would be shared as
    // 50, 100, 100 and 50, as far as minimum widths allow.
    for (int column = 0; column < 4; ++column)
        coords->setColumnStretch(column, column == 1 || column == 2 ? 2 : 1);
    p.translated = new QCheckBox(EditCurvePanelText::tr("Display translated coordinates"), dialog);
    p.translated->setObjectName(QStringLiteral("checkTranslatedCoords"));
    coords->addWidget(p.translated, 1, 0, 1, 4);
    p.panel->addLayout(coords);
    auto* line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    p.panel->addWidget(line);
    p.buttonBox =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dialog);
    p.buttonBox->setObjectName(QStringLiteral("buttonBox"));
    p.panel->addWidget(p.buttonBox);
    // The designed height, or the panel's own where its font needs more: the explicit minimum
    // keeps the layout from raising it by itself.
    const int needed = std::max(dialog->minimumHeight(), dialog->layout()->totalMinimumSize().height());
    // If the fonts need 640, the floor rises from 610 to 640 and a lower window grows with it; if
    // they need 590, it stays at 610.
    dialog->setMinimumHeight(needed);
    dialog->resize(dialog->width(), std::max(dialog->height(), needed));
}

// The lambdas hold control as a bare pointer. The connections end with the dialog, their context
// object, so control has to live as long as the buttons can emit.
void connectEditCurvePanel(QDialog* dialog, EditCurvePanel& p, IEditCurveControl* control)
{
    if (QWidget* view = control->viewWidget()) {
        auto* row = static_cast<QHBoxLayout*>(dialog->layout());
        // replaceWidget hands back the placeholder's layout item, now the caller's to delete; the
        // placeholder widget itself survives that and goes separately. p.sideView is then pointed
        // at the view so that it does not dangle.
        delete row->replaceWidget(p.sideView, view);
        p.sideView->deleteLater();
        p.sideView = view;
    }
    control->setCoordinateLabels(p.mouseX, p.mouseY);
    // No view-direction buttons: these views stay on top.
    kelvora::EditViewButtons buttons;
    buttons.previous = p.previousView;
    buttons.next = p.nextView;
    buttons.pan = p.pan;
    buttons.zoom = p.zoom;
    buttons.zoomWindow = p.zoomWindow;
    buttons.zoomAll = p.zoomAll;
    control->setViewButtons(buttons);
    // toggled reports both directions: going from add to delete, the exclusive group unchecks add,
    // so the controller gets (0, false) as well as (1, true). The indices are 0 for add, 1 for
    // delete and 2 for move.
    QObject::connect(p.add, &QToolButton::toggled, dialog, [control](bool on) { control->onToolButton(0, on); });
    QObject::connect(p.remove, &QToolButton::toggled, dialog, [control](bool on) { control->onToolButton(1, on); });
    if (p.move)
        QObject::connect(p.move, &QToolButton::toggled, dialog, [control](bool on) { control->onToolButton(2, on); });
    QObject::connect(p.itemsVisible, &QToolButton::clicked, dialog, [control] { control->onButtonItemsVisible(); });
    // clicked carries the new checked state but, unlike toggled, is not emitted when code calls
    // setChecked, so presetting the button does not call the controller.
    QObject::connect(p.showToolpaths, &QToolButton::clicked, dialog,
                     [control](bool show) { control->onButtonShowToolpaths(show); });
}

kelvora::KvProject* editCurveProject(const kelvora::VectorOperation* op)
{
    // The tests run left to right, so part() is not called on a null operation, nor project() on a
    // null part.
    return op && op->part() ? op->part()->project() : nullptr;
}
