/*
 * Builds, copies and tears down a part, and passes outside changes (machine, post processor, data
 * settings, distance unit) down to its operations. A change usually marks results stale, as grids,
 * boxes or simulation, and prepareForCalculation or a later update brings them up to date. Default
 * operations serve beside the operation list and may also be in it, so loops over both have to
 * allow for the overlap. checkStatus stores the part's own verdict and reports the first failing
 * operation after it.
 */
#include "model/part/part.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/settings/context_access.h"
#include "model/part/drawing_scene.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part_geometry_settings.h"
#include "model/part/part_vector_host.h"
#include "model/part/scene_factory.h"
#include "model/vector/vector_operation.h"

#include <algorithm>

namespace kelvora {

bool StatusFilter::contains(int code) const
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// With default operations, m_defaultOperations keeps plain pointers by type while m_heldDefaults
// owns the objects. The pointers are read before the moves, which leave the local unique_ptrs
// null. The part then starts with one geometry operation in its list.
Part::Part(KvProject* project, Cutter* cutter, bool ownsDefaultOperations)
    : m_project(project), m_ownsDefaultOperations(ownsDefaultOperations)
{
    setName("part");
    constructCommon();
    if (m_ownsDefaultOperations) {
        auto geometry = std::make_unique<Operation>(this, defaultBallCutter());
        auto vector = std::make_unique<VectorOperation>(this, defaultFlatCutter());
        auto bitmap = std::make_unique<BitmapOperation>(this, defaultBallCutter());
        m_defaultOperations[OperationBase::kGeometry] = geometry.get();
        m_defaultOperations[OperationBase::kVector] = vector.get();
        m_defaultOperations[OperationBase::kBitmap] = bitmap.get();
        m_heldDefaults.push_back(std::move(geometry));
        m_heldDefaults.push_back(std::move(vector));
        m_heldDefaults.push_back(std::move(bitmap));
    }
    addGeometryOperation(cutter);
    applyFirstOperationRules();
}

// The default operations are borrowed: the pointers are copied but m_heldDefaults stays empty, so
// this part does not delete them. constructCommon has to run before copySettings, which
// dereferences the settings objects made there.
Part::Part(const Part& other)
    : ProjectItem(), m_project(other.m_project), m_ownsDefaultOperations(other.m_ownsDefaultOperations)
{
    setName("part");
    constructCommon();
    for (int type = 0; type < 3; ++type)
        m_defaultOperations[type] = other.m_defaultOperations[type];
    copySettings(other);
}

void Part::constructCommon()
{
    makeSimulation();
    m_geometrySettings = std::make_unique<PartGeometrySettings>(*this);
    // The vector settings keep to this host, so it is made first; the member order also destroys
    // it after them.
    m_vectorHost = std::make_unique<PartVectorHost>(*this);
    m_vectorSettings = std::make_unique<VectorSettings>(*m_vectorHost);
    m_bitmapSettings = std::make_unique<BitmapSettings>(this);
    for (int i = 0; i < kSceneCount; ++i) {
        std::unique_ptr<Drawing_Scene> scene = createScene(*this);
        // A null scene ends the loop, so m_scenes can hold fewer than kSceneCount entries, even
        // none. Code that walks the scenes goes by its size.
        if (!scene)
            break;
        m_scenes.push_back(std::move(scene));
    }
    // Scene 0 gets no preset here; scenes 1, 2 and 3 take presets 0, 1 and 2.
    for (std::size_t i = 1; i < m_scenes.size(); ++i)
        m_scenes[i]->setViewpointPreset(static_cast<int>(i) - 1);
    // Done after the presets, so nothing they may have recorded stays in the history.
    for (auto& scene : m_scenes)
        scene->clearViewpointHistory();
}

Part::~Part()
{
    // operations first, last to first, while the scenes and settings they may read still exist
    for (int i = numberOfChildren() - 1; i >= 0; --i)
        takeChild(i).reset();
    // Cleared by hand because m_scenes is declared after m_heldDefaults and would otherwise be
    // destroyed before the operations held there.
    m_heldDefaults.clear();
    m_geometryTabs.clear();
    while (!m_scenes.empty())
        m_scenes.pop_back();
}

// other must be a different part, since this part's operations are removed before those of other
// are read. The project and the default operations are not taken over. Plain fields are assigned
// directly instead of through their setters, so the operations are not notified for each one.
void Part::copySettings(const Part& other)
{
    ProjectItem::copyFrom(other);
    while (numberOfOperations() > 0)
        removeOperationAt(0, true, false);
    m_useRotationAxis = other.m_useRotationAxis;
    m_useTiltOption = other.m_useTiltOption;
    m_windowLayout = other.m_windowLayout;
    m_syncViews = other.m_syncViews;
    m_dataAndTabsBox = other.m_dataAndTabsBox;
    m_geometryAndTabsBox = other.m_geometryAndTabsBox;
    m_dataBox = other.m_dataBox;
    m_rawDataBox = other.m_rawDataBox;
    m_boundingsValid = other.m_boundingsValid;
    m_translationMethodX = other.m_translationMethodX;
    m_translationMethodY = other.m_translationMethodY;
    m_translationMethodZ = other.m_translationMethodZ;
    m_translationX = other.m_translationX;
    m_translationY = other.m_translationY;
    m_translationZ = other.m_translationZ;
    m_translationDist2Part = other.m_translationDist2Part;
    m_materialBlock = other.m_materialBlock;
    m_ambientLevelMethod = other.m_ambientLevelMethod;
    m_ambientLevel = other.m_ambientLevel;
    // With method 0 hasActiveTabs answers false, so the copied tabs do not count as active while
    // settings and operations are being copied. The real method is set near the end, before the
    // boxes are updated.
    m_geometryTabMethod = 0;
    copyGeometryTabsFrom(other);
    m_geometrySettings->copyFrom(*other.m_geometrySettings);
    m_vectorSettings->copyFrom(*other.m_vectorSettings);
    copySimulationSettingsFrom(other);
    resetSimulation(true);
    for (OperationBase* source : other.allOperations())
        copyOperation(source);
    m_bitmapSettings->assign(*other.m_bitmapSettings);
    // Needs the copied operations in place, because the settings look up an operation here.
    m_bitmapSettings->resolvePrecisionFactorOperation();
    for (std::size_t i = 0; i < m_scenes.size() && i < other.m_scenes.size(); ++i)
        m_scenes[i]->copyStateFrom(*other.m_scenes[i]);
    applyFirstOperationRules();
    m_geometryTabMethod = other.m_geometryTabMethod;
    updateBoundings(true);
}

void Part::setUnmodified()
{
    clearOwnModified();
    for (OperationBase* operation : allOperations())
        operation->setUnmodified();
    // The default operations count towards isModified, so they are cleared as well.
    if (m_ownsDefaultOperations)
        for (auto& operation : m_defaultOperations)
            if (operation)
                operation->setUnmodified();
    for (auto& scene : m_scenes)
        scene->clearModified();
}

// Covers the same items that setUnmodified clears; a new source of changes has to be added to
// both, or the part would stay modified after saving its state. Default operations count only in
// the part that owns them, not where they are borrowed.
bool Part::isModified() const
{
    if (ownModifiedFlag())
        return true;
    if (m_ownsDefaultOperations) {
        for (int type : {OperationBase::kVector, OperationBase::kBitmap, OperationBase::kGeometry})
            if (m_defaultOperations[type] && m_defaultOperations[type]->isModified())
                return true;
    }
    for (OperationBase* operation : allOperations())
        if (operation->isModified())
            return true;
    for (const auto& scene : m_scenes)
        if (scene->isModified())
            return true;
    return false;
}

// Status -1 stands for not checked yet and triggers a full check. The answer rests on the part's
// own status alone: a failing operation shows in what checkStatus returns, not here.
bool Part::isValid()
{
    if (status() == -1)
        checkStatus(false, -1);
    return status() == 0;
}

bool Part::removeChild(int index)
{
    return removeOperationAt(index, true, true);
}

// A missing project or machine counts as having neither axis. The options are only switched off
// here, never on, and this comes before the block update because the block's shape depends on the
// rotation axis.
void Part::onMillingMachineChanged()
{
    const MillingMachine* machine = m_project ? m_project->millingMachine() : nullptr;
    if (m_useRotationAxis && !(machine && machine->getHasRotationAxis()))
        setUseRotationAxis(false, false);
    if (m_useTiltOption && !(machine && machine->getHas5thAxis()))
        setUseTiltOption(false);
    updateMaterialBlock();
    invalidateAllGrids(false);
}

void Part::onPostProcessorChanged(int kind)
{
    // the axis whose output changed: X and Z always matter, Y only on a flat part and A only
    // on a part that turns about the rotation axis
    const bool matters =
        kind == 0 || kind == 2 || (kind == 3 && m_useRotationAxis) || (kind == 1 && !m_useRotationAxis);
    if (!matters)
        return;
    for (OperationBase* operation : allOperations())
        operation->parametersChanged(true);
}

void Part::onPostProcessorReplaced()
{
    for (OperationBase* operation : allOperations())
        operation->parametersChanged(true);
}

// Operations of the changed kind are told directly. A geometry change also reaches other kinds
// whose heights come from the geometry: vector operations that project onto it, or that stay low
// while a geometry operation exists, and projecting bitmap operations.
void Part::onDataSettingsChanged(int dataKind, int change, bool keepBoundings)
{
    if (!keepBoundings)
        invalidateBoundings();
    for (OperationBase* operation : allOperations())
        if (operation->type() == dataKind)
            operation->onPartChanged(change, keepBoundings);
    if (!keepBoundings && dataKind == OperationBase::kGeometry) {
        for (OperationBase* operation : operationsOfType(OperationBase::kVector)) {
            auto* vector = static_cast<VectorOperation*>(operation);
            if (projectsOnGeometry(vector) || (vector->alwaysStayLow() && hasGeometryOperation()))
                vector->invalidateGrids(false);
        }
        // a relief laid on the geometry is filled from its heights
        if (bitmapProjectsOnGeometry())
            for (OperationBase* operation : operationsOfType(OperationBase::kBitmap))
                operation->invalidateGrids(false);
    }
    // Other changes leave the boxes stale until the next updateBoundings; change 8 refreshes them
    // at once.
    if (change == 8)
        updateBoundings(true);
}

void Part::onOperationChanged(OperationBase* operation)
{
    if (isOperationSimulated(operation))
        resetSimulation(false);
}

void Part::onDistanceUnitChanged()
{
    m_bitmapSettings->onDistanceUnitChanged();
    for (OperationBase* operation : m_defaultOperations)
        if (operation)
            operation->onDistanceUnitChanged();
    // A default operation that is also in the list was already handled above; without this test
    // its values would be converted twice.
    for (OperationBase* operation : allOperations())
        if (operation != m_defaultOperations[operation->type()])
            operation->onDistanceUnitChanged();
    // unit defaults (depths, cutters) that moved change what the boxes hold
    invalidateBoundings();
}

void Part::resetDefaultFreeMovementHeights()
{
    for (int type : {OperationBase::kVector, OperationBase::kGeometry, OperationBase::kBitmap})
        if (m_defaultOperations[type])
            m_defaultOperations[type]->setDefaultFreeMovementHeight();
}

void Part::applyInitialCutters()
{
    if (OperationBase* vector = m_defaultOperations[OperationBase::kVector])
        vector->setCutter(defaultFlatCutter(), true);
    if (OperationBase* geometry = m_defaultOperations[OperationBase::kGeometry])
        geometry->setCutter(defaultBallCutter(), true);
    if (OperationBase* bitmap = m_defaultOperations[OperationBase::kBitmap])
        bitmap->setCutter(defaultBallCutter(), true);
}

void Part::invalidateAllGrids(bool resetSimulationToo)
{
    for (OperationBase* operation : allOperations())
        operation->invalidateGrids(true);
    if (resetSimulationToo)
        resetSimulation(true);
}

void Part::invalidateGridsNeedingGeometry()
{
    for (OperationBase* operation : allOperations())
        if (operation->needsGeometry())
            operation->invalidateGrids(true);
}

// A ball height of exactly 0 means the grids do not depend on it, so those operations keep theirs.
void Part::invalidateGridsWithBallHeight()
{
    for (OperationBase* operation : allOperations())
        if (operation->ballHeight() != 0.0)
            operation->invalidateGrids(true);
}

// Matters only when geometry data is present and something works on the geometry, either a
// geometry operation or a projecting vector operation. Then the stay-low vector operations that do
// not project lose their grids; the projecting ones are left alone.
void Part::invalidateStayLowVectorOperations()
{
    if (!m_project || !m_project->isGeometryDataPresent())
        return;
    bool projecting = hasGeometryOperation();
    for (VectorOperation* vector : operationsOfExactClassVector())
        projecting = projecting || projectsOnGeometry(vector);
    if (!projecting)
        return;
    for (VectorOperation* vector : operationsOfExactClassVector())
        if (!projectsOnGeometry(vector) && vector->alwaysStayLow())
            vector->invalidateGrids(true);
}

// The boxes are brought up to date before the strategy helpers are refreshed. Returns the number
// of operations in the part, whether or not they are shown.
int Part::prepareForCalculation()
{
    updateBoundings(true);
    const std::vector<OperationBase*> operations = allOperations();
    for (OperationBase* operation : operations)
        operation->updateStrategyHelpers();
    return static_cast<int>(operations.size());
}

bool Part::allSpeedsValid() const
{
    for (OperationBase* operation : allOperations())
        if (operation->validateSpeeds() != 0)
            return false;
    return true;
}

// Starts from 0, so a part without operations gives 0 and negative heights never show.
double Part::maxFreeMovementHeight() const
{
    double height = 0.0;
    for (OperationBase* operation : allOperations())
        height = std::max(height, operation->freeMovementHeight());
    return height;
}

// True for a part without operations, where anyToolpathCalculated gives false; callers that need a
// real toolpath should ask both.
bool Part::allToolpathsCalculated() const
{
    for (OperationBase* operation : allOperations())
        if (!operation->isToolpathCalculated(false))
            return false;
    return true;
}

bool Part::anyToolpathCalculated(bool requirePoints) const
{
    for (OperationBase* operation : allOperations())
        if (operation->isToolpathCalculated(requirePoints))
            return true;
    return false;
}

// The flag counts only while the block is custom, so a fitted block answers false even if the flag
// is still set.
bool Part::isWizardGeneratedCustomBlock() const
{
    const int method = m_materialBlock.method();
    return (method == MaterialBlock::CustomBoundaries || method == MaterialBlock::CustomSizes)
           && m_wizardGeneratedCustomBlock;
}

// Returns 0 or the first problem found, the part's own before any operation's. failingOperation
// stays -1 unless an operation is the cause, which lets a caller tell the two apart.
int Part::checkStatus(bool partOnly, int view, int* failingOperation, const StatusFilter* filter)
{
    if (failingOperation)
        *failingOperation = -1;
    const bool hasData = m_project && m_project->isAnyDataPresent();
    int own = 0;
    // The first match wins: 1 empty name, 2 invalid block, then for a turned part 6 or 5. Without
    // project data only the name is checked. With code 2 filtered out the radii are still tested:
    // a largest radius of 0 gives 6 whatever the smallest is, while -1 to 20 gives 5.
    if (name().empty())
        own = 1;
    else if (!(filter && filter->contains(2)) && hasData && !m_materialBlock.isValid())
        own = 2;
    else if (hasData && m_useRotationAxis)
        own = m_materialBlock.maxR() <= 0.0 ? 6 : (m_materialBlock.minR() < 0.0 ? 5 : 0);
    setStatus(own);
    if (partOnly)
        return own;
    // Every operation is validated, even outside the view and when the part itself fails, so that
    // their stored statuses are fresh for other readers.
    for (OperationBase* operation : allOperations())
        operation->validate();
    if (own != 0)
        return own;
    for (OperationBase* operation : operationsForView(view)) {
        if (operation->status() != 0) {
            if (failingOperation)
                *failingOperation = indexOfOperation(operation);
            return operation->status();
        }
    }
    return 0;
}

} // namespace kelvora
