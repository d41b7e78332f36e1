/*
 * Implements the compact movement record and the layer limits. Feed and fraction are squeezed into
 * single bytes, and the setters keep them consistent with the flags. The position tests build on
 * one another, from single coordinate to Y, XY and full position, so tolerance and full-turn rule
 * are the same in each.
 */
#include "toolpath/core/tc_movement_base_data.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace kelvora::toolpath {

namespace {

bool nearCoordinate(double a, double b)
{
    // The equality test comes first because two equal infinities differ by NaN, which would fail
    // the tolerance test.
    return a == b || std::fabs(a - b) <= TCMovementBaseData::kPositionTol;
}

} // namespace

TCMovementBaseData::TCMovementBaseData(const TCMovementBaseData& other, bool reset) : TCMovementBaseData(other)
{
    if (reset) {
        m_extraValue = 0;
        m_feedFactor = 200;
        m_fraction = 0;
        m_flags = 0;
    }
}

void TCMovementBaseData::setRapid()
{
    m_flags |= Rapid;
    m_feedFactor = 200;
    m_fraction = 0;
}

void TCMovementBaseData::setNoCut()
{
    // Unlike setRapid this keeps the feed factor, since such a link still moves at feed.
    m_flags |= NoCut;
    m_fraction = 0;
}

void TCMovementBaseData::setExtraValue(bool present, std::uint16_t value)
{
    if (!present)
        return;
    m_flags |= HasExtraValue;
    m_extraValue = value;
}

void TCMovementBaseData::setFeedFactor(double factor)
{
    const double f = factor < 1.0 ? factor : 1.0;
    // NaN or negative ends at the floor of 1 as well
    const int b = f > 0.0 ? static_cast<int>(f * 200.0) : 0;
    // A factor of 0.5 is stored as 100; 0.001 gives 0.2, truncates to 0 and is raised to 1.
    m_feedFactor = static_cast<std::uint8_t>(b < 1 ? 1 : b);
}

void TCMovementBaseData::setFraction(double fraction)
{
    const double f = fraction > 1.0 ? 1.0 : (fraction > 0.0 ? fraction : 0.0);
    m_fraction = static_cast<std::uint8_t>(std::floor(f * 255.0 + 0.5));
}

bool TCMovementBaseData::isUndefined() const
{
    for (double v : {m_x, m_y, m_z})
        if (v <= -DBL_MAX || v >= DBL_MAX)
            return true;
    return false;
}

bool TCMovementBaseData::sameY(const TCMovementBaseData& other, bool fullRotation, bool wrap, double range) const
{
    if (nearCoordinate(m_y, other.m_y))
        return true;
    if (!fullRotation || !wrap)
        return false;
    // With range 360, angles 0 and 360 match in either order, but 10 and 370 do not: angles are
    // not reduced modulo the range.
    return (nearCoordinate(m_y, 0.0) && nearCoordinate(other.m_y, range))
           || (nearCoordinate(m_y, range) && nearCoordinate(other.m_y, 0.0));
}

bool TCMovementBaseData::sameXY(const TCMovementBaseData& other, bool fullRotation, bool wrap, double range) const
{
    return nearCoordinate(m_x, other.m_x) && sameY(other, fullRotation, wrap, range);
}

bool TCMovementBaseData::samePosition(const TCMovementBaseData& other, bool fullRotation, bool wrap, double range) const
{
    return nearCoordinate(m_z, other.m_z) && sameXY(other, fullRotation, wrap, range);
}

// Replaces the flags outright, whereas setFlags can only add bits.
void TCMovementBaseData::setRaw(const Raw& r)
{
    m_x = r.x;
    m_y = r.y;
    m_z = r.z;
    m_gridColumn = r.gridColumn;
    m_extraValue = r.extraValue;
    m_feedFactor = r.feedFactor;
    m_fraction = r.fraction;
    m_flags = r.flags;
}

void TCLayerDataArray::setTilt(double angleDeg, double pivotX, double pivotZ)
{
    m_tiltAngle = angleDeg;
    m_tiltPivotX = pivotX;
    m_tiltPivotZ = pivotZ;
    const double rad = angleDeg * std::numbers::pi / 180.0;
    m_tiltTan = std::tan(rad);
    m_tiltSecant = 1.0 / std::cos(rad);
}

double TCLayerDataArray::layerLimit(int index, double x) const
{
    const int size = static_cast<int>(m_values.size());
    // With three values, index 0 gives values[1], index 1 gives values[2], and index 2 has no
    // limit. A negative index or an empty array has none either.
    const double v = index >= 0 && index < size - 1 ? m_values[std::size_t(index) + 1] : -DBL_MAX;
    // The no-limit mark returns before the tilt formula, which would change it so that callers
    // could no longer compare against -DBL_MAX.
    if (m_tiltAngle == 0.0 || v == -DBL_MAX)
        return v;
    return (x - m_tiltPivotX) * m_tiltTan + m_tiltPivotZ + v * m_tiltSecant;
}

} // namespace kelvora::toolpath
