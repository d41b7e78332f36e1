/*
 * Runs the dialog in which the user picks the curves of one kind of vector operation. The
 * project's curves are flattened into a pick list whose index matches the scene's own curve
 * drawings, with extra-curve drawings following after them. The select tool edits the selection in
 * place and signals back, which refreshes the dialog and drops the calculated toolpath. Hidden
 * layers and files go into the operation at once, while the selection and the dialog's values
 * reach it through applyToOperation, before a preview or after the extra-curves dialog. On OK,
 * editCurveSelection reads the result from the controller and its dialog.
 */
#include "views/edit/edit_curve_selection_control.h"

#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_polyline.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/curve_selection_choice.h"
#include "ui/toolkit/wait_cursor.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"
#include "views/edit/dlg_edit_curve_selection.h"
#include "views/edit/dlg_extra_curves.h"
#include "views/gl_base_window.h"

#include <QToolButton>

#include <algorithm>

namespace kelvora {

namespace {

const QString kCurveSelectionVisibleItemsGroup = QStringLiteral("VectorCurveSelection");
// VectorOperation::drillholeKind of one half of a hole drawn as two arcs.
constexpr int kHalfHoleKind = 2;

// Pocketing and V-carving both fall to the default and accept closed curves only.
CurveRule ruleOfKind(int kind)
{
    switch (kind) {
    case VectorOperation::kProfile: return CurveRule::Profiling;
    case VectorOperation::kDrill: return CurveRule::DrillHolesOnly;
    default: return CurveRule::ClosedOnly;
    }
}

// Changes just the rows handed in, not the filter stored in the operation. With two layers that
// are both hidden, both rows come back as visible; an empty list stays empty.
void showAllIfNoneVisible(std::vector<VisibilityEntry>& entries)
{
    if (std::none_of(entries.begin(), entries.end(), [](const VisibilityEntry& e) { return e.visible; }))
        for (VisibilityEntry& e : entries)
            e.visible = true;
}

} // namespace

EditCurveSelectionControl::EditCurveSelectionControl(VectorOperation* operation, int kind)
    : EditVectorOperationBaseControl(operation, kind), m_colours(prepareCurveSelectionColours())
{
    // Holes are classified before the drill curves are fetched and before collectCurves asks for
    // the kind of each curve.
    if (kind == VectorOperation::kDrill)
        operation->classifyDrillholes();
    operation->getCurvesOfKind(kind, m_selectedCurves, false);
    setupVectorScene(EditCurveSelection);
    readVisibleItems(kCurveSelectionVisibleItemsGroup);
    hideSceneCurves();
    refreshExtraCurveDrawings();
    setScene(&ownScene());
    // Working copies of the two filters: a change edits the copy and storeHiddenSets writes both
    // back whole.
    m_hiddenLayers = operation->editorLayerFilter(kind);
    m_hiddenFiles = operation->editorDataFilter(kind);
    // Needs the scene's drawings in place, as it reads from them which curves are shown. The
    // colours in turn need the pick list.
    collectCurves();
    refreshCurveColours();
}

EditCurveSelectionControl::~EditCurveSelectionControl()
{
    // The tool refers to the lists below; the dialog holds the view the scene draws in.
    setTool(nullptr);
    GLBaseWindow::makeShareContextCurrent();
    writeVisibleItems(kCurveSelectionVisibleItemsGroup);
    m_dialog.reset();
}

int EditCurveSelectionControl::exec(QWidget* parent)
{
    // The old tool goes before the old dialog, since that dialog holds the view the tool works in.
    setTool(nullptr);
    m_dialog.reset();
    m_dialog = std::make_unique<DlgEditCurveSelection>(this, parent);
    GLBaseWindow* view = m_dialog->view();
    view->setRenderer(this);
    view->addMouseObserver(this);
    setWindow(view);
    m_dialogRunning = true;
    const int result = m_dialog->exec();
    // From here on currentDialog returns null, although the dialog object stays alive so that the
    // caller can still read its values.
    m_dialogRunning = false;
    if (GLBaseWindow* w = window())
        w->removeMouseObserver(this);
    return result;
}

CurveSelectTool* EditCurveSelectionControl::selectTool() const
{
    return dynamic_cast<CurveSelectTool*>(tool());
}

// Rebuilds the pick list over all files. The running index is not reset between files, so entry i
// belongs to curve drawing i, and the other methods rely on that match.
void EditCurveSelectionControl::collectCurves()
{
    m_pickCurves.clear();
    const Matrix4x4& placement = part()->vectorSettings().matrix();
    const CurveRule rule = ruleOfKind(curveKind());
    std::size_t index = 0;
    const VectorDataCollection& collection = project()->vectorDataCollection();
    for (int f = 0; f < collection.count(); ++f) {
        const CurveList& curves = collection.at(f)->curves();
        for (int i = 0; i < curves.size(); ++i, ++index) {
            Polyline* curve = curves.at(i);
            PickCurve pick;
            pick.source = curve;
            pick.closed = curve->isClosed();
            const int holeKind = operation()->drillholeKind(curve);
            pick.selectable = passesCurveRule(rule, *curve, holeKind);
            // The operation classes the halves of a hole in pairs of neighbours of one file.
            if (rule == CurveRule::DrillHolesOnly && holeKind == kHalfHoleKind && i > 0
                && m_pickCurves.back().partner < 0 && operation()->drillholeKind(curves.at(i - 1)) == kHalfHoleKind) {
                // The current curve is not yet in the list, so size() is the index it will get.
                // With 5 entries present, this curve becomes 5 with partner 4, and entry 4 gets
                // partner 5. The test for a free neighbour keeps pairs apart: of three halves in a
                // row the first two are paired and the third does not join them.
                pick.partner = int(m_pickCurves.size()) - 1;
                m_pickCurves.back().partner = int(m_pickCurves.size());
            }
            // A curve without a drawing of its own counts as not shown.
            pick.shown = index < ownCurveCount() && curveDrawing(index)->isVisible();
            pick.points.reserve(std::size_t(curve->count()));
            for (int k = 0; k < curve->count(); ++k) {
                // The point is copied before the placement is applied, so the project's curve is
                // not moved. Picking works in the plane, hence Z is dropped.
                Point3D p = *curve->getPoint(k);
                placement.transformPoint(p.x, p.y, p.z);
                pick.points.push_back({p.x, p.y});
            }
            m_pickCurves.push_back(std::move(pick));
        }
    }
}

void EditCurveSelectionControl::refreshCurveColours()
{
    // While the select tool is active it does the colouring itself; the other branch serves the
    // time before it exists, such as the constructor.
    if (CurveSelectTool* tool = selectTool()) {
        tool->refreshDisplay();
    } else {
        for (std::size_t i = 0; i < m_pickCurves.size() && i < ownCurveCount(); ++i) {
            const PickCurve& c = m_pickCurves[i];
            CurveDisplayState state = c.selectable ? CurveDisplayState::Selectable : CurveDisplayState::NotSelectable;
            // Being selected outranks the curve rule, so a curve in the selection is coloured as
            // selected even if it could not be picked now.
            if (std::find(m_selectedCurves.begin(), m_selectedCurves.end(), c.source) != m_selectedCurves.end())
                state = CurveDisplayState::Selected;
            setCurveDisplayState(*curveDrawing(i), state, m_colours);
        }
    }
    for (std::size_t i = ownCurveCount(); i < curveDrawingCount(); ++i)
        setCurveDisplayState(*curveDrawing(i), CurveDisplayState::Extra, m_colours);
}

void EditCurveSelectionControl::repaintView()
{
    if (GLBaseWindow* w = window())
        w->update();
}

// For drilling, curves of hole kind 0 are not counted and a leftover half is dropped by the
// integer division: 3 whole holes and 5 halves give 3 + 2 = 5.
int EditCurveSelectionControl::selectedCount() const
{
    if (!isDrilling())
        return int(m_selectedCurves.size());
    int whole = 0;
    int halves = 0;
    for (const Polyline* curve : m_selectedCurves) {
        const int kind = operation()->drillholeKind(curve);
        if (kind == 2)
            ++halves;
        else if (kind != 0)
            ++whole;
    }
    return whole + halves / 2;
}

int EditCurveSelectionControl::countWithExtraCurves(const ExtraCurves& settings) const
{
    if (isDrilling())
        return selectedCount();
    // Two selected curves with both extra curves switched on give 4.
    return int(m_selectedCurves.size()) + (settings.extraCurveAtBlockEdge() ? 1 : 0)
           + (settings.hasExtraCurveAroundSelection() ? 1 : 0);
}

bool EditCurveSelectionControl::hasCurvesToMachine() const
{
    // An open dialog may hold extra-curve settings the operation has not received yet, so its
    // values come first; without a dialog the operation's stored settings decide.
    if (m_dialog)
        return countWithExtraCurves(m_dialog->extraCurves()) > 0;
    if (isDrilling())
        return selectedCount() > 0;
    return countWithExtraCurves(*operation()->extraCurveSelection(curveKind())) > 0;
}

std::vector<VisibilityEntry> EditCurveSelectionControl::layerEntries() const
{
    // The set merges equal names, so a layer found in two files gives one row, and the rows come
    // out sorted by name.
    std::set<std::string> names;
    const VectorDataCollection& collection = project()->vectorDataCollection();
    for (int f = 0; f < collection.count(); ++f) {
        const std::set<std::string> layers = collection.at(f)->layerNames();
        names.insert(layers.begin(), layers.end());
    }
    std::vector<VisibilityEntry> entries;
    const std::set<std::string>& hidden = operation()->editorLayerFilter(curveKind());
    for (const std::string& name : names)
        entries.push_back({name, hidden.count(name) == 0});
    showAllIfNoneVisible(entries);
    return entries;
}

// Rows follow the order of the collection and are not merged. Two files of the same name give two
// rows but share one filter entry, so hiding one hides both.
std::vector<VisibilityEntry> EditCurveSelectionControl::fileEntries() const
{
    std::vector<VisibilityEntry> entries;
    const std::set<std::string>& hidden = operation()->editorDataFilter(curveKind());
    const VectorDataCollection& collection = project()->vectorDataCollection();
    for (int f = 0; f < collection.count(); ++f) {
        const std::string& name = collection.at(f)->getFileName();
        entries.push_back({name, hidden.count(name) == 0});
    }
    showAllIfNoneVisible(entries);
    return entries;
}

// Updates the filter and the drawings only. The shown flags of the pick list follow in
// onLayerOrFileVisibilityChanged, which has to run before picking matches the view again.
void EditCurveSelectionControl::setLayerVisible(const std::string& layer, bool visible)
{
    if (visible)
        m_hiddenLayers.erase(layer);
    else
        m_hiddenLayers.insert(layer);
    storeHiddenSets();
    applyVisibility(layer, visible, false);
}

void EditCurveSelectionControl::setFileVisible(const std::string& file, bool visible)
{
    if (visible)
        m_hiddenFiles.erase(file);
    else
        m_hiddenFiles.insert(file);
    storeHiddenSets();
    applyVisibility(file, visible, true);
}

void EditCurveSelectionControl::storeHiddenSets()
{
    operation()->setEditorLayerFilter(curveKind(), m_hiddenLayers);
    operation()->setEditorDataFilter(curveKind(), m_hiddenFiles);
}

// Touches only curves of the named layer or file that the other filter does not hide. Showing a
// file while layer A is hidden brings back its curves on all layers but A.
void EditCurveSelectionControl::applyVisibility(const std::string& name, bool visible, bool isFile)
{
    std::size_t index = 0;
    const VectorDataCollection& collection = project()->vectorDataCollection();
    for (int f = 0; f < collection.count(); ++f) {
        const VectorData* data = collection.at(f);
        const CurveList& curves = data->curves();
        // Showing a layer leaves the curves of a hidden file hidden, and the other way round.
        const bool skipped = isFile ? data->getFileName() != name : m_hiddenFiles.count(data->getFileName()) != 0;
        for (int i = 0; i < curves.size(); ++i, ++index) {
            // Skipped curves still advance the index in the loop header; otherwise the curves
            // after them would switch the wrong drawings.
            if (skipped || index >= ownCurveCount())
                continue;
            const std::string& layer = curves.at(i)->layerName();
            const bool taken = isFile ? m_hiddenLayers.count(layer) == 0 : layer == name;
            if (taken)
                curveDrawing(index)->setVisible(visible);
        }
    }
}

void EditCurveSelectionControl::onLayerOrFileVisibilityChanged()
{
    // The flags are read back from the drawings, so they reflect both filters together.
    for (std::size_t i = 0; i < m_pickCurves.size() && i < ownCurveCount(); ++i)
        m_pickCurves[i].shown = curveDrawing(i)->isVisible();
    if (CurveSelectTool* tool = selectTool())
        tool->refreshPickable();
}

void EditCurveSelectionControl::onButtonSelect(bool checked)
{
    // Unchecked: another view tool took over; the selection stays.
    if (!checked)
        return;
    std::vector<Drawing_Polyline*> drawings;
    // Extra-curve drawings are left out, which keeps this list in step with m_pickCurves.
    for (std::size_t i = 0; i < ownCurveCount(); ++i)
        drawings.push_back(curveDrawing(i));
    // The tool works directly on the members m_pickCurves and m_selectedCurves, so both must
    // outlive it.
    auto tool =
        std::make_unique<CurveSelectTool>(this, &m_pickCurves, std::move(drawings), &m_selectedCurves, m_colours);
    connect(tool.get(), &CurveSelectTool::selectionChanged, this, &EditCurveSelectionControl::onChangeSelection);
    setTool(std::move(tool));
    repaintView();
}

// The count sent by the tool is not used, because for drilling the number to display is that of
// holes, as selectedCount works it out.
void EditCurveSelectionControl::onChangeSelection(int)
{
    if (m_dialog)
        m_dialog->refreshSelectionInfo();
    onChangeToolpathData();
}

// The operation's grids are invalidated even if no toolpath is drawn; hiding the preview and
// updating its button is needed only when one is.
void EditCurveSelectionControl::onChangeToolpathData()
{
    operation()->invalidateGrids(false);
    if (toolpathDrawing()) {
        setToolpathShown(false);
        if (m_dialog)
            m_dialog->updateShowToolpathsButton();
    }
    repaintView();
}

// Writes the selection in any case and the strategy values only when a dialog exists. A kind
// outside the four cases changes nothing.
void EditCurveSelectionControl::applyToOperation()
{
    VectorOperation* op = operation();
    const std::string noLayer;
    const DlgEditCurveSelection* d = m_dialog.get();
    switch (curveKind()) {
    case VectorOperation::kProfile:
        op->setProfilingSelection(VectorOperation::kSelectCustom, m_selectedCurves, noLayer);
        if (d) {
            // A code that matches no enum value yields an empty result, and the operation then
            // keeps its previous setting. The other enum values below are handled alike.
            if (const auto direction = enumFromCode<ProfilingDirection>(d->profilingDirection()))
                op->setProfilingDirection(*direction);
            if (const auto side = enumFromCode<ProfilingSide>(d->profilingStrategy()))
                op->setProfilingStrategy(*side);
        }
        break;
    case VectorOperation::kPocket:
        op->setPocketingSelection(VectorOperation::kSelectCustom, m_selectedCurves, noLayer);
        if (d) {
            if (const auto direction = enumFromCode<CuttingDirection>(d->pocketingDirection()))
                op->setPocketingDirection(*direction);
            if (const auto strategy = enumFromCode<PocketingStrategy>(d->pocketingStrategy()))
                op->setPocketingStrategy(*strategy);
            if (const auto order = enumFromCode<PocketOrder>(d->pocketOrder()))
                op->setPocketingOrder(*order);
            op->setPocketStepoverPercentage(d->pocketingStepover());
            // The angle is written for parallel pocketing only, so another strategy leaves the
            // stored angle as it was.
            if (d->pocketingStrategy() == DlgEditCurveSelection::kParallelPocketing)
                op->setParallelPocketAngle(d->parallelAngle());
        }
        break;
    case VectorOperation::kVCarve:
        op->setVCarveSelection(VectorOperation::kSelectCustom, m_selectedCurves, noLayer);
        if (d) {
            op->setVCarveUseMaxDepth(d->useVCarveMaxDepth());
            op->setVCarveStepoverPercentage(d->vCarvingStepover());
            op->setVCarveCurveDepth(d->curveDepth());
            if (const auto direction = enumFromCode<CuttingDirection>(d->vCarvingDirection()))
                op->setVCarveDirection(*direction);
        }
        break;
    case VectorOperation::kDrill:
        op->setDrillholeSelection(VectorOperation::kSelectCustom, m_selectedCurves, noLayer);
        if (d) {
            // Depth and retraction level are stored even with peck drilling switched off, so the
            // entered values are kept.
            op->setUsePeckDrilling(d->usePeckDrilling());
            op->setPeckDrillingDepth(d->peckDepth());
            op->setPeckDrillingRetractionLevel(d->peckRetractionZ());
        }
        break;
    default: break;
    }
}

void EditCurveSelectionControl::showToolpaths(bool show)
{
    // Read before the base call so that the test reflects the state on entry. When a calculation
    // is run, calculateToolpaths sets the button itself.
    const bool wasCalculated = operation()->isToolpathCalculated();
    EditVectorOperationBaseControl::showToolpaths(show);
    if (wasCalculated && m_dialog)
        m_dialog->showToolpathsButton()->setChecked(isToolpathShown());
}

// The parent passed in is ignored in favour of the selection dialog. The extra-curve drawings are
// taken away while the operation receives new values and calculates, and are built again
// afterwards.
void EditCurveSelectionControl::calculateToolpaths(QWidget*)
{
    removeExtraCurveDrawings();
    applyToOperation();
    EditVectorOperationBaseControl::calculateToolpaths(m_dialog.get());
    refreshExtraCurveDrawings();
    // The button follows what is really shown, not what was clicked.
    if (m_dialog)
        m_dialog->showToolpathsButton()->setChecked(isToolpathShown());
}

void EditCurveSelectionControl::removeExtraCurveDrawings()
{
    if (!isDrilling())
        EditVectorOperationBaseControl::removeExtraCurveDrawings();
}

void EditCurveSelectionControl::refreshExtraCurveDrawings()
{
    if (isDrilling())
        return;
    // Removing first keeps repeated calls from adding the same drawings twice.
    removeExtraCurveDrawings();
    addExtraCurveDrawings();
    for (std::size_t i = ownCurveCount(); i < curveDrawingCount(); ++i)
        setCurveDisplayState(*curveDrawing(i), CurveDisplayState::Extra, m_colours);
}

void EditCurveSelectionControl::onButtonExtraCurves()
{
    if (!m_dialog)
        return;
    DlgExtraCurves extra(&m_dialog->extraCurves(), selectedCount() > 0, m_dialog.get());
    // Cancel returns before the operation is touched, so the calculated toolpath stays valid.
    if (extra.exec() != QDialog::Accepted)
        return;
    {
        WaitCursor wait;
        removeExtraCurveDrawings();
        operation()->setExtraCurveSettings(curveKind(), extra.result());
        // Settings and selection must both be in the operation before the part's extent is updated
        // and the extra curves are drawn, as one of these curves runs around the selection.
        applyToOperation();
        part()->updateBoundings(true);
        refreshExtraCurveDrawings();
        // The dialog's copy is brought level with the operation, because hasCurvesToMachine reads
        // the dialog's settings while it exists.
        m_dialog->extraCurves().assign(*operation()->extraCurveSelection(curveKind()));
    }
    m_dialog->refreshSelectionInfo();
    onChangeToolpathData();
}

void EditCurveSelectionControl::setCoordinateOffset(double x, double y, double)
{
    if (m_dialog)
        m_dialog->setCoordinateOffsets(x, y);
}

void EditCurveSelectionControl::showItemsVisible()
{
    // The preview is offered only when a vector operation page opened the selection.
    onButtonItemsVisible(m_dialog.get(), m_dialog && !m_dialog->openedWithoutPage());
    if (m_dialog)
        m_dialog->showToolpathsButton()->setChecked(isToolpathShown());
}

QWidget* EditCurveSelectionControl::currentDialog() const
{
    return m_dialogRunning ? m_dialog.get() : nullptr;
}

QRect EditCurveSelectionControl::trackedRect() const
{
    const CurveSelectTool* tool = selectTool();
    // Without an active select tool there is no drag, and an empty rectangle is returned.
    return tool ? tool->dragRect() : QRect();
}

// editCurveSelection passes the converted kind to the constructor as a plain int, so a mismatch
// between the two enumerations is stopped here at compile time.
static_assert(operationKind(CurveSelectionKind::kProfiling) == VectorOperation::kProfile
              && operationKind(CurveSelectionKind::kPocketing) == VectorOperation::kPocket
              && operationKind(CurveSelectionKind::kVCarving) == VectorOperation::kVCarve
              && operationKind(CurveSelectionKind::kDrilling) == VectorOperation::kDrill);

// On Cancel choice is left unchanged, but operation may already carry changes, since the layer and
// file filters and a preview write into it while the dialog runs.
bool editCurveSelection(QWidget* parent, VectorOperation& operation, CurveSelectionKind kind,
                        CurveSelectionChoice& choice)
{
    EditCurveSelectionControl control(&operation, operationKind(kind));
    if (control.exec(parent) != QDialog::Accepted)
        return false;
    choice.curves = control.selectedCurves();
    control.dialog()->readChoice(operationKind(kind), choice);
    return true;
}

} // namespace kelvora
