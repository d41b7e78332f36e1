#include "views/edit/dlg_edit_segment.h"

#include "drawing/scene/view_camera.h"
#include "model/part.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"
#include "views/edit/edit_dialog_frame.h"
#include "views/edit/edit_segment_control.h"
#include "views/gl_base_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

using kelvora::EditSegment;
using kelvora::EditSegmentControl;

namespace {

const QString kGeometryKey = QStringLiteral("DlgEditSegment");

} // namespace

DlgEditSegment::DlgEditSegment(EditSegmentControl* control, QWidget* parent) : DlgBase(parent), m_control(control)
{
    setHelpTopic(QStringLiteral("hidd_set_graphically.htm"));
    const QString partName = QString::fromStdString(control->part()->name());
    setWindowTitle(control->isOperationArea() ? tr("Set Area of Part '%1' Graphically").arg(partName)
                                              : tr("Set Material Block of Part '%1' Graphically").arg(partName));
    resize(800, 600);

    kelvora::EditDialogFrame frame(this);
    m_view = frame.view;
    QWidget* side = frame.side;
    std::copy(std::begin(frame.viewButtons), std::end(frame.viewButtons), m_viewButtons);
    m_buttonResize = frame.addTool(QStringLiteral(":/icons/viewdialog/segment/resize.svg"), tr("Resize"), 0);
    m_buttonResize->setObjectName(QStringLiteral("buttonResize"));
    m_buttonMove = frame.addTool(QStringLiteral(":/icons/viewdialog/segment/move.svg"), tr("Move"), 1);
    m_buttonMove->setObjectName(QStringLiteral("buttonMove"));
    m_buttonDraw = frame.addTool(QStringLiteral(":/icons/viewdialog/segment/draw.svg"), tr("Draw"), 2);
    m_buttonDraw->setObjectName(QStringLiteral("buttonDraw"));

    // A cylinder's Y and Z follow from its radius, its angles only an area has; a box-defined
    // cylinder is edited as a box.
    const bool radial = control->usesRadiusAndAngle();
    m_rowShown[RowX] = true;
    m_rowShown[RowY] = m_rowShown[RowZ] = !radial;
    m_rowShown[RowR] = radial;
    m_rowShown[RowA] = radial && control->isOperationArea();
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Minimum"), side), 0, 1);
    grid->addWidget(new QLabel(tr("Maximum"), side), 0, 2);
    const char* const letters[RowCount] = {"X", "Y", "Z", "R", "A"};
    int gridRow = 1;
    for (int row = 0; row < RowCount; ++row) {
        const bool angle = row == RowA;
        m_min[row] = angle ? new LineEditDouble(side) : new LineEditDoubleDistance(side);
        m_max[row] = angle ? new LineEditDouble(side) : new LineEditDoubleDistance(side);
        m_min[row]->setObjectName(QStringLiteral("editMin") + QLatin1String(letters[row]));
        m_max[row]->setObjectName(QStringLiteral("editMax") + QLatin1String(letters[row]));
        if (!m_rowShown[row]) {
            m_min[row]->hide();
            m_max[row]->hide();
            continue;
        }
        grid->addWidget(new QLabel(QLatin1String(letters[row]), side), gridRow, 0);
        grid->addWidget(m_min[row], gridRow, 1);
        grid->addWidget(m_max[row], gridRow, 2);
        if (angle)
            grid->addWidget(new QLabel(tr("degr."), side), gridRow, 3);
        else
            grid->addWidget(new LabelDistanceUnit(side), gridRow, 3);
        ++gridRow;
    }
    m_min[RowR]->setEnabled(!control->isMultiSidedMode());
    grid->setRowMinimumHeight(gridRow++, 12);
    grid->addWidget(new QLabel(tr("Mouse position"), side), gridRow++, 0, 1, 4);
    for (int axis = 0; axis < 3; ++axis) {
        m_mouse[axis] = new LabelCoord(side);
        grid->addWidget(new QLabel(QLatin1String(letters[axis]), side), gridRow, 0);
        grid->addWidget(m_mouse[axis], gridRow, 1);
        grid->addWidget(new LabelDistanceUnit(side), gridRow++, 2);
    }
    m_checkTranslated = new QCheckBox(tr("Display translated coordinates"), side);
    m_checkTranslated->setObjectName(QStringLiteral("checkTranslatedCoords"));
    grid->addWidget(m_checkTranslated, gridRow, 0, 1, 4);
    frame.panel->addLayout(grid);
    QDialogButtonBox* box = frame.finishPanel();

    control->setCoordinateLabels(m_mouse[0], m_mouse[1], m_mouse[2]);
    control->setViewControls(frame.viewControls());
    restoreWindowGeometry(kGeometryKey);
    showSegment(control->segment());
    m_checkTranslated->setChecked(control->usesTranslatedCoordinates());

    connectButtonBox(box);
    control->connectViewButtons();
    connect(frame.items, &QToolButton::clicked, control, &EditSegmentControl::onButtonItemsVisible);
    connect(m_buttonResize, &QToolButton::toggled, control, &EditSegmentControl::onButtonResize);
    connect(m_buttonMove, &QToolButton::toggled, control, &EditSegmentControl::onButtonMove);
    connect(m_buttonDraw, &QToolButton::toggled, control, &EditSegmentControl::onButtonDraw);
    using Slot = void (EditSegmentControl::*)(double);
    const Slot minSlots[RowCount] = {&EditSegmentControl::onChangeEditMinX, &EditSegmentControl::onChangeEditMinY,
                                     &EditSegmentControl::onChangeEditMinZ, &EditSegmentControl::onChangeEditMinR,
                                     &EditSegmentControl::onChangeEditMinA};
    const Slot maxSlots[RowCount] = {&EditSegmentControl::onChangeEditMaxX, &EditSegmentControl::onChangeEditMaxY,
                                     &EditSegmentControl::onChangeEditMaxZ, &EditSegmentControl::onChangeEditMaxR,
                                     &EditSegmentControl::onChangeEditMaxA};
    for (int row = 0; row < RowCount; ++row) {
        if (!m_rowShown[row])
            continue;
        // The edit's value() is in millimetres whatever unit it shows.
        LineEditDouble* minEdit = m_min[row];
        LineEditDouble* maxEdit = m_max[row];
        const Slot minSlot = minSlots[row];
        const Slot maxSlot = maxSlots[row];
        connect(minEdit, &LineEditDouble::valueEdited, control,
                [control, minEdit, minSlot] { (control->*minSlot)(minEdit->value()); });
        connect(maxEdit, &LineEditDouble::valueEdited, control,
                [control, maxEdit, maxSlot] { (control->*maxSlot)(maxEdit->value()); });
    }
    connect(m_checkTranslated, &QCheckBox::clicked, control, &EditSegmentControl::setUseTranslatedCoordinates);
}

DlgEditSegment::~DlgEditSegment() = default;

QToolButton* DlgEditSegment::viewButton(int viewpoint) const
{
    return viewpoint >= 0 && viewpoint < 6 ? m_viewButtons[viewpoint] : nullptr;
}

void DlgEditSegment::showSegment(const EditSegment& s)
{
    const double mins[RowCount] = {s.minX, s.minY, s.minZ, s.minR, s.minA};
    const double maxs[RowCount] = {s.maxX, s.maxY, s.maxZ, s.maxR, s.maxA};
    for (int row = 0; row < RowCount; ++row) {
        m_min[row]->setValue(mins[row]);
        m_max[row]->setValue(maxs[row]);
    }
}

void DlgEditSegment::showCylinderFields(const EditSegment& s)
{
    m_min[RowY]->setValue(s.minY);
    m_max[RowY]->setValue(s.maxY);
    m_min[RowZ]->setValue(s.minZ);
    m_max[RowZ]->setValue(s.maxZ);
    m_min[RowR]->setValue(s.minR);
    m_max[RowR]->setValue(s.maxR);
}

void DlgEditSegment::setCoordinateOffset(double x, double y, double z)
{
    const double offsets[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        m_min[axis]->setOffset(offsets[axis]);
        m_max[axis]->setOffset(offsets[axis]);
        m_mouse[axis]->setOffset(offsets[axis]);
    }
}

bool DlgEditSegment::checkValues() const
{
    // Z and the radius may be flat; X, Y and the angles need a positive extent.
    const bool allowSame[RowCount] = {false, false, true, true, false};
    for (int row = 0; row < RowCount; ++row) {
        if (!m_rowShown[row])
            continue;
        if (!m_min[row]->validate(false) || !m_max[row]->validate(false))
            return false;
        const double low = m_min[row]->value();
        const double high = m_max[row]->value();
        if (high < low || (!allowSame[row] && high == low))
            return false;
        // More than a full turn would machine part of the cylinder twice.
        if (row == RowA && high - low > 360.0)
            return false;
    }
    return true;
}

bool DlgEditSegment::checkValues(bool showMessages)
{
    if (checkValues())
        return true;
    if (showMessages) {
        Messenger::warning(this, m_control->isOperationArea() ? Txt::getAreaError(0, tr("area")) : Txt::getPartError(2));
    }
    return false;
}

void DlgEditSegment::storeData()
{
    m_control->onApply();
}

void DlgEditSegment::updateControls()
{
    m_control->setUseTranslatedCoordinates(m_checkTranslated->isChecked());
}

void DlgEditSegment::showEvent(QShowEvent* event)
{
    m_control->refreshView();
    m_viewButtons[kelvora::ViewTop]->setChecked(true);
    m_buttonResize->setChecked(true);
    DlgBase::showEvent(event);
}

void DlgEditSegment::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(kGeometryKey);
    DlgBase::closeEvent(event);
}
