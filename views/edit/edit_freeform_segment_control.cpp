#include "views/edit/edit_freeform_segment_control.h"

#include "drawing/gl/gl_functions.h"
#include "drawing/gl/overlay.h"
#include "drawing/scene/drawing_view_scene.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"
#include "model/area_contour_generator.h"
#include "model/kv_project.h"
#include "model/material_block.h"
#include "model/operation_area.h"
#include "model/operation_base.h"
#include "model/part.h"
#include "ui/toolkit/message_box_request.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/wait_cursor.h"
#include "vector/vector_data.h"
#include "views/edit/dlg_edit_freeform_segment.h"
#include "views/edit/dlg_items_visible_for_set_graphically.h"
#include "views/edit/edit_freeform_hooks.h"
#include "views/gl_base_window.h"
#include "views/tools/polygon_tools.h"
#include "views/tools/segment_tools.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace kelvora {

namespace {

const QString kGroup = QStringLiteral("FreeformOperationSegment");

// Texts are looked up under the class name without the namespace.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(EditFreeformSegmentControl)
};

// Whether the project holds data to outline: meshes, or a bitmap.
bool hasGeometry(const KvProject* project)
{
    return project && project->geometryCollection().count() > 0;
}

bool hasBitmap(const KvProject* project)
{
    return project && project->bitmapData();
}

// Asks which source to outline when the project holds both.
int askContourSource()
{
    MessageBoxRequest request;
    request.form = MessageBoxRequest::Form::Task;
    request.icon = QMessageBox::Question;
    request.caption = Messenger::questionCaption();
    request.text = Text::tr("This project has both geometry data and bitmap data loaded.");
    request.informativeText = Text::tr("Would you like to generate a contour from the geometry or from the bitmap?");
    request.buttons = QMessageBox::NoButton;
    request.choices = {{QMessageBox::YesRole, Text::tr("Geometry"), QString(), QMessageBox::Yes},
                       {QMessageBox::NoRole, Text::tr("Bitmap"), QString(), QMessageBox::No}};
    const bool geometry = Messenger::runner().run(QApplication::activeWindow(), request).button == QMessageBox::Yes;
    return geometry ? AreaContourGenerator::FromGeometry : AreaContourGenerator::FromBitmap;
}

} // namespace

EditFreeformSegmentControl::EditFreeformSegmentControl(OperationArea* area, Part* part, OperationBase* operation)
    : EditBaseControl(part), m_area(area), m_operation(operation)
{
    setupScene(EditOperationArea);
    readVisibleItems(kGroup);
    setScene(&ownScene());
    storeUndoState();
}

EditFreeformSegmentControl::~EditFreeformSegmentControl()
{
    setTool(nullptr);
    writeVisibleItems(kGroup);
    m_dialog.reset();
}

int EditFreeformSegmentControl::exec(QWidget* parent)
{
    setTool(nullptr);
    m_dialog = std::make_unique<DlgEditFreeformSegment>(this, parent);
    const int result = runDialog(*m_dialog, m_dialog->glWindow());
    m_dialog.reset();
    return result;
}

bool EditFreeformSegmentControl::isTopOrBottomView() const
{
    return ownScene().camera().isTopOrBottomView();
}

int EditFreeformSegmentControl::setViewpoint(int code)
{
    const int type = EditBaseControl::setViewpoint(code);
    if (!m_dialog)
        return type;
    const bool alongZ = isTopOrBottomView();
    m_dialog->setPolygonToolsEnabled(alongZ);
    // A polygon tool works only where the view looks along Z: it leaves in a side view and comes
    // back with its button.
    const std::pair<QToolButton*, void (EditFreeformSegmentControl::*)(bool)> polygonTools[] = {
        {m_dialog->drawRectangleButton(), &EditFreeformSegmentControl::onButtonDrawRectangle},
        {m_dialog->drawEllipseButton(), &EditFreeformSegmentControl::onButtonDrawEllipse},
        {m_dialog->deletePolygonButton(), &EditFreeformSegmentControl::onButtonDeletePolygon},
        {m_dialog->movePolygonButton(), &EditFreeformSegmentControl::onButtonMovePolygon}};
    for (const auto& [button, install] : polygonTools) {
        if (!button->isChecked())
            continue;
        if (!alongZ)
            setTool(nullptr);
        else if (!tool())
            (this->*install)(true);
    }
    return type;
}

bool EditFreeformSegmentControl::addShape(int kind, const QRect& r)
{
    if (!isTopOrBottomView())
        return false;
    updateScreenMapping();
    const EditScreenMapping& m = screenMapping();
    double x0 = m.pixelToPlaneX(r.left());
    double x1 = m.pixelToPlaneX(r.right());
    double y0 = m.pixelToPlaneY(r.bottom());
    double y1 = m.pixelToPlaneY(r.top());
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    // The area never reaches beyond the block.
    const Box3D block = part()->materialBlock().box();
    x0 = std::clamp(x0, block.minX, block.maxX);
    x1 = std::clamp(x1, block.minX, block.maxX);
    y0 = std::clamp(y0, block.minY, block.maxY);
    y1 = std::clamp(y1, block.minY, block.maxY);
    if (x1 - x0 < m.unitsPerPixel || y1 - y0 < m.unitsPerPixel)
        return false;
    Polyline shape;
    const int points = m_dialog ? m_dialog->numberOfPoints() : 72;
    shape.makeShape(kind, x0, y0, x1, y1, std::max(3, points));
    if (!m_area->addPolygon(shape, false))
        return false;
    commitChange();
    return true;
}

int EditFreeformSegmentControl::polygonAt(const QPoint& pixel) const
{
    if (!isTopOrBottomView())
        return -1;
    const EditScreenMapping& m = screenMapping();
    const double x = m.pixelToPlaneX(pixel.x());
    const double y = m.pixelToPlaneY(pixel.y());
    const std::vector<Polyline>& polygons = m_area->polygons();
    for (std::size_t i = 0; i < polygons.size(); ++i)
        if (polygons[i].containsPoint(x, y))
            return static_cast<int>(i);
    return -1;
}

void EditFreeformSegmentControl::deletePolygon(int index)
{
    std::vector<Polyline> kept = m_area->polygons();
    if (index < 0 || index >= static_cast<int>(kept.size()))
        return;
    kept.erase(kept.begin() + index);
    m_area->clearPolygons();
    for (const Polyline& polygon : kept)
        m_area->addPolygon(polygon, false);
    commitChange();
}

void EditFreeformSegmentControl::translatePolygon(int index, double dx, double dy)
{
    std::vector<Polyline> polygons = m_area->polygons();
    if (index < 0 || index >= static_cast<int>(polygons.size()))
        return;
    Polyline& moved = polygons[static_cast<std::size_t>(index)];
    moved.updateBounds();
    const Box3D bounds = moved.bounds();
    const Box3D block = part()->materialBlock().box();
    // The area never reaches beyond the block.
    dx = std::clamp(dx, block.minX - bounds.minX, block.maxX - bounds.maxX);
    dy = std::clamp(dy, block.minY - bounds.minY, block.maxY - bounds.maxY);
    moved.translate(dx, dy, 0.0);
    m_area->clearPolygons();
    for (const Polyline& polygon : polygons)
        m_area->addPolygon(polygon, false);
    repaintView();
}

void EditFreeformSegmentControl::commitChange()
{
    m_area->finishPolygonEdit(true);
    updateDialog();
    storeUndoState();
    repaintView();
}

void EditFreeformSegmentControl::storeUndoState()
{
    m_history.store(*m_area);
}

void EditFreeformSegmentControl::restoreState(const OperationArea* state)
{
    if (!state)
        return;
    *m_area = *state;
    m_area->updatePolygonNesting();
    updateDialog();
    repaintView();
}

void EditFreeformSegmentControl::onButtonUndo()
{
    // The fields follow the restored area as they do on Redo.
    restoreState(m_history.undo());
}

void EditFreeformSegmentControl::onButtonRedo()
{
    restoreState(m_history.redo());
}

void EditFreeformSegmentControl::showNumberOfPoints(bool shown)
{
    if (m_dialog)
        m_dialog->setNumberOfPointsShown(shown);
}

void EditFreeformSegmentControl::onButtonDrawRectangle(bool checked)
{
    if (!checked)
        return;
    auto tracker = std::make_unique<GuidedRectTracker>(&ownScene());
    tracker->setCallback([this](const QRect& r) { addShape(Rectangle, r); });
    setTool(std::move(tracker));
    showNumberOfPoints(false);
}

void EditFreeformSegmentControl::onButtonDrawEllipse(bool checked)
{
    if (!checked)
        return;
    auto tracker = std::make_unique<GuidedRectTracker>(&ownScene());
    tracker->setCallback([this](const QRect& r) { addShape(Ellipse, r); });
    setTool(std::move(tracker));
    showNumberOfPoints(true);
}

void EditFreeformSegmentControl::onButtonDeletePolygon(bool checked)
{
    if (!checked)
        return;
    setTool(std::make_unique<DeletePolygonTool>(this));
    showNumberOfPoints(false);
}

void EditFreeformSegmentControl::onButtonMovePolygon(bool checked)
{
    if (!checked)
        return;
    setTool(std::make_unique<MovePolygonTool>(this));
    showNumberOfPoints(false);
}

void EditFreeformSegmentControl::onButtonImport()
{
    const EditFreeformHooks& hooks = editFreeformHooks();
    if (!hooks.loadVectorFile)
        return;
    std::unique_ptr<VectorData> data;
    if (hooks.loadVectorFile(m_dialog.get(), &data) != LoadResult::Loaded || !data)
        return;
    bool anyClosed = false;
    for (int i = 0; i < data->curveCount() && !anyClosed; ++i)
        anyClosed = data->curve(i)->isClosed();
    if (!anyClosed) {
        Messenger::warning(m_dialog.get(),
                           Text::tr("This vector file does not contain any (correctly) closed polylines."),
                           Text::tr("Vector File Error"));
        return;
    }
    data->setAllZ(0.0);
    for (int i = 0; i < data->curveCount(); ++i) {
        Polyline* curve = data->curve(i);
        if (!curve->isClosed() && curve->isClosedOrNearlyClosed())
            curve->mergeEndPoints(false, 1e-4);
    }
    m_area->clearPolygons();
    for (int i = 0; i < data->curveCount(); ++i) {
        const Polyline& curve = *data->curve(i);
        const std::vector<Polyline>& present = m_area->polygons();
        if (std::find(present.begin(), present.end(), curve) == present.end())
            m_area->addPolygon(curve, false);
    }
    m_area->finishPolygonEdit(true);
    updateDialog();
    storeUndoState();
    repaintView();
}

void EditFreeformSegmentControl::onButtonGenerateContour()
{
    const KvProject* project = part()->project();
    int source = hasGeometry(project) ? AreaContourGenerator::FromGeometry : AreaContourGenerator::FromBitmap;
    if (hasGeometry(project) && hasBitmap(project))
        source = askContourSource();
    if (source == AreaContourGenerator::FromBitmap) {
        const EditFreeformHooks& hooks = editFreeformHooks();
        if (!hooks.askBitmapContourColours || !hooks.askBitmapContourColours(m_dialog.get(), *part()))
            return;
    }
    {
        WaitCursor wait;
        m_area->clearPolygons();
        AreaContourGenerator generator;
        generator.generate(*part(), *m_area, source);
    }
    updateDialog();
    storeUndoState();
    repaintView();
}

void EditFreeformSegmentControl::onChangeEditSegmentZMin(double value)
{
    if (value > m_area->maxZ())
        return;
    m_area->setMinZ(value);
    repaintView();
}

void EditFreeformSegmentControl::onChangeEditSegmentZMax(double value)
{
    if (value < m_area->minZ())
        return;
    m_area->setMaxZ(value);
    repaintView();
}

std::vector<std::pair<QPoint, QPoint>> EditFreeformSegmentControl::overlayLines() const
{
    std::vector<std::pair<QPoint, QPoint>> lines;
    const EditScreenMapping& m = screenMapping();
    if (!m.isStandardView())
        return lines;
    if (isTopOrBottomView()) {
        for (const Polyline& polygon : m_area->polygons()) {
            const int n = polygon.count();
            for (int i = 0; i < n; ++i) {
                const Point3D& a = *polygon.getPoint(i);
                const Point3D& b = *polygon.getPoint((i + 1) % n);
                lines.emplace_back(QPoint(m.planeToPixelX(a.x), m.planeToPixelY(a.y)),
                                   QPoint(m.planeToPixelX(b.x), m.planeToPixelY(b.y)));
            }
        }
        return lines;
    }
    if (!m_area->hasPolygons())
        return lines;
    // Side views: the polygons' extent with the Z range.
    const QRect r = m.boxToScreenRect(m_area->box());
    lines.emplace_back(r.topLeft(), r.topRight());
    lines.emplace_back(r.topRight(), r.bottomRight());
    lines.emplace_back(r.bottomRight(), r.bottomLeft());
    lines.emplace_back(r.bottomLeft(), r.topLeft());
    return lines;
}

void EditFreeformSegmentControl::drawOverlay()
{
    updateScreenMapping();
    const auto lines = overlayLines();
    gl::beginOverlay(false);
    glBegin(GL_LINES);
    for (const auto& [from, to] : lines) {
        glVertex2i(from.x(), from.y());
        glVertex2i(to.x(), to.y());
    }
    glEnd();
    gl::endOverlay();
}

void EditFreeformSegmentControl::updateDialog()
{
    if (m_dialog)
        m_dialog->showArea(*m_area);
}

void EditFreeformSegmentControl::repaintView()
{
    if (GLBaseWindow* w = window())
        w->update();
}

void EditFreeformSegmentControl::setCoordinateOffset(double x, double y, double z)
{
    if (m_dialog)
        m_dialog->setCoordinateOffset(x, y, z);
}

void EditFreeformSegmentControl::showItemsVisible()
{
    DlgItemsVisibleForSetGraphically items(&ownScene(), m_dialog.get());
    items.exec();
    repaintView();
}

bool editOperationFreeformArea(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                               bool& showTranslated)
{
    EditFreeformSegmentControl control(&area, &part, &operation);
    control.setUsesTranslatedCoordinates(showTranslated);
    const bool accepted = control.exec(parent) == QDialog::Accepted;
    if (accepted)
        showTranslated = control.usesTranslatedCoordinates();
    return accepted;
}

} // namespace kelvora
