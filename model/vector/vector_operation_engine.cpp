// What the vector operation answers the toolpath engine, the NC output and the part beyond its
// parameters: steps and distances, offsets, the milling time of laser passes, and the reaction
// to a change of the distance unit.

#include "model/vector/vector_operation.h"

#include "drivers/cutter.h"
#include "foundation/core/constants.h"
#include "model/settings/context_access.h"
#include "model/part/part.h"
#include "grid/cutter_zgrid.h"
#include "grid/number_arrays.h"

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

double VectorOperation::toolpathDistanceFor(double) const
{
    // the largest step any of the paths takes: the projection grid, the pocketing and the
    // V-carving stepovers (each no wider than the cutter cuts)
    double step = usesProjection() ? std::max(0.0, outerDistance(m_projectionPrecision)) : 0.0;
    if (m_selectMethod[kPocket] != kSelectNone)
        step = std::max(step, pocketStepoverClamped());
    if (m_selectMethod[kVCarve] != kSelectNone)
        step = std::max(step, vCarveStepoverClamped());
    return step == 0.0 ? effectiveCuttingDiameter() / 2.0 : step;
}

void VectorOperation::getAreaOffset(double& dx, double& dy, bool) const
{
    // the vector strategy hands back movements in part coordinates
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

bool VectorOperation::calculateMillingTime(std::int64_t& length, std::int64_t& time, std::int64_t& correctedTime, int)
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
    if (depth <= 0.0)
        return c->getFluteDiameter();
    // The cutter sampled on a fine grid and cut off at the depth: twice the reach of the cells
    // it still holds (to their far corners), so every shape answers as its own grid does.
    constexpr int kCells = 255;
    const double cell = skinnedOuterDiameter() / kCells;
    if (!(cell > 0.0))
        return c->getFluteDiameter();
    CutterZGrid grid;
    if (grid.calculate(*c, kCells, kCells, cell, cell, false) != GridResult::Done)
        return c->getFluteDiameter();
    const int centre = kCells / 2;
    double reach = 0.0;
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            const double v = grid.get(row, column);
            if (v == NO_VALUE || v < -depth)
                continue;
            const double dx = (std::abs(row - centre) + 0.5) * cell;
            const double dy = (std::abs(column - centre) + 0.5) * cell;
            reach = std::max(reach, std::hypot(dx, dy));
        }
    }
    return 2.0 * reach;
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
