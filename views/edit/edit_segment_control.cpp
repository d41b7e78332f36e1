/*
 * Edits a part's material block or an operation's area in a scene and dialog of its own. Changes
 * collect in m_segment; the caller's object is written only by onApply. Rectangles enter through
 * applyScreenRect, radii and angles through applyRadiusAngle, single values through the
 * onChangeEdit handlers. For cylinders the values also pass through a copy of the model object,
 * which settles those that depend on each other. drawOverlay rebuilds the pixel geometry from
 * m_segment and the current camera before it draws.
 */
#include "views/edit/edit_segment_control.h"

#include "drawing/gl/gl_functions.h"
#include "drivers/milling_machine.h"
#include "drawing/gl/overlay.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation_area.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "views/edit/dlg_edit_segment.h"
#include "views/edit/dlg_items_visible_for_set_graphically.h"
#include "views/gl_base_window.h"
#include "views/tools/segment_tools.h"

#include <QApplication>
#include <QDialog>

#include <cmath>

namespace kelvora {

namespace {

// Groups under which load reads the visible items and the destructor writes them, one per kind of
// edit, so that the two do not mix.
const QString kPartGroup = QStringLiteral("PartSegment");
const QString kOperationGroup = QStringLiteral("OperationSegment");

} // namespace

// block must outlive the control: m_block is a private copy to work from, while m_targetBlock
// points at the caller's object for onApply.
EditSegmentControl::EditSegmentControl(MaterialBlock* block, const Box3D& cadBounds, Part* part, bool multiSidedMode)
    : EditBaseControl(part), m_kind(EditPartSegment), m_multiSidedMode(multiSidedMode)
{
    m_cylindrical = block->isCylindrical();
    m_asymmetricBoxCylinder = block->isBoxCylinder() && !block->isSymmetric();
    m_block = std::make_unique<MaterialBlock>(*block);
    m_targetBlock = block;
    // rules() passes these bounds on, but a part's block is not held to them when a rectangle or
    // radius is applied.
    m_limits.minX = cadBounds.minX;
    m_limits.maxX = cadBounds.maxX;
    m_limits.minY = cadBounds.minY;
    m_limits.maxY = cadBounds.maxY;
    m_limits.minZ = cadBounds.minZ;
    m_limits.maxZ = cadBounds.maxZ;
    m_limits.minR = m_limits.maxR = 0.0;
    m_limits.minA = 0.0;
    m_limits.maxA = 360.0;
    readBlock(*block);
    load(kPartGroup);
}

// area must outlive the control, as onApply writes to it. operation may be null and then counts as
// no bitmap operation.
EditSegmentControl::EditSegmentControl(OperationArea* area, const MaterialBlock& partBlock, Part* part,
                                       OperationBase* operation)
    : EditBaseControl(part), m_kind(EditOperationArea), m_operation(operation)
{
    m_isBitmapOperation = operation && operation->isBitmapOperation();
    m_cylindrical = area->isCylindrical();
    m_block = std::make_unique<MaterialBlock>(partBlock);
    m_targetArea = area;
    const Box3D b = partBlock.box();
    m_limits.minX = b.minX;
    m_limits.maxX = b.maxX;
    m_limits.minY = b.minY;
    m_limits.maxY = b.maxY;
    m_limits.minZ = b.minZ;
    m_limits.maxZ = b.maxZ;
    m_limits.minR = partBlock.minR();
    m_limits.maxR = partBlock.maxR();
    // An area may reach across the axis of a full cylinder: its radius then runs negative.
    if (m_cylindrical && m_limits.minR == 0.0)
        m_limits.minR = -m_limits.maxR;
    m_limits.minA = 0.0;
    m_limits.maxA = 360.0;
    readArea(*area);
    load(kOperationGroup);
}

EditSegmentControl::~EditSegmentControl()
{
    // The tool goes first, since tools and the draw callback hold a pointer to this control.
    setTool(nullptr);
    writeVisibleItems(m_group);
    m_dialog.reset();
}

void EditSegmentControl::load(const QString& group)
{
    setupScene(static_cast<EditKind>(m_kind), m_operation);
    m_group = group;
    readVisibleItems(group);
    setScene(&ownScene());
}

void EditSegmentControl::readBlock(const MaterialBlock& block)
{
    m_segment.minX = block.minX();
    m_segment.maxX = block.maxX();
    m_segment.minY = block.minY();
    m_segment.maxY = block.maxY();
    m_segment.minZ = block.minZ();
    m_segment.maxZ = block.maxZ();
    m_segment.minR = block.minR();
    m_segment.maxR = block.maxR();
    // A material block is taken as a full turn, whatever angles the segment held before.
    m_segment.minA = 0.0;
    m_segment.maxA = 360.0;
}

void EditSegmentControl::readArea(const OperationArea& area)
{
    m_segment.minX = area.minX();
    m_segment.maxX = area.maxX();
    m_segment.minY = area.minY();
    m_segment.maxY = area.maxY();
    m_segment.minZ = area.minZ();
    m_segment.maxZ = area.maxZ();
    m_segment.minR = area.minR();
    m_segment.maxR = area.maxR();
    m_segment.minA = area.minA();
    m_segment.maxA = area.maxA();
}

// m_dialog exists only while this runs, so methods that call into it test for null first.
// m_segment keeps its values after the dialog has closed.
int EditSegmentControl::exec(QWidget* parent)
{
    setTool(nullptr);
    m_dialog = std::make_unique<DlgEditSegment>(this, parent);
    const int result = runDialog(*m_dialog, m_dialog->glWindow());
    m_dialog.reset();
    return result;
}

bool EditSegmentControl::boxCylinderBlock() const
{
    return m_kind == EditPartSegment && m_block->isBoxCylinder();
}

// A box-defined cylinder is left out because it is edited by its Y and Z limits, like a box.
bool EditSegmentControl::usesRadiusAndAngle() const
{
    return m_cylindrical && !boxCylinderBlock();
}

bool EditSegmentControl::radiusInSideView() const
{
    const int v = ownScene().camera().standardView();
    return usesRadiusAndAngle() && (v == ViewRight || v == ViewLeft);
}

bool EditSegmentControl::radiusInTopView() const
{
    const int v = ownScene().camera().standardView();
    return usesRadiusAndAngle() && (v == ViewTop || v == ViewBottom);
}

// Holds in the side views and in a free view too, not just front and back.
bool EditSegmentControl::radiusAsZ() const
{
    const int v = ownScene().camera().standardView();
    return usesRadiusAndAngle() && v != ViewTop && v != ViewBottom;
}

// For an area the machine decides; without a project or a machine the answer is false.
bool EditSegmentControl::aValuesMayExceed360() const
{
    if (!isOperationArea())
        return true;
    const MillingMachine* machine = project() ? project()->millingMachine() : nullptr;
    return machine && machine->getRotationAxisExceeds360();
}

// Built afresh for each edit, because radiusAsZ and viewAlongX depend on where the camera stands
// now.
EditSegmentRules EditSegmentControl::rules() const
{
    EditSegmentRules r;
    r.operationArea = isOperationArea();
    r.bitmapOperation = m_isBitmapOperation;
    r.boxCylinderBlock = boxCylinderBlock();
    r.symmetricCylinder = !m_asymmetricBoxCylinder;
    r.radiusAsZ = radiusAsZ();
    const int v = ownScene().camera().standardView();
    r.viewAlongX = v == ViewRight || v == ViewLeft;
    r.limits = m_limits;
    return r;
}

// beepOnFailure also serves as clampToLimits. An area rectangle that sets it is clamped into the
// limits and beeps only when it misses them; without it, one that reaches outside is refused
// silently.
bool EditSegmentControl::applyScreenRect(const ToolRect& toolRect)
{
    // The mapping must match the current camera before pixels are converted with it.
    updateScreenMapping();
    const SegmentApply result =
        applyScreenRectToSegment(screenMapping(), rules(), toolRect.rect, toolRect.edges, toolRect.includeAxis,
                                 toolRect.beepOnFailure, m_segment, m_screenRect);
    if (result == SegmentApply::Refused) {
        if (toolRect.beepOnFailure)
            QApplication::beep();
        return false;
    }
    normalise();
    showSegmentInDialog();
    // Clamping and the cylinder rules can move a bound away from the pixel it was drawn at;
    // m_screenRect would then no longer fit the segment.
    if (result == SegmentApply::AppliedClamped || boxCylinderBlock())
        updateScreenGeometry();
    return true;
}

bool EditSegmentControl::applyRadiusAngle(double minR, double maxR, double minA, double maxA, bool useMinR,
                                          bool useMaxR, bool useMinA, bool useMaxA)
{
    const SegmentRadiusAngle values{minR, maxR, minA, maxA, useMinR, useMaxR, useMinA, useMaxA};
    if (!applyRadiusAngleToSegment(rules(), values, m_segment))
        return false;
    normalise();
    showSegmentInDialog();
    // No rectangle was passed in that could serve as m_screenRect, so the geometry is recomputed
    // after each accepted edit.
    updateScreenGeometry();
    return true;
}

// Lets MaterialBlock or OperationArea settle a cylinder's values: the segment is written to a
// copy, the copy is brought up to date, and the result is read back. The target itself stays
// untouched.
void EditSegmentControl::normalise()
{
    if (!m_cylindrical)
        return;
    if (m_kind == EditPartSegment) {
        MaterialBlock copy = *m_block;
        writeToBlock(&copy);
        copy.update();
        readBlock(copy);
    } else if (m_targetArea) {
        OperationArea copy = *m_targetArea;
        writeToArea(&copy);
        copy.normalise();
        readArea(copy);
    }
}

// m_sideView is refreshed under the same condition by which segmentLines reads it, so this has to
// run before segmentLines whenever the segment or the camera has changed.
void EditSegmentControl::updateScreenGeometry()
{
    updateScreenMapping();
    m_screenRect = screenMapping().boxToScreenRect(m_segment.box(usesRadiusAndAngle()));
    if (radiusInSideView())
        m_sideView = computeSegmentSideView(screenMapping(), m_segment);
}

std::vector<std::pair<QPoint, QPoint>> EditSegmentControl::segmentLines() const
{
    std::vector<std::pair<QPoint, QPoint>> lines;
    // Values that fail the dialog's check are not drawn; without a dialog there is no check.
    if (m_dialog && !m_dialog->checkValues())
        return lines;
    if (radiusInSideView())
        return segmentSideViewLines(m_sideView, m_segment, isOperationArea());
    const QRect& r = m_screenRect;
    // A cylinder seen from above shows only its X limits.
    lines.emplace_back(r.topLeft(), r.bottomLeft());
    lines.emplace_back(r.topRight(), r.bottomRight());
    if (!radiusInTopView()) {
        lines.emplace_back(r.topLeft(), r.topRight());
        lines.emplace_back(r.bottomLeft(), r.bottomRight());
    }
    return lines;
}

void EditSegmentControl::drawOverlay()
{
    if (m_dialog && !m_dialog->checkValues())
        return;
    // The camera or a field may have changed since the last paint.
    updateScreenGeometry();
    const auto lines = segmentLines();
    gl::beginOverlay(false);
    glBegin(GL_LINES);
    // GL_LINES takes vertices two by two, which matches the pairs.
    for (const auto& [from, to] : lines) {
        glVertex2i(from.x(), from.y());
        glVertex2i(to.x(), to.y());
    }
    glEnd();
    gl::endOverlay();
}

void EditSegmentControl::writeToBlock(MaterialBlock* block) const
{
    // The multi-sided wizard's cylinder is solid: its inner radius is not the user's to move.
    const double minR = m_multiSidedMode ? m_block->minR() : m_segment.minR;
    block->setCustom(true, m_segment.box(false), minR, m_segment.maxR);
}

void EditSegmentControl::writeToArea(OperationArea* area) const
{
    area->setCustom(OperationArea::CustomRectangular, m_segment.box(false), m_segment.minR, m_segment.maxR,
                    m_segment.minA, m_segment.maxA);
}

// The edit reaches the caller's block or area here and nowhere else in the control.
void EditSegmentControl::onApply()
{
    if (m_kind == EditPartSegment && m_targetBlock)
        writeToBlock(m_targetBlock);
    else if (m_targetArea)
        writeToArea(m_targetArea);
}

// Acts on checking only; unchecking leaves the current tool in place.
void EditSegmentControl::onButtonResize(bool checked)
{
    if (checked)
        setTool(std::make_unique<ResizeSegmentTool>(this));
}

void EditSegmentControl::onButtonMove(bool checked)
{
    if (checked)
        setTool(std::make_unique<MoveSegmentTool>(this));
}

void EditSegmentControl::onButtonDraw(bool checked)
{
    if (!checked)
        return;
    auto tracker = std::make_unique<GuidedRectTracker>(&ownScene());
    // The callback captures this, so the tracker must not outlive the control. includeAxis lets a
    // rectangle drawn beside the axis of a box-defined cylinder grow to reach it.
    tracker->setCallback([this](const QRect& r) {
        applyScreenRect({.rect = r, .includeAxis = true, .beepOnFailure = true});
        repaintView();
    });
    setTool(std::move(tracker));
}

// The value is stored even when it crosses the maximum, so that the segment follows the field;
// only the repaint is held back. With a maximum of 5, an entered 5 repaints only if allowSame is
// set, as it is for Z and the radius.
void EditSegmentControl::onChangeEditMin(double value, double* pMinValue, double maxValue, bool allowSame)
{
    *pMinValue = value;
    if (maxValue > value || (allowSame && maxValue == value))
        repaintView();
}

void EditSegmentControl::onChangeEditMax(double value, double* pMaxValue, double minValue, bool allowSame)
{
    *pMaxValue = value;
    if (value > minValue || (allowSame && value == minValue))
        repaintView();
}

void EditSegmentControl::onChangeEditMinX(double value)
{
    onChangeEditMin(value, &m_segment.minX, m_segment.maxX, false);
}

void EditSegmentControl::onChangeEditMinY(double value)
{
    onChangeEditMin(value, &m_segment.minY, m_segment.maxY, false);
}

void EditSegmentControl::onChangeEditMinZ(double value)
{
    onChangeEditMin(value, &m_segment.minZ, m_segment.maxZ, true);
}

void EditSegmentControl::onChangeEditMinA(double value)
{
    onChangeEditMin(value, &m_segment.minA, m_segment.maxA, false);
}

void EditSegmentControl::onChangeEditMaxX(double value)
{
    onChangeEditMax(value, &m_segment.maxX, m_segment.minX, false);
}

void EditSegmentControl::onChangeEditMaxA(double value)
{
    onChangeEditMax(value, &m_segment.maxA, m_segment.minA, false);
}

// The current segment goes into the copy before the setter runs; otherwise reading back would undo
// earlier edits of other fields. setArea is null for the Y and Z maxima, which come here only for
// a part's block, and the radius handlers make sure that m_targetArea is set. The lambdas passed
// in capture nothing, as they must convert to plain function pointers.
void EditSegmentControl::applyCylinderValue(void (*set)(MaterialBlock&, double),
                                            void (*setArea)(OperationArea&, double), double value)
{
    if (m_kind == EditPartSegment) {
        MaterialBlock copy = *m_block;
        writeToBlock(&copy);
        set(copy, value);
        readBlock(copy);
    } else {
        OperationArea copy = *m_targetArea;
        writeToArea(&copy);
        setArea(copy, value);
        readArea(copy);
    }
    if (m_dialog)
        m_dialog->showCylinderFields(m_segment);
    repaintView();
}

// On a cylindrical block the value goes through setMaxY, so that MaterialBlock can adjust what
// depends on it; a plain store changes this one bound alone.
void EditSegmentControl::onChangeEditMaxY(double value)
{
    if (m_cylindrical && m_kind == EditPartSegment)
        applyCylinderValue([](MaterialBlock& b, double v) { b.setMaxY(v); }, nullptr, value);
    else
        onChangeEditMax(value, &m_segment.maxY, m_segment.minY, false);
}

void EditSegmentControl::onChangeEditMaxZ(double value)
{
    if (m_cylindrical && m_kind == EditPartSegment)
        applyCylinderValue([](MaterialBlock& b, double v) { b.setMaxZ(v); }, nullptr, value);
    else
        onChangeEditMax(value, &m_segment.maxZ, m_segment.minZ, true);
}

// The radius takes the plain path only if the segment is not cylindrical, or if an area edit has
// no target to copy.
void EditSegmentControl::onChangeEditMinR(double value)
{
    if (m_cylindrical && (m_kind == EditPartSegment || m_targetArea))
        applyCylinderValue([](MaterialBlock& b, double v) { b.setMinR(v); },
                           [](OperationArea& a, double v) { a.setMinR(v); }, value);
    else
        onChangeEditMin(value, &m_segment.minR, m_segment.maxR, true);
}

void EditSegmentControl::onChangeEditMaxR(double value)
{
    if (m_cylindrical && (m_kind == EditPartSegment || m_targetArea))
        applyCylinderValue([](MaterialBlock& b, double v) { b.setMaxR(v); },
                           [](OperationArea& a, double v) { a.setMaxR(v); }, value);
    else
        onChangeEditMax(value, &m_segment.maxR, m_segment.minR, true);
}

// Passes the offset to the dialog only; m_segment is not shifted.
void EditSegmentControl::setCoordinateOffset(double x, double y, double z)
{
    if (m_dialog)
        m_dialog->setCoordinateOffset(x, y, z);
}

void EditSegmentControl::showItemsVisible()
{
    DlgItemsVisibleForSetGraphically items(&ownScene(), m_dialog.get());
    items.exec();
    repaintView();
}

void EditSegmentControl::showSegmentInDialog()
{
    if (m_dialog)
        m_dialog->showSegment(m_segment);
}

// update() queues a paint rather than drawing at once, so several changes in a row can share one.
void EditSegmentControl::repaintView()
{
    if (GLBaseWindow* w = window())
        w->update();
}

// showTranslated is read on entry and written back only on acceptance, so cancelling keeps the
// caller's setting. The block is changed through onApply, not by this function.
bool editMaterialBlockGraphically(QWidget* parent, Part& part, MaterialBlock& block, bool& showTranslated)
{
    EditSegmentControl control(&block, blockFitDataOf(part).dataBox, &part, false);
    control.setUsesTranslatedCoordinates(showTranslated);
    const bool accepted = control.exec(parent) == QDialog::Accepted;
    if (accepted)
        showTranslated = control.usesTranslatedCoordinates();
    return accepted;
}

// The part's own material block supplies the limits for the area; showTranslated is handled as for
// the block.
bool editOperationAreaGraphically(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                                  bool& showTranslated)
{
    EditSegmentControl control(&area, part.materialBlock(), &part, &operation);
    control.setUsesTranslatedCoordinates(showTranslated);
    const bool accepted = control.exec(parent) == QDialog::Accepted;
    if (accepted)
        showTranslated = control.usesTranslatedCoordinates();
    return accepted;
}

} // namespace kelvora
