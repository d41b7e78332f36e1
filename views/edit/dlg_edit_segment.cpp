/*
 * Builds and runs the window in which a block or an area is set by typed limits or with view
 * tools. The constructor decides which limit rows can be typed, creates the fields from that,
 * fills them from the controller and only then connects them. From there each edit goes straight
 * to the controller, which can write values back through the show methods. The row arrays filled
 * at construction also steer the signal connections and the checks made on the values. No limits
 * are kept here outside the fields themselves.
 */
#include "views/edit/dlg_edit_segment.h"

#include "drawing/scene/view_camera.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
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
#include <limits>

using kelvora::EditSegment;
using kelvora::EditSegmentControl;

namespace {

// Blocks and areas use separate keys, so each kind keeps its own window size and position. The
// constructor and closeEvent both call this, which keeps the restored key equal to the saved one.
QString geometryKey(const EditSegmentControl& control)
{
    return control.isOperationArea() ? QStringLiteral("DlgEditMachiningArea") : QStringLiteral("DlgEditMaterialBlock");
}

} // namespace

// The controller and its part must exist, as both are dereferenced at once; only the operation may
// be null. The steps depend on each other: the grid reads the row flags, the ranges and the
// coordinate labels need the fields the grid creates, and the show calls write into those same
// fields.
DlgEditSegment::DlgEditSegment(EditSegmentControl* control, QWidget* parent) : DlgBase(parent), m_control(control)
{
    setHelpTopic(QStringLiteral("hidd_set_area.htm"));
    const QString partName = QString::fromStdString(control->part()->name());
    if (control->isOperationArea()) {
        // An area without an operation gets an empty name in the title.
        const QString operationName =
            control->operation() ? QString::fromStdString(control->operation()->name()) : QString();
        // Passing both names to one arg call replaces the markers in a single pass, so an
        // operation name that itself contains %2 is left as it is.
        setWindowTitle(tr("Set Area Of Operation '%1' Of Part '%2'").arg(operationName, partName));
    } else {
        setWindowTitle(tr("Set Material Block Of Part '%1'").arg(partName));
    }
    // This is the size for a window with no stored geometry, so it has to come before
    // restoreWindowGeometry.
    resize(800, 600);

    kelvora::EditDialogFrame frame(this);
    m_view = frame.view;
    QWidget* side = frame.side;
    // The frame is local to the constructor, so the button pointers needed later by viewButton and
    // showEvent are copied out of it.
    std::copy(std::begin(frame.viewButtons), std::end(frame.viewButtons), m_viewButtons);
    m_buttonResize = frame.addTool(QStringLiteral(":/icons/viewdialog/segment/size.svg"), tr("Adjust Boundary"), 0);
    m_buttonResize->setObjectName(QStringLiteral("buttonResize"));
    m_buttonDraw = frame.addTool(QStringLiteral(":/icons/viewdialog/segment/ff_draw_rect.svg"), tr("Draw New"), 1);
    m_buttonDraw->setObjectName(QStringLiteral("buttonDraw"));
    m_buttonMove = frame.addTool(QStringLiteral(":/icons/viewdialog/segment/seg_move.svg"), tr("Move"), 2);
    m_buttonMove->setObjectName(QStringLiteral("buttonMove"));

    decideEditableRows();
    frame.panel->addLayout(buildLimitGrid(side));
    QDialogButtonBox* box = frame.finishPanel();
    limitCylinderBlockRanges();
    // A cylinder is moved through its fields, except a block given by an asymmetric box.
    if (control->isCylindrical() && !(!control->isOperationArea() && control->isAsymmetricBoxCylinderBlock()))
        m_buttonMove->setEnabled(false);

    control->setCoordinateLabels(m_mouse[0], m_mouse[1], m_mouse[2]);
    control->setViewControls(frame.viewControls());
    restoreWindowGeometry(geometryKey(*control));
    showParentLimits(control->limits());
    showSegment(control->segment());
    m_checkTranslated->setChecked(control->usesTranslatedCoordinates());

    connectButtonBox(box);
    connectControls(frame.items);
}

DlgEditSegment::~DlgEditSegment() = default;

// Fills the flags for each kind of region. A box has X, Y and Z; a cylindrical area X, R and A. A
// cylinder block given by radii has X and R, with only the R maximum when the lower limit is
// locked. A symmetric box cylinder block has X and the Y and Z maxima; an asymmetric one has both
// ends of X, Y and Z. A row can be shown with neither end open to typing, such as R in a box
// cylinder block.
void DlgEditSegment::decideEditableRows()
{
    // Which limits the region's shape lets the user type: a cylinder's Y and Z follow from its
    // radius (a box-defined cylinder block keeps its radii and, when symmetric, mirrors its
    // minima); only an area has angles.
    EditSegmentControl* control = m_control;
    const bool cylinder = control->isCylindrical();
    const bool area = control->isOperationArea();
    m_rowShown[RowX] = m_rowShown[RowY] = m_rowShown[RowZ] = true;
    m_rowShown[RowR] = cylinder;
    m_rowShown[RowA] = cylinder && area;
    // Each shown row starts fully open; the cylinder rules below only take rights away, so a
    // hidden row can never become editable.
    for (int row = 0; row < RowCount; ++row)
        m_minEnabled[row] = m_maxEnabled[row] = m_rowShown[row];
    if (cylinder) {
        if (area || !control->boxCylinderBlock()) {
            m_minEnabled[RowY] = m_maxEnabled[RowY] = false;
            m_minEnabled[RowZ] = m_maxEnabled[RowZ] = false;
        }
        if (!area && control->boxCylinderBlock()) {
            if (!control->isAsymmetricBoxCylinderBlock())
                m_minEnabled[RowY] = m_minEnabled[RowZ] = false;
            m_minEnabled[RowR] = m_maxEnabled[RowR] = false;
        }
        if (!area && !control->boxCylinderBlock() && control->isLowerLimitLocked())
            m_minEnabled[RowR] = false;
    }
}

// Creates every field and lays out the rows from the top, with gridRow as the running position. It
// must run once, after decideEditableRows, because it reads the flags and stores the new widgets
// in the member arrays.
QGridLayout* DlgEditSegment::buildLimitGrid(QWidget* side)
{
    EditSegmentControl* control = m_control;
    const bool area = control->isOperationArea();
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Minimum"), side), 0, 1);
    grid->addWidget(new QLabel(tr("Maximum"), side), 0, 2);
    const char* const letters[RowCount] = {"X", "Y", "Z", "R", "A"};
    int gridRow = 1;
    // The enclosing limits, shown only: the CAD data around a block, the block around an area.
    grid->addWidget(new QLabel(area ? tr("Material block of current part") : tr("Boundaries of CAD data"), side),
                    gridRow++, 0, 1, 4);
    // The loop ends at R, so the parent entries for A stay null and must not be used.
    for (int row = RowX; row <= RowR; ++row) {
        m_parentMin[row] = new LineEditDoubleDistance(side);
        m_parentMax[row] = new LineEditDoubleDistance(side);
        m_parentMin[row]->disable();
        m_parentMax[row]->disable();
        // The radius fields are created even when they are not wanted, which keeps the entries
        // from X to R valid. They are hidden and take no grid row.
        if (row == RowR && !control->showsParentRadius()) {
            m_parentMin[row]->hide();
            m_parentMax[row]->hide();
            continue;
        }
        grid->addWidget(new QLabel(QLatin1String(letters[row]), side), gridRow, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_parentMin[row], gridRow, 1);
        grid->addWidget(m_parentMax[row], gridRow, 2);
        grid->addWidget(new LabelDistanceUnit(side), gridRow++, 3);
    }
    grid->addWidget(new QLabel(area ? tr("Area of current operation") : tr("Material block of current part"), side),
                    gridRow++, 0, 1, 4);
    // Fields are made for hidden rows too, because showSegment writes all five rows without asking
    // which are shown.
    for (int row = 0; row < RowCount; ++row) {
        const bool angle = row == RowA;
        // Angles are in degrees, so they use the plain number field and are not converted as a
        // distance.
        m_min[row] = angle ? new LineEditDouble(side) : new LineEditDoubleDistance(side);
        m_max[row] = angle ? new LineEditDouble(side) : new LineEditDoubleDistance(side);
        m_min[row]->setObjectName(QStringLiteral("editMin") + QLatin1String(letters[row]));
        m_max[row]->setObjectName(QStringLiteral("editMax") + QLatin1String(letters[row]));
        if (!m_rowShown[row]) {
            m_min[row]->hide();
            m_max[row]->hide();
            m_min[row]->setEnabled(false);
            m_max[row]->setEnabled(false);
            continue;
        }
        auto* sign = new QLabel(QLatin1String(letters[row]), side);
        grid->addWidget(sign, gridRow, 0);
        grid->addWidget(m_min[row], gridRow, 1);
        grid->addWidget(m_max[row], gridRow, 2);
        QLabel* unit = angle ? new QLabel(tr("degr."), side) : new LabelDistanceUnit(side);
        grid->addWidget(unit, gridRow, 3);
        m_min[row]->setEnabled(m_minEnabled[row]);
        m_max[row]->setEnabled(m_maxEnabled[row]);
        // A row of which nothing can be typed only shows the values.
        if (!m_minEnabled[row] && !m_maxEnabled[row]) {
            sign->setEnabled(false);
            unit->setEnabled(false);
        }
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
    return grid;
}

// A cylindrical block's own ranges, reported by the field itself when OK is pressed.
void DlgEditSegment::limitCylinderBlockRanges()
{
    // Boxes and areas get no ranges here; for them only the comparisons in checkValues limit one
    // end against the other.
    if (!m_control->isCylindrical() || m_control->isOperationArea())
        return;
    constexpr double kNoLimit = std::numeric_limits<double>::max();
    // The range goes on the fields that define the size: the Y and Z maxima for a box cylinder
    // block, the radii otherwise. The Y and Z minima of an asymmetric box get no range, but
    // checkValues still requires them to lie below their maxima.
    if (m_control->boxCylinderBlock()) {
        m_max[RowY]->setRange(0.0, kNoLimit, false, true);
        m_max[RowY]->setLabelText(tr("Y maximum"));
        m_max[RowZ]->setRange(0.0, kNoLimit, false, true);
        m_max[RowZ]->setLabelText(tr("Z maximum"));
    } else {
        m_min[RowR]->setRange(0.0, kNoLimit, true, true);
        m_min[RowR]->setLabelText(tr("R minimum"));
        m_max[RowR]->setRange(0.0, kNoLimit, false, true);
        m_max[RowR]->setLabelText(tr("R maximum"));
    }
}

// Runs after the fields and tool buttons exist. The tool connections must be in place before the
// first show, since showEvent starts the resize tool by checking its button.
void DlgEditSegment::connectControls(QToolButton* items)
{
    EditSegmentControl* control = m_control;
    control->connectViewButtons();
    connect(items, &QToolButton::clicked, control, &EditSegmentControl::onButtonItemsVisible);
    connect(m_buttonResize, &QToolButton::toggled, control, &EditSegmentControl::onButtonResize);
    connect(m_buttonMove, &QToolButton::toggled, control, &EditSegmentControl::onButtonMove);
    connect(m_buttonDraw, &QToolButton::toggled, control, &EditSegmentControl::onButtonDraw);
    using Slot = void (EditSegmentControl::*)(double);
    // Both slot tables are indexed by Row, so their order must follow the enum; a swapped entry
    // would send one limit's edit to another.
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
        // With the controller as context object, the connection ends when either the field or the
        // controller is destroyed, so the captured pointers are not used after that.
        connect(minEdit, &LineEditDouble::valueEdited, control,
                [control, minEdit, minSlot] { (control->*minSlot)(minEdit->value()); });
        connect(maxEdit, &LineEditDouble::valueEdited, control,
                [control, maxEdit, maxSlot] { (control->*maxSlot)(maxEdit->value()); });
    }
    // Qt emits clicked for the user's action but not for setChecked, so setting the box from the
    // controller's state does not call back into it.
    connect(m_checkTranslated, &QCheckBox::clicked, control, &EditSegmentControl::setUseTranslatedCoordinates);
}

// A viewpoint outside 0 to 5, such as -1 or 6, gives null, so callers have to test the result.
QToolButton* DlgEditSegment::viewButton(int viewpoint) const
{
    return viewpoint >= 0 && viewpoint < 6 ? m_viewButtons[viewpoint] : nullptr;
}

// The two arrays follow the order of Row, and hidden fields are filled as well.
void DlgEditSegment::showSegment(const EditSegment& s)
{
    const double mins[RowCount] = {s.minX, s.minY, s.minZ, s.minR, s.minA};
    const double maxs[RowCount] = {s.maxX, s.maxY, s.maxZ, s.maxR, s.maxA};
    for (int row = 0; row < RowCount; ++row) {
        m_min[row]->setValue(mins[row]);
        m_max[row]->setValue(maxs[row]);
    }
}

void DlgEditSegment::showParentLimits(const EditSegment& s)
{
    m_parentMin[RowX]->setValue(s.minX);
    m_parentMax[RowX]->setValue(s.maxX);
    m_parentMin[RowY]->setValue(s.minY);
    m_parentMax[RowY]->setValue(s.maxY);
    // CAD data without height (a flat drawing) has no Z range to show.
    if (s.maxZ >= s.minZ) {
        // Equal limits still count as a range: 0 to 0 shows two zeros, while a minimum of 1 with a
        // maximum of -1 clears both fields.
        m_parentMin[RowZ]->setValue(s.minZ);
        m_parentMax[RowZ]->setValue(s.maxZ);
    } else {
        m_parentMin[RowZ]->setText(QString());
        m_parentMax[RowZ]->setText(QString());
    }
    if (m_control->showsParentRadius()) {
        m_parentMin[RowR]->setValue(s.minR);
        m_parentMax[RowR]->setValue(s.maxR);
    }
}

// X and A are left alone, so a change to the radius does not rewrite what stands in those fields.
void DlgEditSegment::showCylinderFields(const EditSegment& s)
{
    m_min[RowY]->setValue(s.minY);
    m_max[RowY]->setValue(s.maxY);
    m_min[RowZ]->setValue(s.minZ);
    m_max[RowZ]->setValue(s.maxZ);
    m_min[RowR]->setValue(s.minR);
    m_max[RowR]->setValue(s.maxR);
}

// Shifts how X, Y and Z are displayed; radius and angle have no offset. With y = 5 and a cylinder,
// the Y limit fields keep offset 0 while the mouse label gets 5, since the mouse position is a
// point and not a radius.
void DlgEditSegment::setCoordinateOffset(double x, double y, double z)
{
    const double offsets[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        // A cylinder's Y limits are its radius about the axis: they are never shifted.
        const double fieldOffset = axis == RowY && m_control->isCylindrical() ? 0.0 : offsets[axis];
        m_min[axis]->setOffset(fieldOffset);
        m_max[axis]->setOffset(fieldOffset);
        m_mouse[axis]->setOffset(offsets[axis]);
        // The enclosing limits are judged by whether they show a radius, not by the region's own
        // shape, so their Y can shift while the region's Y does not.
        const double parentOffset = axis == RowY && m_control->showsParentRadius() ? 0.0 : offsets[axis];
        m_parentMin[axis]->setOffset(parentOffset);
        m_parentMax[axis]->setOffset(parentOffset);
    }
    // An empty Z range stays empty whatever the offset.
    showParentLimits(m_control->limits());
}

// First each field that can be typed has to pass its own validation, then the pairs are compared.
// The first failure ends the check, and the controller is not changed.
bool DlgEditSegment::checkValues() const
{
    const bool cylinder = m_control->isCylindrical();
    for (int row = 0; row < RowCount; ++row) {
        if ((m_minEnabled[row] && !m_min[row]->validate(false)) || (m_maxEnabled[row] && !m_max[row]->validate(false)))
            return false;
    }
    auto value = [](const LineEditDouble* edit) { return edit->value(); };
    // Each pair is checked only while the field it names can be typed; the other one is read
    // even when it only shows a value the controller keeps.
    if (m_minEnabled[RowX] && value(m_min[RowX]) >= value(m_max[RowX]))
        return false;
    // The maximum's flag decides here because a symmetric box cylinder block lets only the maximum
    // be typed; testing the minimum's flag would skip that case.
    if (m_maxEnabled[RowY] && value(m_min[RowY]) >= value(m_max[RowY]))
        return false;
    // A box may be flat in Z; a cylinder's Z extent is its diameter.
    if (m_maxEnabled[RowZ]) {
        // With both limits at 0 a box passes and a cylinder fails.
        const double low = value(m_min[RowZ]);
        const double high = value(m_max[RowZ]);
        if (cylinder ? low >= high : low > high)
            return false;
    }
    if (cylinder && m_maxEnabled[RowA]) {
        // Negative angles are fine as long as the span fits: -90 to 270 is exactly 360 and passes,
        // 0 to 361 fails.
        const double low = value(m_min[RowA]);
        const double high = value(m_max[RowA]);
        // More than a full turn would machine part of the cylinder twice.
        if (low >= high || high - low > 360.0)
            return false;
    }
    // Equal radii pass, so 10 and 10 is accepted and 12 and 10 is not. A minimum that cannot be
    // typed skips the comparison.
    if (cylinder && m_minEnabled[RowR] && value(m_min[RowR]) > value(m_max[RowR]))
        return false;
    return true;
}

// Adds the message to the silent check. The text names the area or the block but not the field
// that failed.
bool DlgEditSegment::checkValues(bool showMessages)
{
    if (checkValues())
        return true;
    if (showMessages)
        Messenger::error(
            this, Txt::getInvalidDimensionsError(m_control->isOperationArea() ? tr("area") : tr("material block")));
    return false;
}

// No field is read here, because the edits have already reached the controller one by one through
// connectControls.
void DlgEditSegment::storeData()
{
    m_control->onApply();
}

void DlgEditSegment::updateControls()
{
    m_control->setUseTranslatedCoordinates(m_checkTranslated->isChecked());
}

// Runs at every show, so a window shown again also returns to the top view and the resize tool.
// Checking a button emits toggled only when its state changes, so one that is already checked does
// not call the controller again.
void DlgEditSegment::showEvent(QShowEvent* event)
{
    m_control->refreshView();
    m_viewButtons[kelvora::ViewTop]->setChecked(true);
    m_buttonResize->setChecked(true);
    DlgBase::showEvent(event);
}

// The key is asked from the controller, which therefore has to be alive when the window closes.
void DlgEditSegment::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(geometryKey(*m_control));
    DlgBase::closeEvent(event);
}
