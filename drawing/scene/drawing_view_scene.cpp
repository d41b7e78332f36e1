/*
 * Builds, stores and paints everything one view shows of a part: geometry, vectors, bitmap,
 * operations, indicators and simulation. draw() sets up the camera's matrix and then calls the
 * drawings in a fixed order, because the view corner masks its pixels and translucent areas blend
 * over what is already there. Operation drawings are kept by index, which also selects their
 * colour. Simulation and animation are special modes that hide part of the display on entry and
 * bring it back on leaving; saving and copying a view therefore have to look past the temporary
 * display.
 */
#include "drawing/scene/drawing_view_scene.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/data/drawing_bitmap.h"
#include "drawing/data/drawing_geometry.h"
#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_segment.h"
#include "drawing/data/drawing_vector_data.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_orientator.h"
#include "drawing/simulation/drawing_part_simulation.h"
#include "drawing/toolpath/drawing_toolpath.h"
#include "drivers/milling_machine.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry.h"
#include "model/settings/application_context.h"
#include "model/settings/context_access.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <QMetaMethod>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

const MillingMachine* machineOf(const Part& part)
{
    // Null when the part has no project, so callers have to test the result.
    return part.project() ? part.project()->millingMachine() : nullptr;
}

bool machineSwapsXY(const Part& part)
{
    const MillingMachine* machine = machineOf(part);
    return machine && machine->isRotationAxisAlongY();
}

double diagonal(const Box3D& box)
{
    // An invalid box counts as size 0, so that a part without data adds nothing to the depth.
    return box.isValid() ? box.diagonal() : 0.0;
}

} // namespace

int quickDrawingBudget(int total, const std::vector<long long>& streamCounts)
{
    long long n = static_cast<long long>(streamCounts.size());
    long long remaining = total;
    // Streams smaller than an even share are taken out with what they need, and the rest is split
    // among the others. With a total of 90 and counts 10, 50 and 60 the share is 30; the first
    // stream leaves 80 for two, so the result is 40. The test is made once against the first
    // share. If all streams are smaller, or there are none, the first share is returned.
    const long long share = n > 0 ? remaining / n : remaining;
    for (long long count : streamCounts) {
        if (count < share) {
            --n;
            remaining -= count;
        }
    }
    return int(n > 0 ? remaining / n : share);
}

Drawing_ViewScene::Drawing_ViewScene(Part& part) : m_part(part)
{
    m_camera.setHistoryListener([this](int back, int forward) { emit viewpointHistoryChanged(back, forward); });
    m_camera.setViewportListener([this] { updateDataBox(); });
    // a later change of the preference reaches the cameras through the Preferences command
    m_camera.setRotationLockZAxis(drawingPreferences().rotationLockZAxis());
    // The animation works on the scene's own m_mode through this pointer and reports movement
    // through setMoving(), which also decides on quick drawing.
    m_animation.bind(&m_mode, [this](bool moving) { setMoving(moving); });

    m_nameText = std::make_unique<Drawing_Text>();
    m_nameText->setVisible(false);
    m_viewOrientator = std::make_unique<Drawing_Orientator>(&m_camera);
    m_workingArea = std::make_unique<Drawing_WorkingArea>(&m_style, [this] { return machineOf(m_part); });
    m_geometries = new Drawing_Geometries(this);
    m_bitmap = std::make_unique<Drawing_Bitmap>(this);
    m_vectorData = std::make_unique<Drawing_VectorDataCollection>(this);
    m_cadZeroPoint = std::make_unique<Drawing_Orientator>(&m_camera);
    m_cadZeroPoint->setVisible(false);
    m_partSegment = std::make_unique<Drawing_PartSegment>(this, &m_part);
    m_partSimulation = std::make_unique<Drawing_PartSimulation>(*this, m_part);
    m_partBoundingBox =
        std::make_unique<Drawing_PartBoundingBox>(&m_style, &m_part, [this] { return m_part.sceneCentre(); });
    m_workpieceZeroPoint = std::make_unique<Drawing_Orientator>(&m_camera);
    m_machineOrientator = std::make_unique<Drawing_Orientator>(&m_camera);
    m_dataMatrix = new Drawing_Matrix;
    // The geometry hangs below the matrix drawing, and that in the scene's own list, so
    // CompositeDrawing::draw() reaches it with the centring applied. The other drawings are not in
    // the list and need their own calls in draw().
    addDrawing(m_dataMatrix);
    m_dataMatrix->addDrawing(m_geometries);

    // Takes in the data that exists already; later additions have to be reported through the add
    // methods. A part without a project starts without geometry and vectors.
    if (KvProject* project = m_part.project()) {
        const GeometryCollection& geometries = project->geometryCollection();
        for (int i = 0; i < geometries.count(); ++i)
            addGeometry(geometries.get(i));
        const VectorDataCollection& vectors = project->vectorDataCollection();
        for (int i = 0; i < vectors.count(); ++i)
            addVectorDataDrawing(vectors.at(i));
    }
    for (int i = 0; i < m_part.geometryTabs().count(); ++i)
        addSupportTabGeometry(m_part.geometryTabs().get(i));
    m_camera.setViewpoint(ViewDefault);
    setModified();
}

Drawing_ViewScene::~Drawing_ViewScene()
{
    // The operation drawings were given a reference to this scene, so they go first, last one
    // first, while the scene's other members still exist.
    while (!m_operations.empty())
        m_operations.pop_back();
}

KvProject* Drawing_ViewScene::project() const
{
    return m_part.project();
}

void Drawing_ViewScene::connectNotify(const QMetaMethod& signal)
{
    // Qt calls this after a connection is made. Emitting the current counts gives a new listener
    // its starting values without waiting for the next camera change; listeners already connected
    // receive them again.
    if (signal == QMetaMethod::fromSignal(&Drawing_ViewScene::viewpointHistoryChanged))
        emit viewpointHistoryChanged(m_camera.historyBackCount(), m_camera.historyForwardCount());
}

void Drawing_ViewScene::setFlag(bool& flag, bool on)
{
    // Setting the value it already has must not mark the view as modified.
    if (flag == on)
        return;
    flag = on;
    setModified();
}

void Drawing_ViewScene::setName(const std::string& name)
{
    if (name == m_name)
        return;
    m_name = name;
    setModified();
}

double Drawing_ViewScene::pointSize(double size, bool thick) const
{
    const double w = m_style.lineWidth;
    if (!thick)
        return w;
    // With a line width of 1 the result is just the size. With width 2 and size 4 it is 1 + 4 + 2
    // = 7. The width must not fall below 1, or the root is taken of a negative number. Thin points
    // get the plain line width.
    return (w - 1.0) + size + std::sqrt((w - 1.0) * size);
}

Drawing_GeometryCollection& Drawing_ViewScene::geometryCollectionDrawing() const
{
    return m_geometries->partGeometry();
}

Drawing_GeometryCollection& Drawing_ViewScene::supportTabsDrawing() const
{
    return m_geometries->supportTabs();
}

// ---- Modified state ----

std::array<Drawing*, 10> Drawing_ViewScene::savedMembers() const
{
    // This list decides which drawings count as a change of the view, for clearing and for asking
    // alike. The machine orientator is left out because drawViewCorner() derives its visibility,
    // and so is the simulation. A new entry also needs a larger array.
    return {m_nameText.get(),        m_viewOrientator.get(),    m_workingArea.get(),  m_geometries,
            m_bitmap.get(),          m_vectorData.get(),        m_cadZeroPoint.get(), m_partSegment.get(),
            m_partBoundingBox.get(), m_workpieceZeroPoint.get()};
}

void Drawing_ViewScene::clearModified()
{
    Drawing::clearModified();
    m_camera.clearModified();
    for (Drawing* member : savedMembers())
        member->clearModified();
    // Operation drawings are handled apart from the list because their number varies; isModified()
    // looks at them in the same way.
    for (auto& operation : m_operations)
        operation->clearModified();
}

bool Drawing_ViewScene::isModified() const
{
    if (Drawing::isModified() || m_camera.isModified())
        return true;
    for (Drawing* member : savedMembers())
        if (member->isModified())
            return true;
    return std::any_of(m_operations.begin(), m_operations.end(), [](const auto& d) { return d->isModified(); });
}

// ---- Copies ----

void Drawing_ViewScene::copyStateFrom(const Drawing_Scene& other)
{
    // A scene of another kind is ignored and leaves this one unchanged.
    if (const auto* scene = dynamic_cast<const Drawing_ViewScene*>(&other))
        copyFrom(*scene);
}

void Drawing_ViewScene::copyFrom(const Drawing_ViewScene& other)
{
    Drawing::copyStateFrom(other);
    m_name = other.m_name;
    m_camera.setSavedViewSize(other.m_camera.viewport().width(), other.m_camera.viewport().height());
    // Rotation, panning and zoom are set as absolute values, not added to what this camera has.
    m_camera.rotate(other.m_camera.rotationX(), other.m_camera.rotationY(), other.m_camera.rotationZ(), RotateSet,
                    true);
    m_camera.pan(other.m_camera.panX(), other.m_camera.panY(), PanSet);
    m_camera.zoom(other.m_camera.zoomPercent(), ZoomSet);
    m_budget = other.m_budget;
    // Written directly instead of through setMoving(), so a copy made during a movement comes to
    // rest without emitting tempDrawFinished.
    m_moving = false;
    m_quickDrawing = false;
    copyCommonDisplayFrom(other);
    // Operations are paired by index. With 5 here and 3 in the source, the first three are copied
    // and the other two keep their state.
    for (std::size_t i = std::min(m_operations.size(), other.m_operations.size()); i-- > 0;)
        m_operations[i]->copyStateFrom(*other.m_operations[i]);
}

void Drawing_ViewScene::copyDisplayStateFrom(const Drawing_ViewScene& other)
{
    // Camera, name and the choice of visible operations stay as they are; only the way things are
    // displayed is taken over.
    copyCommonDisplayFrom(other);
    for (std::size_t i = 0; i < std::min(m_operations.size(), other.m_operations.size()); ++i)
        m_operations[i]->copyDisplayStateFrom(*other.m_operations[i]);
}

void Drawing_ViewScene::copyCommonDisplayFrom(const Drawing_ViewScene& other)
{
    m_nameText->copyStateFrom(*other.m_nameText);
    m_viewOrientator->copyStateFrom(*other.m_viewOrientator);
    m_cadZeroPoint->copyStateFrom(*other.m_cadZeroPoint);
    m_partSimulation->copyStateFrom(*other.m_partSimulation);
    m_workpieceZeroPoint->copyStateFrom(*other.m_workpieceZeroPoint);
    m_machineOrientator->copyStateFrom(*other.m_machineOrientator);
    setUseFog(other.useFog());
    // For these three only the translucency is copied, so this view keeps its own choice of
    // showing them or not.
    m_workingArea->copyTranslucencyFrom(*other.m_workingArea);
    m_partSegment->copyTranslucencyFrom(*other.m_partSegment);
    m_partBoundingBox->copyTranslucencyFrom(*other.m_partBoundingBox);
    m_geometries->copyDisplayStateFrom(*other.m_geometries);
    m_bitmap->copyDisplayStateFrom(*other.m_bitmap);
    m_vectorData->copyDisplayStateFrom(*other.m_vectorData);
    // The copies above also brought over the simulation's visibility and the geometry switched off
    // for it. This view is meant to show the ordinary display, so both are replaced.
    if (other.isSimulationShown()) {
        // The user's geometry display, not the one the simulation switched to.
        m_partSimulation->setVisible(false);
        const auto& saved = other.m_savedGeometryDisplay;
        geometryCollectionDrawing().setShowRendered(saved[0]);
        geometryCollectionDrawing().setShowWireframe(saved[1]);
        geometryCollectionDrawing().setShowPoints(saved[2]);
        supportTabsDrawing().setVisible(saved[3]);
        supportTabsDrawing().setShowWireframe(saved[4]);
    }
    setShowSubsegments(other.m_showSubsegments);
    setShowSubsegmentTranslucent(other.m_showSubsegmentTranslucent);
    setShowToolpathPoints(other.m_showToolpathPoints);
    setShowToolpathArrows(other.m_showToolpathArrows);
    setShowToolpathRapid(other.m_showToolpathRapid);
}

// ---- Viewpoint and stored view ----

void Drawing_ViewScene::setViewpointPreset(int preset)
{
    m_camera.setViewpoint(preset);
}

void Drawing_ViewScene::clearViewpointHistory()
{
    m_camera.clearViewpointHistory();
}

SceneViewSettings Drawing_ViewScene::viewSettings() const
{
    SceneViewSettings v;
    // Before the first resize the viewport is null. The saved size is used then, so that storing a
    // view that was not yet laid out keeps its earlier size.
    const QRect& size = m_camera.viewport().isNull() ? m_camera.savedViewSize() : m_camera.viewport();
    v.width = size.width();
    v.height = size.height();
    v.rotationX = m_camera.rotationX();
    v.rotationY = m_camera.rotationY();
    v.rotationZ = m_camera.rotationZ();
    v.panningX = m_camera.panX();
    v.panningY = m_camera.panY();
    v.zooming = m_camera.zoomPercent();
    v.name = m_name;
    v.showName = m_nameText->isVisible();
    v.showOrientator = m_viewOrientator->isVisible();
    v.useFog = useFog();
    v.showWorkingArea = m_workingArea->isVisible();
    const Drawing_GeometryCollection& g = geometryCollectionDrawing();
    v.showGeometryWireframe = g.showWireframe();
    v.removeHiddenLines = g.removeHiddenLines();
    v.showGeometryRendered = g.showRendered();
    v.showDownwardFaces = g.showDownwardFaces();
    v.showGeometryPoints = g.showPoints();
    // Vectors, bitmap and part area are hidden temporarily by the special modes and are therefore
    // asked with isVisibleToUser(). The geometry displays are really switched off by a mode and
    // are corrected further down.
    v.showVectors = m_vectorData->isVisibleToUser();
    v.showVectorsPoints = m_vectorData->showPoints();
    v.showBitmap = m_bitmap->isVisibleToUser();
    v.showBitmapTranslucent = m_bitmap->isTranslucent();
    v.showCadZeroPoint = m_cadZeroPoint->isVisible();
    v.showSegment = m_partSegment->isVisibleToUser();
    v.showSegmentTranslucent = m_partSegment->isTranslucent();
    v.show3DSupportTabs = supportTabsDrawing().isVisible();
    v.show3DSupportTabsAsWireframe = supportTabsDrawing().showWireframe();
    v.showWorkpieceZeroPoint = m_workpieceZeroPoint->isVisible();
    // The saved flags are combined with the current ones by "or", in the same way
    // leaveSpecialMode() restores them. If rendering was on before the mode and wireframe was
    // switched on during it, both are stored.
    if (isSpecialMode()) {
        // The project stores the geometry display the view returns to, not the mode's.
        const auto& saved = m_savedGeometryDisplay;
        v.showGeometryRendered = v.showGeometryRendered || saved[0];
        v.showGeometryWireframe = v.showGeometryWireframe || saved[1];
        v.showGeometryPoints = v.showGeometryPoints || saved[2];
        v.show3DSupportTabs = v.show3DSupportTabs || saved[3];
        v.show3DSupportTabsAsWireframe = v.show3DSupportTabsAsWireframe || saved[4];
    }
    v.showToolpathPoints = m_showToolpathPoints;
    v.showToolpathArrows = m_showToolpathArrows;
    v.showToolpathRapid = m_showToolpathRapid;
    v.showSubsegments = m_showSubsegments;
    v.showSubsegmentTranslucent = m_showSubsegmentTranslucent;
    return v;
}

// Counterpart of viewSettings(). The settings hold nothing about single operations, so their
// drawings are not touched.
void Drawing_ViewScene::setViewSettings(const SceneViewSettings& v)
{
    m_camera.setSavedViewSize(v.width, v.height);
    m_camera.rotate(v.rotationX, v.rotationY, v.rotationZ, RotateSet, true);
    m_camera.pan(v.panningX, v.panningY, PanSet);
    m_camera.zoom(v.zooming, ZoomSet);
    setName(v.name);
    m_nameText->setVisible(v.showName);
    m_viewOrientator->setVisible(v.showOrientator);
    setUseFog(v.useFog);
    m_workingArea->setVisible(v.showWorkingArea);
    Drawing_GeometryCollection& g = geometryCollectionDrawing();
    g.setShowWireframe(v.showGeometryWireframe);
    g.setRemoveHiddenLines(v.removeHiddenLines);
    g.setShowRendered(v.showGeometryRendered);
    // A part using the rotation axis does not show downward faces, whatever the stored view says.
    g.setShowDownwardFaces(v.showDownwardFaces && !m_part.useRotationAxis());
    g.setShowPoints(v.showGeometryPoints);
    m_vectorData->setVisible(v.showVectors);
    m_vectorData->setShowPoints(v.showVectorsPoints);
    m_bitmap->setVisible(v.showBitmap);
    m_bitmap->setTranslucent(v.showBitmapTranslucent);
    m_cadZeroPoint->setVisible(v.showCadZeroPoint);
    m_partSegment->setVisible(v.showSegment);
    m_partSegment->setTranslucent(v.showSegmentTranslucent);
    supportTabsDrawing().setVisible(v.show3DSupportTabs);
    supportTabsDrawing().setShowWireframe(v.show3DSupportTabsAsWireframe);
    m_workpieceZeroPoint->setVisible(v.showWorkpieceZeroPoint);
    setShowToolpathPoints(v.showToolpathPoints);
    setShowToolpathArrows(v.showToolpathArrows);
    setShowToolpathRapid(v.showToolpathRapid);
    setShowSubsegments(v.showSubsegments);
    setShowSubsegmentTranslucent(v.showSubsegmentTranslucent);
}

void Drawing_ViewScene::updateDataBox()
{
    // The box is passed by value and each observer may enlarge this copy, so the part's own box
    // stays unchanged.
    auto widened = [this](Box3D box) {
        for (IDrawingSpaceObserver* observer : m_spaceObservers)
            observer->extendDrawingSpace(box);
        return box;
    };
    m_camera.setDataBox(widened(m_part.displayBox(true, true, false)), m_part.useRotationAxis());
    // The camera gets two scene sizes for its depth range. The second also covers the machine's
    // working area if that is shown: an area of 300 x 400 x 1200 has a diagonal of 1300 and
    // replaces a smaller value. Without valid data the part contributes 0 and the working area
    // alone decides.
    const double off = diagonal(widened(m_part.displayBox(false, false, false)));
    double on = diagonal(widened(m_part.displayBox(true, true, true)));
    const MillingMachine* machine = machineOf(m_part);
    if (m_workingArea->isVisible() && machine)
        on = std::max(on, std::sqrt(std::pow(machine->getWorkingAreaXSize(), 2)
                                    + std::pow(machine->getWorkingAreaYSize(), 2)
                                    + std::pow(machine->getWorkingAreaZSize(), 2)));
    m_camera.updateDepth(off, on);
}

void Drawing_ViewScene::addDrawingSpaceObserver(IDrawingSpaceObserver* observer)
{
    // Observers are not owned and are called at every box update, so they have to be removed
    // before they are destroyed. One added twice is called twice.
    m_spaceObservers.push_back(observer);
}

void Drawing_ViewScene::removeDrawingSpaceObserver(IDrawingSpaceObserver* observer)
{
    // Removes every entry of this observer; one that is not registered changes nothing.
    std::erase(m_spaceObservers, observer);
}

// ---- Data drawings ----

void Drawing_ViewScene::addGeometry(Geometry* geometry)
{
    geometryCollectionDrawing().addGeometry(geometry, Drawing_Geometry::kPartGeometry);
}

void Drawing_ViewScene::addGeometryDrawing(Drawing_Geometry* drawing)
{
    geometryCollectionDrawing().addDrawing(drawing);
}

Drawing_Geometry* Drawing_ViewScene::removeGeometry(const Geometry* geometry)
{
    // Returns the geometry's drawing to the caller, and addGeometryDrawing() can put such a
    // drawing back; deleteGeometry() hands nothing back.
    return geometryCollectionDrawing().removeGeometry(geometry);
}

void Drawing_ViewScene::addSupportTabGeometry(Geometry* geometry)
{
    supportTabsDrawing().addGeometry(geometry, Drawing_Geometry::kSupportTab);
}

void Drawing_ViewScene::deleteGeometry(Geometry* geometry)
{
    geometryCollectionDrawing().deleteGeometry(geometry);
}

void Drawing_ViewScene::deleteSupportTabGeometry(Geometry* geometry)
{
    supportTabsDrawing().deleteGeometry(geometry);
}

void Drawing_ViewScene::clearSupportTabGeometries()
{
    supportTabsDrawing().clearDrawings();
}

void Drawing_ViewScene::addVectorDataDrawing(VectorData* data)
{
    m_vectorData->addVectorData(data);
}

void Drawing_ViewScene::removeVectorDataDrawing(VectorData* data)
{
    m_vectorData->removeVectorData(data);
}

void Drawing_ViewScene::refreshGeometryCollectionDrawing()
{
    geometryCollectionDrawing().refreshColourBuffers();
}

// ---- Operation drawings ----

Drawing_OperationBase* Drawing_ViewScene::createOperationDrawing(OperationBase* operation)
{
    if (!operation)
        return nullptr;
    const int kind = operation->type();
    // Other operation types get no drawing and the caller receives null. The check comes before
    // anything is added, so the list is not changed.
    if (kind != OperationBase::kVector && kind != OperationBase::kGeometry && kind != OperationBase::kBitmap)
        return nullptr;
    auto drawing = std::make_unique<Drawing_OperationState>(operation, this);
    // A new operation of an ordinary part shows its area as the default project's first view
    // shows areas.
    const ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* defaults = context ? context->defaultProject() : nullptr;
    const Part* defaultPart = defaults ? defaults->defaultPart() : nullptr;
    // The default part is not used as a model for itself or for parts that own the default
    // operations. If context, default project or first scene is missing, the drawing keeps its own
    // defaults: area shown, not translucent.
    if (!m_part.ownsDefaultOperations() && defaultPart && defaultPart != &m_part) {
        if (const auto* first = dynamic_cast<const Drawing_ViewScene*>(defaultPart->scene(0))) {
            drawing->setSegmentVisible(first->showSubsegments());
            drawing->setSegmentTranslucent(first->showSubsegmentTranslucent());
        }
    }
    // The new drawing goes to the end, so the part has to append its operation as well or the
    // indexes no longer match. The scene keeps ownership. The returned pointer survives later
    // growth of the list, because only the unique_ptrs are moved.
    m_operations.push_back(std::move(drawing));
    setModified();
    return m_operations.back().get();
}

Drawing_OperationBase* Drawing_ViewScene::operationDrawing(std::size_t index) const
{
    return operationState(index);
}

Drawing_OperationState* Drawing_ViewScene::operationState(std::size_t index) const
{
    // An index past the end gives null instead of failing.
    return index < m_operations.size() ? m_operations[index].get() : nullptr;
}

void Drawing_ViewScene::moveOperationDrawing(int from, int to)
{
    const int count = int(m_operations.size());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    // Neighbours are swapped step by step, which shifts the drawings in between and keeps their
    // order. Moving 0 to 2 in A, B, C, D gives B, C, A, D. Swapping just the two ends would give
    // C, B, A, D.
    const int step = to > from ? 1 : -1;
    for (int i = from; i != to; i += step)
        std::swap(m_operations[std::size_t(i)], m_operations[std::size_t(i + step)]);
    setModified();
}

void Drawing_ViewScene::deleteOperationDrawing(int index)
{
    if (index < 0 || index >= int(m_operations.size()))
        return;
    // The drawing is destroyed here while the animation may still list it, so nothing may use the
    // animation until prepareAnimation() has handed it the remaining drawings. Passing
    // isAnimationShown() starts it again only if it was shown.
    m_operations.erase(m_operations.begin() + index);
    // The animation must not keep the deleted drawing in its lists.
    if (!m_animation.animated().empty())
        prepareAnimation(isAnimationShown());
    setModified();
}

bool Drawing_ViewScene::allOperationDrawingsVisible() const
{
    // Entries without an operation are passed over, and an empty list counts as all visible.
    return std::all_of(m_operations.begin(), m_operations.end(),
                       [](const auto& d) { return !d->operation() || d->isVisible(); });
}

bool Drawing_ViewScene::onlyOperationDrawingVisible(const OperationBase* operation) const
{
    // Tells only that no other operation is visible: it is also true when the given one is hidden
    // or the list is empty.
    return std::none_of(m_operations.begin(), m_operations.end(),
                        [operation](const auto& d) { return d->operation() != operation && d->isVisible(); });
}

void Drawing_ViewScene::hideOperationResults(bool onlyWhenInvalid, const OperationBase* operation)
{
    // The simulation covers the whole part, so it goes even if a single operation was named. It
    // goes first because leaving its mode restores grids and toolpaths, and the switching off
    // below has to come after that.
    hideSimulation();
    for (auto& d : m_operations) {
        if (operation && d->operation() != operation)
            continue;
        OperationBase* op = const_cast<OperationBase*>(d->operation());
        if (onlyWhenInvalid && op && op->isValid())
            continue;
        // Validity was tested above, so false is passed to hide without asking again. A null
        // operation counts as invalid.
        d->hideCalculatedDisplays(false);
    }
}

std::vector<OperationBase*> Drawing_ViewScene::visibleOperations() const
{
    std::vector<OperationBase*> out;
    for (const auto& d : m_operations)
        if (d->isVisible() && d->operation())
            out.push_back(const_cast<OperationBase*>(d->operation()));
    return out;
}

// ---- Modes ----

bool Drawing_ViewScene::isSimulationShown() const
{
    return m_partSimulation->isVisible();
}

bool Drawing_ViewScene::isSimulationBuffered() const
{
    return isSimulationShown() && simulationDrawMode();
}

void Drawing_ViewScene::setSimulationShown(bool shown)
{
    // With false this leaves whichever special mode is active, even an animation; hideSimulation()
    // therefore asks first whether the simulation is shown.
    m_partSimulation->setVisible(shown);
    if (shown)
        enterSpecialMode(SimulationShown);
    else
        leaveSpecialMode();
}

void Drawing_ViewScene::hideDownwardFaces()
{
    geometryCollectionDrawing().setShowDownwardFaces(false);
}

void Drawing_ViewScene::hideSimulation()
{
    if (isSimulationShown())
        setSimulationShown(false);
}

void Drawing_ViewScene::setAnimationShown(bool shown)
{
    if (shown)
        enterSpecialMode(AnimationPaused);
    else
        leaveSpecialMode();
    // The drawings are handed over on stopping too, with start false, so that the animation can
    // end each of them.
    prepareAnimation(shown);
}

void Drawing_ViewScene::prepareAnimation(bool start)
{
    std::vector<IAnimatedDrawing*> drawings;
    drawings.reserve(m_operations.size());
    // Hidden operations are passed as well, in the part's order; isAnimationCandidate() tells
    // which of them can take part.
    for (auto& d : m_operations)
        drawings.push_back(d.get());
    m_animation.prepare(drawings, start);
}

bool Drawing_ViewScene::isTrueOrientationActive() const
{
    // draw() turns the scene by the animation's angle only while all four conditions hold;
    // otherwise the rotary angle is 0.
    return m_showTrueOrientation && m_part.useRotationAxis() && isAnimationShown() && !m_part.useTiltOption();
}

void Drawing_ViewScene::enterSpecialMode(int mode)
{
    // An active mode is left first. Saving while its displays are still off would overwrite the
    // user's choice with "hidden", and it could not be restored.
    if (m_mode != Normal)
        leaveSpecialMode();
    m_mode = mode;
    Drawing_GeometryCollection& g = geometryCollectionDrawing();
    Drawing_GeometryCollection& tabs = supportTabsDrawing();
    // The order of these five flags is relied on by index in leaveSpecialMode(), viewSettings()
    // and copyCommonDisplayFrom(); change them together.
    m_savedGeometryDisplay = {g.showRendered(), g.showWireframe(), g.showPoints(), tabs.isVisible(),
                              tabs.showWireframe()};
    g.setShowRendered(false);
    g.setShowWireframe(false);
    g.setShowPoints(false);
    tabs.setVisible(false);
    tabs.setShowWireframe(false);
    const bool animation = mode == AnimationPaused || mode == AnimationRunning;
    m_vectorData->hideTemporarily();
    m_bitmap->hideTemporarily();
    // An animation keeps the part's area and the toolpaths in view, since it plays along them. The
    // simulation hides both.
    if (!animation)
        m_partSegment->hideTemporarily();
    // Grids are hidden in each mode. Areas are hidden only for kGeometry operations, and
    // leaveSpecialMode() has to test for the same type.
    for (auto& d : m_operations) {
        d->zGridDrawing().hideTemporarily();
        d->renderedGridDrawing().hideTemporarily();
        if (!animation) {
            d->toolpathDrawing().hideTemporarily();
            if (d->operation() && d->operation()->type() == OperationBase::kGeometry)
                d->segmentDrawing().hideTemporarily();
        }
    }
}

void Drawing_ViewScene::leaveSpecialMode()
{
    if (m_mode == Normal)
        return;
    Drawing_GeometryCollection& g = geometryCollectionDrawing();
    Drawing_GeometryCollection& tabs = supportTabsDrawing();
    const auto& saved = m_savedGeometryDisplay;
    // Flags are only switched on, never off, so a display the user turned on during the mode stays
    // on afterwards.
    if (saved[0])
        g.setShowRendered(true);
    if (saved[1])
        g.setShowWireframe(true);
    if (saved[2])
        g.setShowPoints(true);
    if (saved[3])
        tabs.setVisible(true);
    if (saved[4])
        tabs.setShowWireframe(true);
    // Called for every drawing a mode can hide, including the part's area and toolpaths that an
    // animation left alone, so restoreVisibility() has to leave a drawing that was not hidden as
    // it is.
    m_vectorData->restoreVisibility();
    m_bitmap->restoreVisibility();
    m_partSegment->restoreVisibility();
    for (auto& d : m_operations) {
        d->zGridDrawing().restoreVisibility();
        d->renderedGridDrawing().restoreVisibility();
        d->toolpathDrawing().restoreVisibility();
        if (d->operation() && d->operation()->type() == OperationBase::kGeometry)
            d->segmentDrawing().restoreVisibility();
    }
    m_mode = Normal;
}

void Drawing_ViewScene::setMoving(bool moving)
{
    if (moving == m_moving)
        return;
    m_moving = moving;
    // The preference is read when the movement starts, so a change during a movement takes effect
    // with the next one. Both flags are up to date before the signal goes out, and a listener that
    // repaints at once gets the full picture.
    m_quickDrawing = moving && drawingPreferences().quickDynamicDrawing();
    if (!moving)
        emit tempDrawFinished();
}

void Drawing_ViewScene::computeBudget()
{
    std::vector<long long> streams;
    const Drawing_GeometryCollection& g = geometryCollectionDrawing();
    if (m_geometries->isVisible() && g.isVisible()) {
        // The geometries are added up and count once per display mode. Two of 1000 and 2000
        // facets, shown rendered and as wireframe, give two streams of 3000. Hidden collections
        // give none.
        long long facets = 0;
        long long points = 0;
        for (std::size_t i = 0; i < g.drawingCount(); ++i)
            if (const auto* d = dynamic_cast<const Drawing_Geometry*>(g.drawing(i)); d && d->geometry()) {
                facets += static_cast<long long>(d->geometry()->getFacetCount());
                points += static_cast<long long>(d->geometry()->getVertexCount());
            }
        if (g.showRendered())
            streams.push_back(facets);
        if (g.showWireframe())
            streams.push_back(facets);
        if (g.showPoints())
            streams.push_back(points);
    }
    if (m_vectorData->isVisible()) {
        for (std::size_t i = 0; i < m_vectorData->drawingCount(); ++i)
            if (const auto* d = dynamic_cast<const Drawing_VectorData*>(m_vectorData->drawing(i)); d && d->data()) {
                long long points = 0;
                for (int c = 0; c < d->data()->curveCount(); ++c)
                    points += d->data()->curve(c)->count();
                // Unlike geometries, each vector drawing forms its own stream, with the points of
                // all its curves.
                streams.push_back(points);
            }
    }
    // A shown toolpath takes its share by the vertices of its rest picture, thinned to it.
    for (const auto& d : m_operations)
        if (d->isVisible() && d->isToolpathVisible() && d->toolpathPicture())
            streams.push_back(d->toolpathPicture()->restVertexCount());
    // The result is the limit for a single stream, not for the whole frame.
    m_budget = quickDrawingBudget(drawingPreferences().dynamicDrawingValue(), streams);
}

// ---- Draw ----

void Drawing_ViewScene::drawViewCorner()
{
    const double size = indicatorSize();
    const bool swapped = m_viewOrientator->isVisible() && machineSwapsXY(m_part);
    // The second indicator's visibility follows from the machine and the first indicator, so it is
    // set here when it differs, and the modified mark is removed because the user changed nothing.
    if (m_machineOrientator->isVisible() != swapped) {
        m_machineOrientator->setVisible(swapped);
        m_machineOrientator->clearModified();
    }
    // Each fragment of the indicators writes 1 to the stencil, even where the depth test fails.
    // This takes effect only with the stencil test enabled and a cleared stencil buffer.
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    const QColor colour = toQColor(drawingPreferences().orientatorColor());
    // On machines that swap X and Y both indicators are raised. At size 80 that is 20 pixels, and
    // the second one stands 96 pixels to the right, turned by -90 degrees.
    const double yOffset = swapped ? 0.25 * size : 0.0;
    m_viewOrientator->drawInViewCorner(colour, 0.0, yOffset, 0.0);
    if (swapped)
        m_machineOrientator->drawInViewCorner(colour, 1.2 * size, yOffset, -90.0);
    // The rest of the scene leaves the indicator's pixels alone.
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Drawing_ViewScene::drawZeroPoints(double turnX)
{
    const KvProject* project = m_part.project();
    if (!project || !project->isAnyDataPresent())
        return;
    const Preferences& prefs = drawingPreferences();
    // Converted from pixels at the current zoom, so these indicators keep their size on screen
    // while the model grows or shrinks.
    const double size = m_camera.pixelsToModel(indicatorSize());
    const Point3D c = m_part.sceneCentre();
    double tx = 0.0;
    double ty = 0.0;
    double tz = 0.0;
    m_part.translation(tx, ty, tz);
    // The scene's centre is the origin here, so the CAD zero lies at -c and the workpiece zero at
    // -c minus the translation. With c = (50, 30, 0) and a translation of (10, 0, 5) they are at
    // (-50, -30, 0) and about (-60, -30, -5). The 0.001 keeps their faces apart when the
    // translation is zero. Only the workpiece zero takes turnX.
    m_workpieceZeroPoint->drawIndicator(size, -c.x - tx + 0.001, -c.y - ty - 0.001, -c.z - tz + 0.001,
                                        toQColor(prefs.originOrientatorColor()), false,
                                        machineSwapsXY(m_part) ? -90.0 : 0.0, turnX);
    m_cadZeroPoint->drawIndicator(size, -c.x, -c.y, -c.z, toQColor(prefs.cadZeropointColor()), false, 0.0, 0.0);
}

void Drawing_ViewScene::draw()
{
    const Preferences& prefs = drawingPreferences();
    m_style.lineWidth = prefs.drawingLineWidth();
    // Counted again for every quick frame, as visibility and data may have changed since the last
    // one.
    if (m_quickDrawing)
        computeBudget();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, GLfloat(m_camera.depth() * 1.15));
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glLineWidth(GLfloat(m_style.lineWidth));
    // The machine's frame stays put while the part turns: the workpiece zero and the working
    // area are turned back.
    const double rotaryAngle = isTrueOrientationActive() ? m_animation.currentAngle() : 0.0;
    // The angle must reach the camera before the matrix is computed, or the frame would show the
    // previous one.
    m_camera.setRotaryAngle(rotaryAngle);
    const Matrix4x4& modelView = m_camera.computeModelView();
    glMultMatrixd(&modelView.m[0][0]);

    // Comes before all other drawing, because it leaves the stencil set so that later fragments
    // skip the indicators' pixels.
    drawViewCorner();
    // Only during quick drawing, and only if the part's area is not shown anyway.
    if (m_quickDrawing && !m_partSegment->isVisible())
        m_partBoundingBox->draw();
    const Point3D c = m_part.sceneCentre();
    Matrix4x4 centring;
    // Moves the part's centre to the origin for the geometry below the matrix drawing;
    // drawZeroPoints() subtracts the same centre itself.
    centring.translate(-c.x, -c.y, -c.z);
    m_dataMatrix->setMatrix(centring);
    CompositeDrawing::draw();
    // The opposite angle cancels the rotation in the modelview: with the part turned by 30
    // degrees, the workpiece zero and the working area get -30.
    drawZeroPoints(-rotaryAngle);
    m_workingArea->setRotation(-rotaryAngle);
    m_workingArea->drawWorkingArea(toQColor(prefs.workingAreaColor()));
    for (std::size_t i = 0; i < m_operations.size(); ++i) {
        m_operations[i]->draw();
        m_operations[i]->drawPictures(int(i));
    }
    if (m_partSimulation->isVisible() && !m_part.useTiltOption())
        m_partSimulation->draw();
    // A second pass after the pictures of all operations, so that a translucent area blends over
    // every toolpath and not just over those of earlier operations.
    for (std::size_t i = 0; i < m_operations.size(); ++i)
        m_operations[i]->drawSegment(int(i));
    m_partSegment->draw();
    m_vectorData->draw();
    // Drawn after all areas and vectors, so that the selected curves are not covered by them.
    for (auto& d : m_operations)
        d->drawCurves();
    if (m_part.project() && m_part.project()->isBitmapDataPresent())
        m_bitmap->draw();
    glPopMatrix();
    // OpenGL keeps an error until it is read. Emptying the queue here keeps this frame's errors
    // from turning up in a later, unrelated check.
    gl::drainGlErrors();
}

std::unique_ptr<Drawing_Scene> createViewScene(Part& part)
{
    // Callers get the scene as a Drawing_Scene and own it. The part is held by reference and has
    // to outlive it.
    return std::make_unique<Drawing_ViewScene>(part);
}

} // namespace kelvora
