/*
 * Lays out the set-centre dialog around a shared edit frame and passes everything the user enters
 * to the control. Edits, check box and buttons report to SetCentreControl, and showCentre and
 * setCoordinateOffsets put values back into the widgets. The constructor fills the widgets first
 * and connects them afterwards, while showEvent presses the buttons the dialog starts with, which
 * needs those connections. The control is used throughout and must be non-null and outlive the
 * dialog.
 */
#include "views/edit/dlg_set_centre.h"

#include "drawing/scene/view_camera.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "views/edit/edit_dialog_frame.h"
#include "views/edit/set_centre_control.h"
#include "views/gl_base_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

using kelvora::SetCentreControl;

namespace {

const QString kSetCentreGeometryKey = QStringLiteral("DlgSetCentre");

} // namespace

DlgSetCentre::DlgSetCentre(SetCentreControl* control, QWidget* parent) : DlgBase(parent), m_control(control)
{
    setHelpTopic(QStringLiteral("hidd_set_centre.htm"));
    // The size for a first opening; it is set before the saved geometry is restored, so that a
    // stored size can replace it.
    resize(800, 600);

    kelvora::EditDialogFrame frame(this);
    m_view = frame.view;
    QWidget* side = frame.side;
    // The frame object ends with the constructor, so its pointers are copied out. m_viewButtons
    // has six places, and the frame's array may not hold more.
    std::copy(std::begin(frame.viewButtons), std::end(frame.viewButtons), m_viewButtons);
    m_buttonSetCentre = frame.addTool(QStringLiteral(":/icons/viewdialog/misc/set_centre.svg"), tr("Set Centre"), 0);
    m_buttonSetCentre->setObjectName(QStringLiteral("buttonSetCentre"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Center"), side), 0, 0, 1, 3);
    m_editX = new LineEditDoubleDistance(side);
    m_editX->setObjectName(QStringLiteral("editCentreX"));
    m_editY = new LineEditDoubleDistance(side);
    m_editY->setObjectName(QStringLiteral("editCentreY"));
    grid->addWidget(new QLabel(QStringLiteral("X"), side), 1, 0);
    grid->addWidget(m_editX, 1, 1);
    grid->addWidget(new LabelDistanceUnit(side), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y"), side), 2, 0);
    grid->addWidget(m_editY, 2, 1);
    grid->addWidget(new LabelDistanceUnit(side), 2, 2);
    // Row 3 holds no widget; its minimum height forms the gap between the centre and the mouse
    // position.
    grid->setRowMinimumHeight(3, 12);
    grid->addWidget(new QLabel(tr("Mouse position"), side), 4, 0, 1, 3);
    m_mouseX = new LabelCoord(side);
    m_mouseY = new LabelCoord(side);
    grid->addWidget(new QLabel(QStringLiteral("X"), side), 5, 0);
    grid->addWidget(m_mouseX, 5, 1);
    grid->addWidget(new LabelDistanceUnit(side), 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y"), side), 6, 0);
    grid->addWidget(m_mouseY, 6, 1);
    grid->addWidget(new LabelDistanceUnit(side), 6, 2);
    m_checkTranslated = new QCheckBox(tr("Display translated coordinates"), side);
    grid->addWidget(m_checkTranslated, 7, 0, 1, 3);
    frame.panel->addLayout(grid);
    QDialogButtonBox* box = frame.finishPanel();

    // There is no third label because the dialog shows X and Y only.
    control->setCoordinateLabels(m_mouseX, m_mouseY, nullptr);
    control->setViewControls(frame.viewControls());
    restoreWindowGeometry(kSetCentreGeometryKey);
    // Filled before the signals are connected below, so the starting values cannot come back to
    // the control as user input.
    showCentre(control->centreX(), control->centreY());
    m_checkTranslated->setChecked(control->usesTranslatedCoordinates());

    connectButtonBox(box);
    control->connectViewButtons();
    connect(frame.items, &QToolButton::clicked, control, &SetCentreControl::onButtonItemsVisible);
    // Listens to toggled, because setChecked in showEvent emits that signal but not clicked; the
    // button pressed there would otherwise start nothing.
    connect(m_buttonSetCentre, &QToolButton::toggled, control, &SetCentreControl::onButtonSetCentre);
    connect(m_editX, &LineEditDouble::valueEdited, this, [this] { m_control->onChangeEditCentreX(m_editX->value()); });
    connect(m_editY, &LineEditDouble::valueEdited, this, [this] { m_control->onChangeEditCentreY(m_editY->value()); });
    connect(m_checkTranslated, &QCheckBox::clicked, this, &DlgSetCentre::onCheckTranslateCoords);
}

DlgSetCentre::~DlgSetCentre() = default;

// Accepts 0 to 5 and returns null for anything else, so 6 or -1 does not read outside the array.
QToolButton* DlgSetCentre::viewButton(int viewpoint) const
{
    return viewpoint >= 0 && viewpoint < 6 ? m_viewButtons[viewpoint] : nullptr;
}

void DlgSetCentre::showCentre(double x, double y)
{
    m_editX->setValue(x);
    m_editY->setValue(y);
}

// The edit and the mouse read-out of an axis get the same offset, so that the two can be compared
// directly.
void DlgSetCentre::setCoordinateOffsets(double x, double y)
{
    m_editX->setOffset(x);
    m_mouseX->setOffset(x);
    m_editY->setOffset(y);
    m_mouseY->setOffset(y);
}

void DlgSetCentre::onCheckTranslateCoords(bool checked)
{
    m_control->setUseTranslatedCoordinates(checked);
}

// Hands the box's present state to the control again, since the connection to clicked does not
// fire when the box is set by code.
void DlgSetCentre::updateControls()
{
    onCheckTranslateCoords(m_checkTranslated->isChecked());
}

void DlgSetCentre::showEvent(QShowEvent* event)
{
    // Refreshes the view before the buttons are pressed. On a later show both may already be
    // checked, and setChecked then emits nothing.
    m_control->refreshView();
    m_viewButtons[kelvora::ViewTop]->setChecked(true);
    m_buttonSetCentre->setChecked(true);
    DlgBase::showEvent(event);
}

void DlgSetCentre::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(kSetCentreGeometryKey);
    DlgBase::closeEvent(event);
}
