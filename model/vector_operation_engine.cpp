// What the vector operation answers the toolpath engine, the NC output and the part beyond its
// parameters: steps and distances, offsets, the milling time of laser passes, and the reaction
// to a change of the distance unit.

#include "model/vector_operation.h"

#include "drivers/cutter.h"
#include "foundation/core/constants.h"
#include "model/context_access.h"
#include "model/part.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

double VectorOperation::cutterFlatWidth() const
{
    const Cutter* c = cutter();
    if (!c)
        return 0.0;
    return c->isConical() ? c->getTipDiameter() : c->getFluteDiameter();
}

double VectorOperation::ballTipOffset() const
{
    const Cutter* c = cutter();
    if (!c || c->getType() != CutterType::ConicalBallTip)
        return 0.0;
    const double a = c->getCuttingAngle() * PI / 180.0;
    const double r = c->getTipRadius();
    return r / std::cos(a) - r * std::tan(a);
}

double VectorOperation::xyStepValue() const
{
    double step = usesProjection() ? gridDistanceX() : 0.0;
    if (pocketingCurveCount() > 0)
        step = std::max(step, std::min(pocketStepoverDistance(), cutterFlatWidth()));
    if (vCarveCurveCount() > 0)
        step = std::max(step, vCarveStepoverDistance());
    return step > 0.0 ? step : cutterFlatWidth() / 2.0;
}

double VectorOperation::linkClearance() const
{
    const double projection = usesProjection() ? gridDistanceX() : 0.0;
    const double largest = std::max({projection, pocketStepoverDistance(), vCarveStepoverDistance()});
    if (largest > 0.0)
        return 1.5 * largest;
    return cutter() ? cutter()->getFluteRadius() : 0.0;
}

void VectorOperation::getPartOffsets(double& x, double& y, double& z, double* a) const
{
    x = y = z = 0.0;
    if (part())
        part()->translation(x, y, z);
    if (a)
        *a = 0.0;
}

void VectorOperation::getAreaOffset(double& dx, double& dy, bool) const
{
    // the vector strategy hands back movements in part coordinates
    dx = dy = 0.0;
}

void VectorOperation::getAreaOffsetForGrid(double& dx, double& dy) const
{
    dx = dy = 0.0;
}

double VectorOperation::ballHeight(const Cutter* c) const
{
    // flat curves are cut at the tip; only a projection follows the surface with the ball
    return usesProjection() ? OperationBase::ballHeight(c) : 0.0;
}

double VectorOperation::gridDistanceX() const
{
    const Cutter* c = cutter();
    const double flute = c ? c->getFluteDiameter() : 0.0;
    const bool laser = c && c->isLaser();
    if (m_cutterGridWithoutProjection)
        return outerDistance(laser ? std::max(flute, 0.1) : flute / 3.0);
    if (usesProjection() && laser && m_projectionPrecision > flute)
        return m_projectionPrecision;
    return outerDistance(m_projectionPrecision);
}

bool VectorOperation::isColletCollisionChecked() const
{
    return OperationBase::isColletCollisionChecked() && usesProjection();
}

bool VectorOperation::calculateMillingTime(int& length, int& time, int& correctedTime, int)
{
    // a laser runs its passes over the same path
    return OperationBase::calculateMillingTime(length, time, correctedTime, laserPassCount());
}

void VectorOperation::onDistanceUnitChanged()
{
    OperationBase::onDistanceUnitChanged();
    const bool inch = usesInchUnits();
    for (const bool flat : {false, true}) {
        Cutter* previous = defaultCutterOfUnit(flat, !inch);
        if (!previous || cutter() != previous)
            continue;
        Cutter* next = defaultCutterOfUnit(flat, inch);
        if (next && next != previous) {
            const bool followsCutter = std::fabs(m_projectionPrecision - previous->getFluteDiameter() / 9.0) <= 1e-9;
            setCutter(next, false);
            if (followsCutter)
                m_projectionPrecision = next->getFluteDiameter() / 9.0;
        }
        break;
    }
    if (m_machiningDepth == defaultMachiningDepthZ(!inch))
        m_machiningDepth = usesLaser() ? 0.0 : defaultMachiningDepthZ(inch);
    if (m_drillholeDiameterTolerance == defaultDrillholeTolerance(!inch))
        m_drillholeDiameterTolerance = defaultDrillholeTolerance(inch);
}

double VectorOperation::cutterWidthAtDepth(double depth) const
{
    const Cutter* c = cutter();
    if (!c)
        return 0.0;
    const double flute = c->getFluteDiameter();
    if (depth <= 0.0)
        return flute;
    if (c->isConical())
        return std::min(flute, 2.0 * vCutterHalfWidth(*c, depth));
    if (c->isBallNose()) {
        const double r = c->getBallRadius();
        if (depth < r)
            return std::min(flute, 2.0 * std::sqrt(r * r - (r - depth) * (r - depth)));
    }
    return flute;
}

void VectorOperation::updateHalfToolpathDistance()
{
    if (pocketingCurveCount() > 0) {
        m_halfToolpathDistance = 0.5 * pocketStepoverDistance();
        return;
    }
    const Cutter* c = cutter();
    const double flute = c ? c->getFluteDiameter() : 0.0;
    const double side = m_machiningBox.isValid() ? std::max(m_machiningBox.sizeX(), m_machiningBox.sizeY()) : 0.0;
    const double w = cutterWidthAtDepth(-machiningDepthZ());
    m_halfToolpathDistance = std::min(side / 100.0, 0.5 * std::min(flute, w));
}

} // namespace kelvora
