#include "model/operation.h"

#include "model/kv_project.h"
#include "model/part.h"
#include "toolpath/core/type_root.h"

namespace kelvora {

Operation::Operation(Part* part, Cutter* cutter) : OperationBase(kGeometry, part, cutter)
{
    setName("Geometry operation");
    initialise();
}

Operation::Operation(int type, Part* part, Cutter* cutter) : OperationBase(type, part, cutter)
{
    initialise();
}

Operation::~Operation() = default;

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
    // the machining area starts as the part's material block
    box = part() ? part()->materialBlock().box() : Box3D();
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
    if (method == m_roughingLayerMethod && height == m_roughingLayerHeight)
        return;
    m_roughingLayerMethod = method;
    m_roughingLayerHeight = height;
    markChanged(kChangedRoughingLayerMethod);
    parametersChanged(false);
}

void Operation::setRoughingRamping(bool on, double angle, bool force)
{
    if (!force && on == m_useRoughingRamping && angle == m_roughingRampingAngle)
        return;
    m_useRoughingRamping = on;
    m_roughingRampingAngle = angle;
    markChanged(kChangedRoughingRamping);
    parametersChanged(false);
}

} // namespace kelvora
