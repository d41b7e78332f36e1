/*
 * Builds the dialog in which the area of an operation is drawn as polygons and given a Z range,
 * and keeps its widgets in step with a controller. The constructor creates the widgets, hands the
 * controller the labels and view buttons it drives, fills in the values and connects the signals
 * last. User actions then go straight to the controller, while showArea(), setCoordinateOffset()
 * and the enabling methods bring its state back into the widgets. The area itself is not stored
 * here but read from the controller whenever it has to be shown.
 */
#include "views/edit/dlg_edit_freeform_segment.h"

#include "model/part/material_block.h"
#include "model/operation/operation_area.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"
#include "views/edit/edit_dialog_frame.h"
#include "views/edit/edit_freeform_segment_control.h"
#include "views/gl_base_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

using kelvora::EditFreeformSegmentControl;

namespace {

// The constructor restores the window geometry under this key and closeEvent() saves it under the
// same one. If the two differed, the saved size and position would not be found again.
const QString kFreeformSegmentGeometryKey = QStringLiteral("DlgEditFreeformSegment");

} // namespace

// The order of the steps matters: the frame supplies the side panel and layouts that the tools and
// the value grid are put into, the grid creates the fields and mouse labels that are filled and
// handed over afterwards, and the signals are connected once everything has its starting value.
DlgEditFreeformSegment::DlgEditFreeformSegment(EditFreeformSegmentControl* control, QWidget* parent)
    : DlgBase(parent), m_control(control)
{
    setHelpTopic(QStringLiteral("hidd_set_freeform_area.htm"));
    resize(850, 634);

    // The frame is a local helper that is gone when the constructor ends. Whatever is needed
    // later, such as the view and the view buttons, therefore has to be copied into members.
    kelvora::EditDialogFrame frame(this);
    m_view = frame.view;
    QWidget* side = frame.side;
    // std::copy does not check the size of its target, so the frame must not supply more buttons
    // than the six that m_viewButtons can hold.
    std::copy(std::begin(frame.viewButtons), std::end(frame.viewButtons), m_viewButtons);
    addTools(frame);
    // The operation may be null: the bitmap test below is then skipped and the window title shows
    // an empty operation name.
    kelvora::OperationBase* operation = control->operation();
    m_buttonGenerateContour = new QPushButton(tr("Generate contour"), side);
    // For a bitmap operation the caption becomes "Generate contour...", dots being the usual sign
    // that a command asks for more before it acts.
    if (operation && operation->isBitmapOperation())
        m_buttonGenerateContour->setText(m_buttonGenerateContour->text() + QStringLiteral("..."));
    m_buttonGenerateContour->setObjectName(QStringLiteral("buttonGenerateContour"));
    frame.panel->addWidget(m_buttonGenerateContour);
    auto* files = new QHBoxLayout;
    m_buttonImport = new QPushButton(tr("Import..."), side);
    m_buttonImport->setObjectName(QStringLiteral("buttonImport"));
    m_buttonExport = new QPushButton(tr("Export..."), side);
    m_buttonExport->setObjectName(QStringLiteral("buttonExport"));
    files->addWidget(m_buttonImport);
    files->addWidget(m_buttonExport);
    frame.panel->addLayout(files);
    auto* points = new QHBoxLayout;
    m_labelNumPoints = new QLabel(tr("Number of points"), side);
    m_spinNumPoints = new QSpinBox(side);
    m_spinNumPoints->setObjectName(QStringLiteral("spinNumPoints"));
    // Three is the smallest number of corners that encloses an area, so the box cannot be set to a
    // count that gives no polygon.
    m_spinNumPoints->setRange(3, 999999999);
    m_spinNumPoints->setValue(72);
    m_spinNumPoints->setAlignment(Qt::AlignCenter);
    points->addWidget(m_labelNumPoints);
    points->addWidget(m_spinNumPoints);
    frame.panel->addLayout(points);
    // An explicitly hidden child stays hidden when its window is shown, so the point count remains
    // out of sight until setNumberOfPointsShown(true) is called.
    setNumberOfPointsShown(false);

    frame.panel->addLayout(buildValueGrid(side));
    QDialogButtonBox* box = frame.finishPanel();

    // Unlike the operation, the part must exist: its name and material block are read without a
    // test.
    const kelvora::Part* part = control->part();
    setWindowTitle(tr("Set Freeform Area of Operation '%1' of Part '%2'")
                       .arg(operation ? QString::fromStdString(operation->name()) : QString(),
                            QString::fromStdString(part->name())));
    // The arrays put the limits in the order X, Y, Z, the same as the Axis indices, so one loop
    // can fill the three rows.
    const kelvora::Box3D block = part->materialBlock().box();
    const double blockMin[3] = {block.minX, block.minY, block.minZ};
    const double blockMax[3] = {block.maxX, block.maxY, block.maxZ};
    for (int axis = 0; axis < 3; ++axis) {
        m_blockMin[axis]->setValue(blockMin[axis]);
        m_blockMax[axis]->setValue(blockMax[axis]);
    }
    // The labels are created by buildValueGrid(), so this cannot move above that call; the
    // controller would be given null pointers.
    control->setCoordinateLabels(m_mouse[0], m_mouse[1], m_mouse[2]);
    // The controller gets the view buttons here, ahead of connectControls(), which asks it to
    // connect them.
    control->setViewControls(frame.viewControls());
    restoreWindowGeometry(kFreeformSegmentGeometryKey);
    showArea(*control->area());
    m_checkTranslated->setChecked(control->usesTranslatedCoordinates());

    connectButtonBox(box);
    connectControls(frame.items);
}

DlgEditFreeformSegment::~DlgEditFreeformSegment() = default;

// Creates the drawing and editing tools, undo and redo, and puts them into the frame's button
// grid. Tools that stay active join the frame's mouse group, while undo and redo act once per
// click and stay out of it.
void DlgEditFreeformSegment::addTools(kelvora::EditDialogFrame& frame)
{
    QWidget* side = frame.side;
    m_buttonDrawPolygon = frame.addTool(
        QStringLiteral(":/icons/viewdialog/segment/ff_draw_poly.svg"),
        tr("Draw Polygon\n\n    ALT: snap points to geometry points\n    SHIFT: create lines at 15° angles\n    "
           "SHIFT+CTRL: create lines at 5° angles\n    CTRL: create lines at 1° angles\n\nClick right mouse button "
           "to finish the polygon\n"),
        0, tr("Polygon"));
    m_buttonDrawPolygon->setObjectName(QStringLiteral("buttonDrawPolygon"));
    m_buttonDrawRectangle = frame.addTool(QStringLiteral(":/icons/viewdialog/segment/ff_draw_rect.svg"),
                                          tr("Draw Rectangle / Square\n\nHold SHIFT for square"), 1, tr("Rectangle"));
    m_buttonDrawRectangle->setObjectName(QStringLiteral("buttonDrawRectangle"));
    m_buttonDrawEllipse = frame.addTool(
        QStringLiteral(":/icons/viewdialog/segment/ff_draw_ellipse.svg"),
        tr("Draw Ellipse / Circle / Regular Convex Polygon\n\nAdjust Number of points for different types of a "
           "Regular Convex Polygon.\n\nSHIFT:  keep aspect ratio"),
        2, tr("Ellipse"));
    m_buttonDrawEllipse->setObjectName(QStringLiteral("buttonDrawEllipse"));
    m_buttonResizeBoundary = frame.addTool(
        QStringLiteral(":/icons/viewdialog/segment/ff_size.svg"),
        tr("Adjust Boundary\n\nPoints:\n    move single point\n    ALT: snap point to geometry points\n    CTRL: "
           "resize polygon\n    SHIFT: resize, keep aspect ratio\n    SHIFT+CTRL: resize, keep X or Y size\n\nOutside "
           "points:\n    rotate polygon\n    SHIFT:  rotate 15°\n    SHIFT+CTRL:  rotate 5°\n    CTRL:  rotate "
           "1°\n\nLines:\n    move line"),
        3, tr("Adjust"));
    m_buttonResizeBoundary->setObjectName(QStringLiteral("buttonResizeBoundary"));
    m_buttonMovePolygon =
        frame.addTool(QStringLiteral(":/icons/viewdialog/segment/ff_move_poly.svg"), tr("Move Polygon"), 4, tr("Move"));
    m_buttonMovePolygon->setObjectName(QStringLiteral("buttonMovePolygon"));
    m_buttonDeletePolygon = frame.addTool(QStringLiteral(":/icons/viewdialog/segment/ff_del_poly.svg"),
                                          tr("Delete Polygon"), 5, tr("Delete"));
    m_buttonDeletePolygon->setObjectName(QStringLiteral("buttonDeletePolygon"));
    // This tool and the next do not go through frame.addTool(), so the code below has to add them
    // to the mouse group and the grid itself.
    m_buttonNewPoint = kelvora::editToolButton(side, QStringLiteral(":/icons/viewdialog/segment/ff_add_point.svg"),
                                               tr("Add Point To Polygon\n\n    ALT: snap point to geometry points"),
                                               true, tr("Add Point"));
    m_buttonNewPoint->setObjectName(QStringLiteral("buttonNewPoint"));
    m_buttonDeletePoint = kelvora::editToolButton(
        side, QStringLiteral(":/icons/viewdialog/segment/ff_del_point.svg"),
        tr("Delete Points From Polygon\n\nClick point to delete point\nDraw box around points to delete multiple "
           "points"),
        true, tr("Delete Points"));
    m_buttonDeletePoint->setObjectName(QStringLiteral("buttonDeletePoint"));
    // Without this step the two tools would not take part in the group that holds the other mouse
    // tools, and could stay checked beside one of them.
    for (QToolButton* b : {m_buttonNewPoint, m_buttonDeletePoint})
        frame.mouse->addButton(b);
    frame.buttons->addWidget(m_buttonNewPoint, 2, 0);
    frame.buttons->addWidget(m_buttonDeletePoint, 2, 1);
    m_buttonUndo = kelvora::editToolButton(side, QStringLiteral(":/icons/viewdialog/segment/undo.svg"),
                                           tr("Undo the last action"), false, tr("Undo"));
    m_buttonUndo->setObjectName(QStringLiteral("buttonUndo"));
    m_buttonRedo = kelvora::editToolButton(side, QStringLiteral(":/icons/viewdialog/segment/redo.svg"),
                                           tr("Redo the last undone action"), false, tr("Redo"));
    m_buttonRedo->setObjectName(QStringLiteral("buttonRedo"));
    m_buttonSelectPolylineFromProject = new QToolButton(side);
    m_buttonSelectPolylineFromProject->setObjectName(QStringLiteral("buttonSelectPolylineFromProject"));
    m_buttonSelectPolylineFromProject->setText(tr("Select contour from project"));
    m_buttonSelectPolylineFromProject->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_buttonSelectPolylineFromProject->setCheckable(true);
    frame.mouse->addButton(m_buttonSelectPolylineFromProject);
    // The button spans columns 0 to 9 of row 3 and is aligned right, so it ends at the same edge
    // as redo, which sits in column 9 of the row above.
    frame.buttons->addWidget(m_buttonSelectPolylineFromProject, 3, 0, 1, 10, Qt::AlignRight);
    // Without a closed curve in the project there is nothing to pick.
    m_projectHasContours = m_control->hasProjectContours();
    m_buttonSelectPolylineFromProject->setEnabled(m_projectHasContours);
    frame.buttons->addWidget(m_buttonUndo, 2, 8);
    frame.buttons->addWidget(m_buttonRedo, 2, 9);
}

// Lays out ten rows: a heading in row 0, the block in rows 1 to 3, a heading in row 4, the area in
// rows 5 to 7, the mouse position in row 8 and the check box in row 9. Columns 1 and 2 hold
// minimum and maximum. The returned layout has no parent yet, so the caller has to add it to
// another layout.
QGridLayout* DlgEditFreeformSegment::buildValueGrid(QWidget* side)
{
    auto* grid = new QGridLayout;
    const char* const letters[3] = {"X", "Y", "Z"};
    grid->addWidget(new QLabel(tr("Material block of current part"), side), 0, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Area of current operation"), side), 4, 1, 1, 3);
    for (int axis = 0; axis < 3; ++axis) {
        for (int block = 0; block < 2; ++block) {
            // These are references to the member pointers, so the assignments below fill the
            // arrays themselves. Plain pointers would leave the members null.
            LineEditDoubleDistance*& low = block ? m_blockMin[axis] : m_areaMin[axis];
            LineEditDoubleDistance*& high = block ? m_blockMax[axis] : m_areaMax[axis];
            low = new LineEditDoubleDistance(side);
            high = new LineEditDoubleDistance(side);
            // The object names are put together from parts: the block's lower X field becomes
            // "textPartMinX", the area's upper Z field "editMaxZ".
            const QString prefix = block ? QStringLiteral("textPart") : QStringLiteral("edit");
            low->setObjectName(prefix + QStringLiteral("Min") + QLatin1String(letters[axis]));
            high->setObjectName(prefix + QStringLiteral("Max") + QLatin1String(letters[axis]));
            // With axis 1 the block's Y goes to row 1 + 1 = 2; with axis 2 the area's Z goes to
            // row 5 + 2 = 7.
            const int row = (block ? 1 : 5) + axis;
            grid->addWidget(new QLabel(QLatin1String(letters[axis]), side), row, 0, Qt::AlignRight);
            grid->addWidget(low, row, 1);
            grid->addWidget(high, row, 2);
            grid->addWidget(new LabelDistanceUnit(side), row, 3);
        }
        // The block only shows; the area's X and Y follow from its polygons.
        m_blockMin[axis]->disable();
        m_blockMax[axis]->disable();
        // Z stays open for typing, and connectControls() listens to just those two fields.
        if (axis != AxisZ) {
            m_areaMin[axis]->setEnabled(false);
            m_areaMax[axis]->setEnabled(false);
        }
    }
    grid->addWidget(new QLabel(tr("Mouse"), side), 8, 0);
    for (int axis = 0; axis < 3; ++axis) {
        m_mouse[axis] = new LabelCoord(side);
        grid->addWidget(m_mouse[axis], 8, 1 + axis);
    }
    m_checkTranslated = new QCheckBox(tr("Display translated coordinates"), side);
    m_checkTranslated->setObjectName(QStringLiteral("checkTranslatedCoords"));
    grid->addWidget(m_checkTranslated, 9, 0, 1, 4);
    return grid;
}

// Connects the controls to the controller. Buttons that perform one action use clicked, tools that
// stay active use toggled.
void DlgEditFreeformSegment::connectControls(QToolButton* items)
{
    EditFreeformSegmentControl* control = m_control;
    control->connectViewButtons();
    connect(items, &QToolButton::clicked, control, &EditFreeformSegmentControl::onButtonItemsVisible);
    connect(m_buttonUndo, &QToolButton::clicked, control, &EditFreeformSegmentControl::onButtonUndo);
    connect(m_buttonRedo, &QToolButton::clicked, control, &EditFreeformSegmentControl::onButtonRedo);
    // toggled also fires when a tool is released because another one was checked, or when code
    // checks it, as showEvent() does. With clicked the controller would hear of neither.
    connect(m_buttonResizeBoundary, &QToolButton::toggled, control,
            &EditFreeformSegmentControl::onButtonResizeBoundary);
    connect(m_buttonNewPoint, &QToolButton::toggled, control, &EditFreeformSegmentControl::onButtonNewPoint);
    connect(m_buttonDeletePoint, &QToolButton::toggled, control, &EditFreeformSegmentControl::onButtonDeletePoint);
    connect(m_buttonDrawEllipse, &QToolButton::toggled, control, &EditFreeformSegmentControl::onButtonDrawEllipse);
    connect(m_buttonDrawRectangle, &QToolButton::toggled, control, &EditFreeformSegmentControl::onButtonDrawRectangle);
    connect(m_buttonDrawPolygon, &QToolButton::toggled, control, &EditFreeformSegmentControl::onButtonDrawPolygon);
    connect(m_buttonDeletePolygon, &QToolButton::toggled, control, &EditFreeformSegmentControl::onButtonDeletePolygon);
    connect(m_buttonMovePolygon, &QToolButton::toggled, control, &EditFreeformSegmentControl::onButtonMovePolygon);
    connect(m_buttonSelectPolylineFromProject, &QToolButton::toggled, control,
            &EditFreeformSegmentControl::onButtonToggledSelectPolylineFromProject);
    connect(m_buttonImport, &QPushButton::clicked, control, &EditFreeformSegmentControl::onButtonImport);
    connect(m_buttonExport, &QPushButton::clicked, control, &EditFreeformSegmentControl::onButtonExport);
    connect(m_buttonGenerateContour, &QPushButton::clicked, control,
            &EditFreeformSegmentControl::onButtonGenerateContour);
    // The edit's value() is in millimetres whatever unit it shows.
    LineEditDoubleDistance* minZ = m_areaMin[AxisZ];
    LineEditDoubleDistance* maxZ = m_areaMax[AxisZ];
    connect(minZ, &LineEditDouble::valueEdited, control,
            [control, minZ] { control->onChangeEditSegmentZMin(minZ->value()); });
    connect(maxZ, &LineEditDouble::valueEdited, control,
            [control, maxZ] { control->onChangeEditSegmentZMax(maxZ->value()); });
    // clicked fires for the user's own action and not for setChecked(), so setting the box from
    // code does not call back into the controller.
    connect(m_checkTranslated, &QCheckBox::clicked, control, &EditFreeformSegmentControl::setUseTranslatedCoordinates);
}

// Returns null for a viewpoint outside 0 to 5, for example -1 or 6, so callers with an unchecked
// number have to test the result.
QToolButton* DlgEditFreeformSegment::viewButton(int viewpoint) const
{
    return viewpoint >= 0 && viewpoint < 6 ? m_viewButtons[viewpoint] : nullptr;
}

// Writes the area's limits into the six fields. One empty axis is enough to replace both X and Y
// by the block's limits, but Z is left as the area has it. For a block of 0 to 100 by 0 to 50
// without polygons the fields show these numbers beside the area's own Z range.
void DlgEditFreeformSegment::showArea(const kelvora::OperationArea& area)
{
    double mins[3] = {area.minX(), area.minY(), area.minZ()};
    double maxs[3] = {area.maxX(), area.maxY(), area.maxZ()};
    // Without polygons the extent is empty (its limits the largest doubles): show the block's.
    if ((mins[0] > maxs[0] || mins[1] > maxs[1]) && m_control && m_control->part()) {
        const kelvora::Box3D block = m_control->part()->materialBlock().box();
        mins[0] = block.minX;
        maxs[0] = block.maxX;
        mins[1] = block.minY;
        maxs[1] = block.maxY;
    }
    for (int axis = 0; axis < 3; ++axis) {
        m_areaMin[axis]->setValue(mins[axis]);
        m_areaMax[axis]->setValue(maxs[axis]);
    }
}

// Block, area and mouse position get the same offset on each axis. A field left out would refer to
// another origin and could no longer be compared with the rest.
void DlgEditFreeformSegment::setCoordinateOffset(double x, double y, double z)
{
    const double offsets[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        for (LineEditDoubleDistance* edit : {m_blockMin[axis], m_blockMax[axis], m_areaMin[axis], m_areaMax[axis]})
            edit->setOffset(offsets[axis]);
        m_mouse[axis]->setOffset(offsets[axis]);
    }
}

int DlgEditFreeformSegment::numberOfPoints() const
{
    return m_spinNumPoints->value();
}

// The caption and the spin box belong together, so both change at once.
void DlgEditFreeformSegment::setNumberOfPointsShown(bool shown)
{
    m_labelNumPoints->setVisible(shown);
    m_spinNumPoints->setVisible(shown);
}

// Picking from the project needs a second condition: even with enabled true the button stays off
// when the project had no contours as the dialog was built.
void DlgEditFreeformSegment::setPolygonToolsEnabled(bool enabled)
{
    for (QToolButton* b : topViewTools())
        b->setEnabled(enabled);
    m_buttonSelectPolylineFromProject->setEnabled(enabled && m_projectHasContours);
}

// The one list that setPolygonToolsEnabled() and hasTopViewToolChecked() share. The button for
// picking a contour from the project is left out because it has its own enabling condition, so
// both callers deal with it separately.
std::vector<QToolButton*> DlgEditFreeformSegment::topViewTools() const
{
    // Move Polygon stays: in a side view it moves the whole area.
    return {m_buttonNewPoint,      m_buttonDeletePoint, m_buttonDrawEllipse,
            m_buttonDrawRectangle, m_buttonDrawPolygon, m_buttonDeletePolygon};
}

bool DlgEditFreeformSegment::hasTopViewToolChecked() const
{
    for (QToolButton* b : topViewTools())
        if (b->isChecked())
            return true;
    return m_buttonSelectPolylineFromProject->isChecked();
}

// Checks the Z range alone, since X and Y cannot be typed. The limits are compared after both
// fields have proved valid, and equal limits pass, so 5 to 5 is accepted while 6 to 5 is refused.
// showMessages decides about the message, not about the result.
bool DlgEditFreeformSegment::checkValues(bool showMessages)
{
    LineEditDoubleDistance* minZ = m_areaMin[AxisZ];
    LineEditDoubleDistance* maxZ = m_areaMax[AxisZ];
    if (minZ->validate(false) && maxZ->validate(false) && minZ->value() <= maxZ->value())
        return true;
    if (showMessages)
        Messenger::error(this, Txt::getAreaError(0, tr("area")));
    return false;
}

// Passes the check box on to the controller and then refills the fields from its area, which
// replaces whatever text they held.
void DlgEditFreeformSegment::updateControls()
{
    m_control->setUseTranslatedCoordinates(m_checkTranslated->isChecked());
    showArea(*m_control->area());
}

// Runs at each show event, so the dialog comes up in the top view with the adjust tool active
// whatever was chosen before. The button and the viewpoint are set together so that the checked
// button matches what the view shows.
void DlgEditFreeformSegment::showEvent(QShowEvent* event)
{
    m_control->refreshView();
    m_viewButtons[kelvora::ViewTop]->setChecked(true);
    m_control->setViewpoint(kelvora::ViewTop);
    m_buttonResizeBoundary->setChecked(true);
    DlgBase::showEvent(event);
}

// Saves the geometry before the base class handles the closing.
void DlgEditFreeformSegment::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(kFreeformSegmentGeometryKey);
    DlgBase::closeEvent(event);
}
