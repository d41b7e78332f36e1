#include "model/vector_operation.h"

#include "model/kv_project.h"
#include "model/part.h"
#include "toolpath/core/type_root.h"

namespace kelvora {

VectorOperation::VectorOperation(Part* part, Cutter* cutter) : OperationBase(kVector, part, cutter)
{
    setUseRoughingLayers(false);
    setRoughingLayerMethod(0, 0.0);
    setName("Vector operation");
    setDefaultFreeMovementHeight();
}

VectorOperation::~VectorOperation() = default;

void VectorOperation::copyFrom(const VectorOperation& other)
{
    if (&other == this)
        return;
    OperationBase::copyFrom(other);
    m_projectOnGeometry = other.m_projectOnGeometry;
    m_blockBorderMethod = other.m_blockBorderMethod;
}

void VectorOperation::setProjectOnGeometry(bool on)
{
    if (on == m_projectOnGeometry)
        return;
    m_projectOnGeometry = on;
    setModified();
    invalidateGrids(false);
}

void VectorOperation::setBlockBorderMethod(int method)
{
    if (method == m_blockBorderMethod)
        return;
    m_blockBorderMethod = method;
    // a changed border is a change of the operation: it must be saved and validated again
    setModified();
    parametersChanged(false);
}

double VectorOperation::wrapAngle(const toolpath::TCMovementBaseData&, const toolpath::TCMovementBaseData&,
                                  double) const
{
    return 0.0;
}

void VectorOperation::getOperationGridSize(int& nx, int& ny) const
{
    nx = 0;
    ny = 0;
}

double VectorOperation::angleStep() const
{
    return 1.0;
}

void VectorOperation::getAreaAngleRange(double& minA, double& maxA) const
{
    minA = 0.0;
    maxA = 360.0;
}

Box3D& VectorOperation::getAreaBox(Box3D& box) const
{
    box = part() ? part()->materialBlock().box() : Box3D();
    return box;
}

double VectorOperation::machiningDepth() const
{
    return part() ? part()->materialBlock().heightZ() : 0.0;
}

bool VectorOperation::isDataPresent() const
{
    const KvProject* owner = project();
    return owner && owner->isVectorDataPresent();
}

int VectorOperation::calculate(IProgress* progress, bool)
{
    m_lastCalculationResult = toolpathRoot() ? toolpathRoot()->calculate(progress) : 3;
    return m_lastCalculationResult;
}

void VectorOperation::onPartChanged(int, bool)
{
    parametersChanged(false);
}

void VectorOperation::setUseRoughingLayers(bool on)
{
    if (on == m_useRoughingLayers)
        return;
    m_useRoughingLayers = on;
    setModified();
    parametersChanged(false);
}

void VectorOperation::setRoughingLayerMethod(int method, double height)
{
    if (method == m_roughingLayerMethod && height == m_roughingLayerHeight)
        return;
    m_roughingLayerMethod = method;
    m_roughingLayerHeight = height;
    setModified();
    parametersChanged(false);
}

void VectorOperation::setRoughingRamping(bool on, double angle, bool force)
{
    if (!force && on == m_useRoughingRamping && angle == m_roughingRampingAngle)
        return;
    m_useRoughingRamping = on;
    m_roughingRampingAngle = angle;
    setModified();
    parametersChanged(false);
}

} // namespace kelvora
