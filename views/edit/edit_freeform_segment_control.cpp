/*
 * Edits the polygons and the Z range of an operation's area in a view of its own. The area is
 * changed in place while the dialog runs; most edits copy the polygon list, change the copy and
 * rebuild the area from it. Drag steps redraw between beginOverlay and endOverlay without storing
 * an undo state, and commitChange then completes the change. One tool at a time is installed
 * through installTool and calls back into these methods. Picking project curves adds a temporary
 * overlay, which endCurvePick takes down again. The dialog exists only during exec, so methods
 * that can run outside it test m_dialog first.
 */
#include "views/edit/edit_freeform_segment_control.h"

#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_polyline.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/gl/overlay.h"
#include "drawing/scene/drawing_view_scene.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"
#include "model/operation/area_contour_generator.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation_area.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/message_box_request.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/wait_cursor.h"
#include "foundation/math/rect2d.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"
#include "views/edit/dlg_edit_freeform_segment.h"
#include "views/edit/dlg_items_visible_for_set_graphically.h"
#include "views/gl_base_window.h"
#include "views/tools/curve_select_tool.h"
#include "views/tools/draw_shape_tool.h"
#include "views/tools/point_tools.h"
#include "views/tools/polygon_tools.h"
#include "views/tools/resize_polygon_tool.h"
#include "views/views_shell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace kelvora {

namespace {

// Read in the constructor and written in the destructor; both have to use the same group for the
// visible items to be found again.
const QString kFreeformSegmentGroup = QStringLiteral("FreeformOperationSegment");

// Texts are looked up under the class name without the namespace.
struct EditFreeformSegmentControlText {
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
    request.text = EditFreeformSegmentControlText::tr("This project has both geometry data and bitmap data loaded.");
    request.informativeText = EditFreeformSegmentControlText::tr(
        "Would you like to generate a contour from the geometry or from the bitmap?");
    // The two choices below take the place of standard buttons. Only Geometry answers Yes; any
    // other result counts as Bitmap.
    request.buttons = QMessageBox::NoButton;
    request.choices = {
        {QMessageBox::YesRole, EditFreeformSegmentControlText::tr("Geometry"), QString(), QMessageBox::Yes},
        {QMessageBox::NoRole, EditFreeformSegmentControlText::tr("Bitmap"), QString(), QMessageBox::No}};
    const bool geometry = Messenger::runner().run(QApplication::activeWindow(), request).button == QMessageBox::Yes;
    return geometry ? AreaContourGenerator::FromGeometry : AreaContourGenerator::FromBitmap;
}

// What the area takes as a polygon.
bool isContour(const Polyline& curve)
{
    // A closed curve of two points encloses nothing, so three points are the least.
    return curve.isClosed() && curve.count() > 2;
}

// Just above the block, so the curves are not hidden in its top face.
constexpr double kOverlayLiftMm = 0.01;

} // namespace

EditFreeformSegmentControl::EditFreeformSegmentControl(OperationArea* area, Part* part, OperationBase* operation)
    : EditPolygonControllerBase(part), m_area(area), m_operation(operation)
{
    setupScene(EditOperationArea, operation);
    readVisibleItems(kFreeformSegmentGroup);
    setScene(&ownScene());
    // The first state in the history is the area as it was handed in, so Undo can lead back to it.
    storeUndoState();
}

EditFreeformSegmentControl::~EditFreeformSegmentControl()
{
    // The tool goes first because it was built with pointers to this object. The pick ends before
    // the visible items are written, so that the vector data's own visibility is back in place by
    // then and not the hidden state of the pick.
    setTool(nullptr);
    endCurvePick();
    writeVisibleItems(kFreeformSegmentGroup);
    m_dialog.reset();
}

int EditFreeformSegmentControl::exec(QWidget* parent)
{
    // A run starts without a tool left from before. The dialog is kept in a member because message
    // boxes and field updates reach it from other methods, and it is dropped at the end so that
    // m_dialog is null outside a run.
    setTool(nullptr);
    m_dialog = std::make_unique<DlgEditFreeformSegment>(this, parent);
    const int result = runDialog(*m_dialog, m_dialog->glWindow());
    m_dialog.reset();
    return result;
}

int EditFreeformSegmentControl::polygonCount() const
{
    return static_cast<int>(m_area->polygons().size());
}

const Polyline& EditFreeformSegmentControl::polygonOutline(int index) const
{
    // at() throws for an index outside the list; a negative one becomes a huge unsigned value and
    // throws as well.
    return m_area->polygons().at(static_cast<std::size_t>(index));
}

int EditFreeformSegmentControl::setViewpoint(int code)
{
    const int type = EditBaseControl::setViewpoint(code);
    if (!m_dialog)
        return type;
    // Asked after the base class has turned the view, so it describes the new direction. The
    // sketch is finished silently, which drops one with fewer than three corners without a
    // question.
    const bool alongZ = isTopOrBottomView();
    // A polygon half drawn when the view turns away from Z is finished as it stands: its
    // rubber-band point would otherwise stay in it, open.
    if (!alongZ && m_sketching)
        finishSketch(true);
    m_dialog->setPolygonToolsEnabled(alongZ);
    // The drawing and point tools work only where the view looks along Z; Adjust Boundary takes
    // over in the other views.
    if (!alongZ && m_dialog->hasTopViewToolChecked())
        m_dialog->resizeBoundaryButton()->setChecked(true);
    return type;
}

// Works in plane coordinates and only where the view looks along Z. Where polygons overlap or lie
// inside each other, the first one in the list wins.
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

// The counterpart of polygonAt for the side views: the whole area is one item there, with index 0.
// The rectangle is normalized so that swapped corners do not matter to the test.
int EditFreeformSegmentControl::areaAt(const QPoint& pixel) const
{
    if (isTopOrBottomView() || !m_area->hasPolygons())
        return -1;
    return areaScreenRect().normalized().contains(pixel) ? 0 : -1;
}

// Moves the whole area in a side view: du runs along X in the front and back views and along Y in
// the others, dv along Z. No undo state is stored, so this can be called for each step of a drag.
void EditFreeformSegmentControl::translateArea(double du, double dv)
{
    if (!m_area->hasPolygons())
        return;
    const bool frontOrBack = ownScene().camera().isFrontOrBackView();
    const Box3D block = part()->materialBlock().box();
    // The limits are the distances left to the block's sides. With a block from 0 to 100 and an
    // area from 20 to 50, du may run from -20 to 50, so 70 becomes 50.
    const double dx = frontOrBack ? std::clamp(du, block.minX - m_area->minX(), block.maxX - m_area->maxX()) : 0.0;
    const double dy = frontOrBack ? 0.0 : std::clamp(du, block.minY - m_area->minY(), block.maxY - m_area->maxY());
    // The Z range keeps its height and stays inside the block's.
    double dz = dv;
    // With a block from 0 to 20 and an area from 5 to 15, a dv of 8 would put the top at 23, so dz
    // becomes 5 and the range 10 to 20.
    if (block.minZ > m_area->minZ() + dz)
        dz = block.minZ - m_area->minZ();
    else if (block.maxZ < m_area->maxZ() + dz)
        dz = block.maxZ - m_area->maxZ();
    // A copy, because clearPolygons empties the list that would otherwise be read while it is
    // refilled.
    std::vector<Polyline> polygons = m_area->polygons();
    for (Polyline& polygon : polygons)
        polygon.translate(dx, dy, 0.0);
    // Both ends use the same shift and are worked out from the old range before the rebuild; they
    // are set after finishPolygonEdit, so the moved range is what remains.
    const double minZ = m_area->minZ() + dz;
    const double maxZ = m_area->maxZ() + dz;
    beginOverlay();
    m_area->clearPolygons();
    for (const Polyline& polygon : polygons)
        m_area->addPolygon(polygon, false);
    m_area->finishPolygonEdit(true);
    m_area->setMinZ(minZ);
    m_area->setMaxZ(maxZ);
    updateDialog();
    endOverlay();
}

void EditFreeformSegmentControl::deletePolygon(int index)
{
    std::vector<Polyline> kept = m_area->polygons();
    if (index < 0 || index >= static_cast<int>(kept.size()))
        return;
    // The index counts in the list as it still is, so this has to come before the list is rebuilt.
    forgetPolygon(index);
    kept.erase(kept.begin() + index);
    m_area->clearPolygons();
    for (const Polyline& polygon : kept)
        m_area->addPolygon(polygon, false);
    commitChange();
}

// A drag step for one polygon, without an undo state. The polygons are added again in their old
// order, so that the index the caller holds still means the same one.
void EditFreeformSegmentControl::translatePolygon(int index, double dx, double dy)
{
    std::vector<Polyline> polygons = m_area->polygons();
    if (index < 0 || index >= static_cast<int>(polygons.size()))
        return;
    Polyline& moved = polygons[static_cast<std::size_t>(index)];
    // The limits below come from the bounds, so these are brought up to date first. With a block
    // from 0 to 100 and a polygon from 70 to 90, a dx of 25 is cut to 10.
    moved.updateBounds();
    const Box3D bounds = moved.bounds();
    const Box3D block = part()->materialBlock().box();
    // The area never reaches beyond the block.
    dx = std::clamp(dx, block.minX - bounds.minX, block.maxX - bounds.maxX);
    dy = std::clamp(dy, block.minY - bounds.minY, block.maxY - bounds.maxY);
    beginOverlay();
    moved.translate(dx, dy, 0.0);
    m_area->clearPolygons();
    for (const Polyline& polygon : polygons)
        m_area->addPolygon(polygon, false);
    endOverlay();
}

void EditFreeformSegmentControl::commitChange(int edited)
{
    // A negative index leaves the current polygon as it is; deletePolygon, for one, has none to
    // name.
    if (edited >= 0)
        setCurrent(edited);
    finishChange();
}

void EditFreeformSegmentControl::removeDuplicatePoints(int index)
{
    // The copy is put back only when points were removed, so an outline without duplicates causes
    // no rebuild. An index outside the list throws.
    std::vector<Polyline> polygons = m_area->polygons();
    if (polygons.at(static_cast<std::size_t>(index)).removeDuplicatePoints(0.0) > 0)
        setPolygons(std::move(polygons));
}

void EditFreeformSegmentControl::rotateOutline(int index, double angle)
{
    std::vector<Polyline> polygons = m_area->polygons();
    rotateAboutBoundsCentre(polygons.at(static_cast<std::size_t>(index)), angle);
    // Like the other users of setPolygons this only replaces and redraws the outlines; the undo
    // state comes with commitChange.
    setPolygons(std::move(polygons));
}

void EditFreeformSegmentControl::commitModel()
{
    m_area->finishPolygonEdit(true);
}

void EditFreeformSegmentControl::storeUndoState()
{
    m_history.store(*m_area);
}

void EditFreeformSegmentControl::restoreState(const OperationArea* state)
{
    // A null state means there is nothing to undo or redo, and the area stays untouched.
    if (!state)
        return;
    *m_area = *state;
    // The state was copied into the existing object, because the area belongs to the caller and
    // must keep its address. The nesting is then worked out again for the restored polygons.
    m_area->updatePolygonNesting();
    // Indexes from before may mean another polygon now, or none: index 2 has no meaning in a state
    // with two polygons. Current and selected are therefore both dropped.
    clearCurrent();
    EditPolygonControllerBase::setSelected(-1);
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

// The button slots call this only when their button becomes checked. The button being released
// does nothing, since the new tool replaces the old one here.
void EditFreeformSegmentControl::installTool(std::unique_ptr<AbstractTool> tool, bool numberOfPointsShown)
{
    setTool(std::move(tool));
    showNumberOfPoints(numberOfPointsShown);
}

void EditFreeformSegmentControl::onButtonDrawRectangle(bool checked)
{
    using Tool = DrawShapeTool;
    if (checked)
        installTool(std::make_unique<Tool>(this, Tool::Shape::Rectangle, Tool::BlockClamp::On), false);
}

void EditFreeformSegmentControl::onButtonDrawEllipse(bool checked)
{
    // Only the rectangle's dragged corner is kept in the block: an ellipse's box corner lies off
    // its outline, so it is left free.
    using Tool = DrawShapeTool;
    if (checked)
        installTool(std::make_unique<Tool>(this, Tool::Shape::Ellipse, Tool::BlockClamp::Off), true);
}

void EditFreeformSegmentControl::onButtonDeletePolygon(bool checked)
{
    if (checked)
        installTool(std::make_unique<DeletePolygonTool>(this), false);
}

void EditFreeformSegmentControl::onButtonMovePolygon(bool checked)
{
    if (checked)
        installTool(std::make_unique<MovePolygonTool>(this), false);
}

void EditFreeformSegmentControl::onButtonDrawPolygon(bool checked)
{
    if (checked)
        installTool(std::make_unique<DrawPolygonTool>(this), false);
}

void EditFreeformSegmentControl::onButtonResizeBoundary(bool checked)
{
    if (checked)
        installTool(std::make_unique<ResizePolygonTool>(this), false);
}

void EditFreeformSegmentControl::onButtonNewPoint(bool checked)
{
    if (checked)
        installTool(std::make_unique<NewPointTool>(this), false);
}

void EditFreeformSegmentControl::onButtonDeletePoint(bool checked)
{
    if (checked)
        installTool(std::make_unique<DeletePointTool>(this), false);
}

void EditFreeformSegmentControl::onButtonExport()
{
    IViewsShell* shell = viewsShell();
    if (!m_area->hasPolygons() || !shell)
        return;
    // Holds copies of the polygons, so nothing done to the data while saving reaches the area.
    VectorData data;
    for (const Polyline& polygon : m_area->polygons())
        data.addCurve()->assign(polygon);
    data.updateBounds(true);
    const QString name = m_operation ? QString::fromStdString(m_operation->name()) : QString();
    shell->saveVectorFile(m_dialog.get(), &data, exportFileName(name));
}

// Replaces the polygons with the closed outlines of a vector file. The checks that can end the
// import come before the area is cleared, so a cancelled or unsuitable file leaves it as it was.
void EditFreeformSegmentControl::onButtonImport()
{
    IViewsShell* shell = viewsShell();
    if (!shell)
        return;
    std::unique_ptr<VectorData> data;
    if (shell->loadVectorFile(m_dialog.get(), &data) != LoadResult::Loaded || !data)
        return;
    bool anyClosed = false;
    for (int i = 0; i < data->curveCount() && !anyClosed; ++i)
        anyClosed = data->curve(i)->isClosed();
    if (!anyClosed) {
        Messenger::warning(
            m_dialog.get(),
            EditFreeformSegmentControlText::tr("This vector file does not contain any (correctly) closed polylines."),
            EditFreeformSegmentControlText::tr("Vector File Error"));
        return;
    }
    // The outlines are flat and the area's height lies in its Z range. Flattening first also lets
    // the duplicate test below match curves that differ only in Z.
    data->setAllZ(0.0);
    for (int i = 0; i < data->curveCount(); ++i) {
        Polyline* curve = data->curve(i);
        if (!curve->isClosed() && curve->isClosedOrNearlyClosed())
            curve->mergeEndPoints(false, 1e-4);
    }
    // The file's outlines replace the polygons, as a generated contour does; Undo brings them back.
    m_area->clearPolygons();
    for (int i = 0; i < data->curveCount(); ++i) {
        const Polyline& curve = *data->curve(i);
        // Looked up again in each round, so a curve that occurs twice in the file is found among
        // those just added and taken once.
        const std::vector<Polyline>& present = m_area->polygons();
        if (std::find(present.begin(), present.end(), curve) == present.end())
            m_area->addPolygon(curve, false);
    }
    m_area->finishPolygonEdit(true);
    updateDialog();
    // Stored after finishPolygonEdit, so that Undo and Redo bring back a finished area.
    storeUndoState();
    repaintView();
}

void EditFreeformSegmentControl::onButtonGenerateContour()
{
    const KvProject* project = part()->project();
    // Meshes alone give FromGeometry; without meshes the bitmap is the source. The user is asked
    // only when both are there.
    int source = hasGeometry(project) ? AreaContourGenerator::FromGeometry : AreaContourGenerator::FromBitmap;
    if (hasGeometry(project) && hasBitmap(project))
        source = askContourSource();
    IViewsShell* shell = viewsShell();
    if (source == AreaContourGenerator::FromBitmap) {
        // The bitmap needs the shell, which asks for the colours, and a refusal ends here with the
        // polygons intact. The geometry can do without a shell, but stops when a shell reports
        // that framebuffer objects are not available.
        if (!shell || !shell->askBitmapContourColours(m_dialog.get(), *part()))
            return;
    } else if (shell && !shell->ensureFramebufferObjects(m_dialog.get())) {
        return;
    }
    {
        // The inner scope ends the wait cursor before the dialog and the view are refreshed.
        WaitCursor wait;
        m_area->clearPolygons();
        AreaContourGenerator generator;
        generator.generate(*part(), *m_area, source);
    }
    updateDialog();
    storeUndoState();
    repaintView();
}

// Tells whether a pick could offer anything: the search stops at the first curve that passes
// isContour, the same test that makes a curve selectable there.
bool EditFreeformSegmentControl::hasProjectContours() const
{
    const KvProject* p = project();
    if (!p)
        return false;
    const VectorDataCollection& collection = p->vectorDataCollection();
    for (int f = 0; f < collection.count(); ++f) {
        const CurveList& curves = collection.at(f)->curves();
        for (int i = 0; i < curves.size(); ++i)
            if (isContour(*curves.at(i)))
                return true;
    }
    return false;
}

// Gives a project curve the form in which the area keeps its polygons, so the two can be compared.
// Z is set after the transform, because the part's matrix may move it, and the bounds come last,
// when the coordinates are final.
Polyline EditFreeformSegmentControl::placedCurve(const Polyline& curve) const
{
    Polyline placed = curve;
    placed.transform(part()->vectorSettings().matrix());
    placed.setZ(0.0);
    placed.updateBounds();
    return placed;
}

void EditFreeformSegmentControl::onButtonToggledSelectPolylineFromProject(bool checked)
{
    if (!checked) {
        endCurvePick();
        repaintView();
        return;
    }
    // An existing overlay means that the pick is already running; a second one would replace the
    // pointer and leave the first in the scene.
    if (m_curveOverlay || !project())
        return;
    Drawing_ViewScene& scene = ownScene();
    Matrix4x4 placement = part()->vectorSettings().matrix();
    // Only the drawing is lifted: with the block's top at 20 the curves are shown at 20.01, while
    // the curves taken over are flattened to 0 by placedCurve.
    placement.setZEntry(3, part()->materialBlock().box().maxZ + kOverlayLiftMm);
    m_curveOverlay = new Drawing_Matrix;
    m_curveOverlay->setMatrix(placement);
    m_pickCurves.clear();
    m_pickedCurves.clear();
    std::vector<Drawing_Polyline*> drawings;
    const std::vector<Polyline>& present = m_area->polygons();
    const VectorDataCollection& collection = project()->vectorDataCollection();
    for (int f = 0; f < collection.count(); ++f) {
        const CurveList& curves = collection.at(f)->curves();
        for (int i = 0; i < curves.size(); ++i) {
            Polyline* curve = curves.at(i);
            const Polyline placed = placedCurve(*curve);
            // A curve already taken over is no longer offered.
            if (std::find(present.begin(), present.end(), placed) != present.end())
                continue;
            PickCurve pick;
            pick.source = curve;
            pick.closed = curve->isClosed();
            // Open curves are listed and drawn too, but cannot be taken over.
            pick.selectable = isContour(*curve);
            pick.points.reserve(std::size_t(placed.count()));
            // The pick points are already placed, since the mouse is compared in plane
            // coordinates. The drawing gets the unplaced source curve, because the overlay's
            // matrix places it.
            for (int k = 0; k < placed.count(); ++k)
                pick.points.push_back({placed.getPoint(k)->x, placed.getPoint(k)->y});
            // Pick entry and overlay drawing are added together and so share an index, which
            // onChangeSelection relies on. A curve skipped above gets neither.
            m_pickCurves.push_back(std::move(pick));
            auto* drawing = new Drawing_Polyline(&scene, curve, Point3D{});
            m_curveOverlay->addDrawing(drawing);
            drawings.push_back(drawing);
        }
    }
    scene.dataMatrix().addDrawing(m_curveOverlay);
    // The earlier visibility is kept for endCurvePick. The project's own drawing is hidden
    // meanwhile, or its curves would show a second time beneath the overlay.
    m_vectorDataWasVisible = scene.vectorData().isVisible();
    scene.vectorData().setVisible(false);
    // The tool works on the two member lists through pointers, so it has to be gone before they
    // are cleared.
    auto tool = std::make_unique<CurveSelectTool>(this, &m_pickCurves, std::move(drawings), &m_pickedCurves,
                                                  prepareCurveSelectionColours());
    connect(tool.get(), &CurveSelectTool::selectionChanged, this, &EditFreeformSegmentControl::onChangeSelection);
    installTool(std::move(tool), false);
    repaintView();
}

void EditFreeformSegmentControl::onChangeSelection(int changeType)
{
    if (changeType != CurveSelectTool::CurveAdded)
        return;
    bool taken = false;
    for (Polyline* picked : m_pickedCurves) {
        // A curve taken over is only marked and hidden. Erasing its entry would shift the later
        // ones against their drawings in the overlay.
        for (std::size_t i = 0; i < m_pickCurves.size(); ++i) {
            PickCurve& pick = m_pickCurves[i];
            if (pick.source != picked || !pick.selectable)
                continue;
            // A curve the area refuses keeps its entry unchanged and can be picked again.
            if (!m_area->addPolygon(placedCurve(*picked), false))
                continue;
            // Taken over: it leaves the overlay and cannot be picked twice.
            pick.selectable = false;
            pick.shown = false;
            if (m_curveOverlay && i < m_curveOverlay->drawingCount())
                static_cast<Drawing_Polyline*>(m_curveOverlay->drawing(i))->setVisible(false);
            taken = true;
        }
    }
    // Emptied after each round, so the next signal brings only new picks. Several curves taken in
    // one round share a single undo state.
    m_pickedCurves.clear();
    // An undo state as for any other change, so that Undo takes back exactly the pick.
    if (taken)
        commitChange();
}

// Ends the pick and does nothing when none runs, so the destructor can call it at any time. If
// another button has already installed its tool, that one stays; only the selection tool is
// removed.
void EditFreeformSegmentControl::endCurvePick()
{
    if (!m_curveOverlay)
        return;
    // The tool colours the overlay's drawings; it goes first.
    if (dynamic_cast<CurveSelectTool*>(tool()))
        setTool(nullptr);
    // Deleting drawings can release GL objects, which needs a current context.
    GLBaseWindow::makeShareContextCurrent();
    ownScene().dataMatrix().deleteDrawing(m_curveOverlay);
    m_curveOverlay = nullptr;
    m_pickCurves.clear();
    m_pickedCurves.clear();
    ownScene().vectorData().setVisible(m_vectorDataWasVisible);
}

const std::vector<Polyline>& EditFreeformSegmentControl::polygons() const
{
    return m_area->polygons();
}

// Takes the list by value, since a reference to the area's own list would be emptied by
// clearPolygons. Stores no undo state; a caller with a finished change follows with commitChange.
void EditFreeformSegmentControl::setPolygons(std::vector<Polyline> polygons)
{
    beginOverlay();
    m_area->clearPolygons();
    for (const Polyline& polygon : polygons)
        m_area->addPolygon(polygon, false);
    endOverlay();
}

// Finds the corner closest to the pixel within a square of the given radius; a default vertex
// means none. Distances are in pixels, so the reach on screen stays the same at any zoom.
PolygonVertex EditFreeformSegmentControl::pointNear(const QPoint& pixel, int radius) const
{
    PolygonVertex best;
    // Most moves pass no corner at all: the corner map answers that without a search.
    if (verticesNear(pixel, radius) == 0)
        return best;
    int bestDistance = INT_MAX;
    const std::vector<Polyline>& all = m_area->polygons();
    for (std::size_t p = 0; p < all.size(); ++p) {
        for (int i = 0; i < all[p].count(); ++i) {
            const Point3D* point = all[p].getPoint(i);
            const QPoint d = toPixel(point->x, point->y) - pixel;
            if (std::abs(d.x()) > radius || std::abs(d.y()) > radius)
                continue;
            // The squared distance is enough for comparing: offsets (5, 1) and (3, 3) give 26 and
            // 18, so the second wins. On a tie the first one found stays.
            const int distance = d.x() * d.x() + d.y() * d.y();
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {static_cast<int>(p), i};
            }
        }
    }
    return best;
}

// Returns the first edge within the tolerance, not the closest one. Edge i runs from point i to
// the next.
PolygonVertex EditFreeformSegmentControl::edgeNear(const QPoint& pixel) const
{
    const Point2D at = toPlane(pixel);
    const double tolerance = edgeTolerance();
    const std::vector<Polyline>& all = m_area->polygons();
    for (std::size_t p = 0; p < all.size(); ++p) {
        const int n = all[p].count();
        for (int i = 0; i < n; ++i) {
            const Point3D& a = *all[p].getPoint(i);
            // The remainder closes the outline: with four points, edge 3 leads back to point 0.
            const Point3D& b = *all[p].getPoint((i + 1) % n);
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double length2 = dx * dx + dy * dy;
            // The foot of the perpendicular, kept on the edge. From (0, 0) to (10, 0) the point
            // (12, 1) gives 1.2, cut to 1, and so a distance of about 2.24 to the end. An edge
            // without length is measured as a point, which avoids dividing by zero.
            const double t =
                length2 > 0.0 ? std::clamp(((at.x - a.x) * dx + (at.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
            if (std::hypot(a.x + t * dx - at.x, a.y + t * dy - at.y) <= tolerance)
                return {static_cast<int>(p), i};
        }
    }
    return {};
}

// Returns false when nothing was changed: for an index outside the lists or when the user
// declines. Otherwise the change is committed here.
bool EditFreeformSegmentControl::deletePoint(const PolygonVertex& vertex)
{
    std::vector<Polyline> edited = m_area->polygons();
    if (vertex.polygon < 0 || vertex.polygon >= static_cast<int>(edited.size()))
        return false;
    Polyline& polygon = edited[static_cast<std::size_t>(vertex.polygon)];
    if (vertex.point < 0 || vertex.point >= polygon.count())
        return false;
    // A triangle would be left with two points, so the whole polygon goes instead, once the user
    // agrees.
    if (polygon.count() < 4) {
        if (!Messenger::warningOkCancel(
                m_dialog.get(),
                EditFreeformSegmentControlText::tr(
                    "The polygon needs at least 3 points. Deleting this point will delete whole polygon.")))
            return false;
        edited.erase(edited.begin() + vertex.polygon);
    } else {
        polygon.removePoint(vertex.point);
    }
    setPolygons(std::move(edited));
    commitChange();
    return true;
}

QRect EditFreeformSegmentControl::areaScreenRect() const
{
    return screenMapping().boxToScreenRect(m_area->box());
}

bool EditFreeformSegmentControl::setAreaZEdge(bool top, double z)
{
    // Brought into the block's range first, so the comparison uses the height that would really be
    // set. With a range from 5 to 15 a top dragged to 5 is refused: the edges may not meet.
    clampToMaterialBlockZ(z);
    if (top ? z <= m_area->minZ() : z >= m_area->maxZ())
        return false;
    beginOverlay();
    if (top)
        m_area->setMaxZ(z);
    else
        m_area->setMinZ(z);
    updateDialog();
    endOverlay();
    return true;
}

// The first corner is entered twice: one point stays, the other follows the mouse. While
// sketching, the last point is the moving one, so the count is one more than the corners set.
void EditFreeformSegmentControl::startSketch(double x, double y)
{
    m_sketch.clear();
    m_sketch.setClosed(false);
    m_sketch.addPoint(x, y, 0.0);
    m_sketch.addPoint(x, y, 0.0);
    m_sketching = true;
    repaintView();
}

void EditFreeformSegmentControl::addSketchCorner(double x, double y)
{
    if (!m_sketching)
        return;
    // Point n - 1 is the moving one and n - 2 the last corner set. The moving point is fixed at
    // the click and a new one added after it: the count goes from 2 to 3 with the second corner
    // and to 4 with the third.
    const int n = m_sketch.count();
    // A second click on the last corner adds nothing.
    if (n > 1 && *m_sketch.getPoint(n - 2) == Point3D(x, y, 0.0))
        return;
    *m_sketch.getPoint(n - 1) = Point3D(x, y, 0.0);
    m_sketch.addPoint(x, y, 0.0);
    repaintView();
}

// Moves only the rubber-band point; the area is not touched before finishSketch.
void EditFreeformSegmentControl::moveSketchPoint(double x, double y)
{
    if (!m_sketching)
        return;
    beginOverlay();
    *m_sketch.lastPoint() = Point3D(x, y, 0.0);
    endOverlay();
}

// Returns false only when the user chooses to keep a sketch that is too short, which then goes on.
// With a silent call or without a sketch the result is true.
bool EditFreeformSegmentControl::finishSketch(bool silent)
{
    if (!m_sketching)
        return true;
    // Besides the moving point at least three corners.
    if (m_sketch.count() > 3) {
        // The moving point is no corner and goes before the ends are joined; left in, it would
        // become part of the outline.
        m_sketch.removeLastPoint();
        m_sketch.mergeEndPoints(true, 1e-4);
        // Cleared before commitChange, so that a redraw from there no longer draws the sketch's
        // lines over the new polygon.
        m_sketching = false;
        m_area->addPolygon(m_sketch, false);
        m_sketch.clear();
        commitChange();
        return true;
    }
    if (!silent
        && !Messenger::warningOkCancel(
            m_dialog.get(),
            EditFreeformSegmentControlText::tr("This polygon only has 2 points, therefore it will be deleted.")))
        return false;
    m_sketching = false;
    m_sketch.clear();
    repaintView();
    return true;
}

int EditFreeformSegmentControl::numberOfPoints() const
{
    return m_dialog ? m_dialog->numberOfPoints() : 72;
}

// A value from the dialog's field, so the dialog is not updated in return. With an upper end of
// 15, 16 is ignored but 15 is taken; unlike in setAreaZEdge, the two ends may be equal here.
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

void EditFreeformSegmentControl::appendExtraLines(std::vector<OverlayLine>& lines) const
{
    // Nothing is added unless a sketch runs. Four points give three lines: the outline stays open
    // on screen, with the last line leading to the mouse.
    for (int i = 0; m_sketching && i + 1 < m_sketch.count(); ++i) {
        const Point3D& a = *m_sketch.getPoint(i);
        const Point3D& b = *m_sketch.getPoint(i + 1);
        lines.push_back({toPixel(a.x, a.y), toPixel(b.x, b.y), LineStyle::Plain});
    }
}

void EditFreeformSegmentControl::appendSideViewLines(std::vector<OverlayLine>& lines) const
{
    // The polygons' extent with the Z range; Move takes it as the one item of a side view.
    if (m_area->hasPolygons())
        appendRect(screenMapping().boxToScreenRect(m_area->box()), styleOf(0), lines);
}

void EditFreeformSegmentControl::updateDialog()
{
    if (m_dialog)
        m_dialog->showArea(*m_area);
}

void EditFreeformSegmentControl::setCoordinateOffset(double x, double y, double z)
{
    if (m_dialog)
        m_dialog->setCoordinateOffset(x, y, z);
}

void EditFreeformSegmentControl::showItemsVisible()
{
    DlgItemsVisibleForSetGraphically items(&ownScene(), m_dialog.get());
    // While the pick runs its overlay shows the project's curves: the box says so and cannot
    // change it. The visibility they had before the pick comes back when it ends.
    if (m_curveOverlay)
        items.check(DlgItemsVisibleForSetGraphically::Vectors)->setFixedChecked(true, false);
    items.exec();
    // The box was opened with the vectors shown as checked, so the project's own drawing is hidden
    // again for the rest of the pick.
    if (m_curveOverlay)
        ownScene().vectorData().setVisible(false);
    repaintView();
}

// Runs the editor on the caller's area, which is changed directly; the result tells whether the
// dialog was accepted. showTranslated sets the coordinate display at the start and takes over the
// user's last choice only on acceptance.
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
