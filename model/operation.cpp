/*
 * Holds an operation's machining area and roughing settings and marks dependent results stale when
 * they change. Area edits are made on a copy and go through setArea, which compares, stores and,
 * for a real difference, calls areaChanged. Refreshing the area from the data changes it in place
 * and does its own notification. The toolpath calculation is left to the strategy object.
 */
#include "model/operation.h"

#include "model/kv_project.h"
#include "model/part.h"
#include "toolpath/core/type_root.h"

namespace kelvora {

Operation::Operation(Part* part, Cutter* cutter)
    : OperationBase(kGeometry, part, cutter), m_area(part ? part->materialBlock() : MaterialBlock())
{
    setName("Geometry operation");
    initialise();
}

Operation::Operation(int type, Part* part, Cutter* cutter)
    : OperationBase(type, part, cutter), m_area(part ? part->materialBlock() : MaterialBlock())
{
    initialise();
}

Operation::~Operation() = default;

// Runs from the constructors, so a virtual call made here does not reach an override in a derived
// class.
void Operation::initialise()
{
    setUseRoughingLayers(false);
    setRoughingLayerMethod(0, 0.0);
    setDefaultFreeMovementHeight();
    invalidateGrids(true);
}

void Operation::copyFrom(const Operation& other)
{
    OperationBase::copyFrom(other);
    m_area = other.m_area;
    m_borderMethod = other.m_borderMethod;
}

double Operation::clearanceDiameter(bool alongX) const
{
    // hot-wire and horizontal cutters that run along the axis need no room: their strategies
    // that do so are not built yet
    return alongX ? cutterDiameterX() : cutterDiameterY(false);
}

void Operation::setArea(const OperationArea& area)
{
    // An area that compares equal but has another selected method passes this test and is stored;
    // unless its cylindrical or freeform state differs too, the grids stay valid and the operation
    // is not marked modified.
    if (area == m_area && area.selectedMethod() == m_area.selectedMethod())
        return;
    // Must be worked out before the assignment below, which overwrites the old area.
    const bool differs = area.isCylindrical() != m_area.isCylindrical() || area.isFreeform() != m_area.isFreeform()
        || area != m_area;
    m_area = area;
    if (differs)
        areaChanged();
}

void Operation::areaChanged()
{
    // Snapping comes first, so the part is told only once the custom area has its final limits.
    if (m_area.isCustom())
        m_area.snapToBlock(0.001);
    setModified();
    invalidateGrids(false);
    Part* owner = part();
    // Only the part's first non-vector operation passes its change on to the geometry operations.
    if (owner && owner->firstNonVectorOperation() == this)
        owner->updateAreasOfGeometryOperations(type());
}

void Operation::setAreaMaterialBlock(const MaterialBlock& block)
{
    OperationArea copy = m_area;
    copy.setMaterialBlock(block);
    setArea(copy);
}

void Operation::setAreaMethod(int method)
{
    OperationArea copy = m_area;
    copy.setMethod(method, this);
    setArea(copy);
}

void Operation::updateAreaFromData()
{
    // The update works in place, so this copy is the only way to tell whether anything changed.
    const OperationArea before = m_area;
    m_area.updateForOperation(this);
    if (m_area == before)
        return;
    setModified();
    invalidateGrids(false);
    Part* owner = part();
    if (owner && owner->firstNonVectorOperation() == this)
        owner->updateAreasOfGeometryOperations(type());
    updateStrategyHelpers();
}

void Operation::setBorderMethod(int method)
{
    if (method == m_borderMethod)
        return;
    m_borderMethod = method;
    setModified();
    invalidateGrids(false);
}

double Operation::wrapAngle(const toolpath::TCMovementBaseData&, const toolpath::TCMovementBaseData&, double) const
{
    return 0.0;
}

void Operation::getOperationGridSize(int& nx, int& ny) const
{
    nx = 0;
    ny = 0;
}

double Operation::angleStep() const
{
    return 1.0;
}

void Operation::getAreaAngleRange(double& minA, double& maxA) const
{
    minA = 0.0;
    maxA = 360.0;
}

Box3D& Operation::getAreaBox(Box3D& box) const
{
    m_area.machiningBox(box);
    return box;
}

double Operation::machiningDepth() const
{
    return part() ? part()->materialBlock().heightZ() : 0.0;
}

bool Operation::isDataPresent() const
{
    const KvProject* owner = project();
    return owner && owner->isGeometryDataPresent();
}

int Operation::calculate(IProgress* progress, bool)
{
    // Without a strategy object the result is 3, and it replaces the last result like any other.
    m_lastCalculationResult = toolpathRoot() ? toolpathRoot()->calculate(progress) : 3;
    return m_lastCalculationResult;
}

void Operation::onPartChanged(int, bool)
{
    invalidateGrids(false);
}

void Operation::setUseRoughingLayers(bool on)
{
    if (on == m_useRoughingLayers)
        return;
    m_useRoughingLayers = on;
    markChanged(kChangedUseRoughingLayers);
    parametersChanged(false);
}

void Operation::setRoughingLayerMethod(int method, double height)
{
    // Heights are compared exactly, so even a rounding difference counts as a change.
    if (method == m_roughingLayerMethod && height == m_roughingLayerHeight)
        return;
    m_roughingLayerMethod = method;
    m_roughingLayerHeight = height;
    markChanged(kChangedRoughingLayerMethod);
    parametersChanged(false);
}

void Operation::setRoughingRamping(bool on, double angle, bool force)
{
    // With force set, equal values are still marked as changed and reported through
    // parametersChanged.
    if (!force && on == m_useRoughingRamping && angle == m_roughingRampingAngle)
        return;
    m_useRoughingRamping = on;
    m_roughingRampingAngle = angle;
    markChanged(kChangedRoughingRamping);
    parametersChanged(false);
}

} // namespace kelvora
