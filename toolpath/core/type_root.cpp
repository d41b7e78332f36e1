/*
 * Holds the settings and result of one calculation and measures between its movement records. init
 * drops the old movements and takes over new settings; resetResult drops the result and leaves the
 * settings alone. The measuring methods, planarLength apart, branch on isRotary, because y is then
 * an angle in degrees and cannot be mixed with x and z as a plain length.
 */
#include "toolpath/core/type_root.h"

#include "foundation/math/numeric.h"

#include <cmath>
#include <numbers>

namespace kelvora::toolpath {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

bool nearValue(double a, double b)
{
    return std::fabs(a - b) <= TCMovementBaseData::kPositionTol;
}

} // namespace

TypeRoot::~TypeRoot() = default;

void TypeRoot::setOperation(OperationBase* operation, Part* part)
{
    m_operation = operation;
    m_part = part;
}

void TypeRoot::init(const RootSettings& settings)
{
    m_calculated = 0;
    m_movements.movements().clear();
    // clear keeps the capacity; this asks for the memory back, which resetResult does not.
    m_movements.movements().shrink_to_fit();
    m_useSort = settings.useSort ? 1 : 0;
    m_rotary = settings.rotary ? 1 : 0;
    // Needs both conditions: a range of 359.9 gives 0, and so does 360 without rotaryMachining.
    m_fullRotation = settings.rotaryMachining && nearValue(settings.areaAngleRangeDeg, 360.0) ? 1 : 0;
    m_rotationRange = settings.rotationRange;
    m_partOffsets = settings.partOffsets;
}

void TypeRoot::resetResult()
{
    m_calculated = 0;
    m_movements.movements().clear();
}

std::uint64_t TypeRoot::movementMemory() const
{
    return static_cast<std::uint64_t>(m_movements.movements().size()) * sizeof(TCMovementBaseData);
}

bool TypeRoot::isOnSeam(const TCMovementBaseData& record) const
{
    // isRotary is not asked, so a flat record at y 0 counts too.
    return nearValue(record.y(), 0.0) || nearValue(record.y(), m_rotationRange);
}

bool TypeRoot::samePosition(const TCMovementBaseData& a, const TCMovementBaseData& b) const
{
    if (!isRotary())
        return b.samePosition(a, false, false, 360.0);
    return b.samePosition(a, isFullRotation(), b.isWrapAround(), m_rotationRange);
}

double TypeRoot::movementLength(const TCMovementBaseData& a, const TCMovementBaseData& b, bool wrap) const
{
    if (!isRotary())
        return vectorLength3D(b.x() - a.x(), b.y() - a.y(), b.z() - a.z());
    if (b.sameY(a, isFullRotation(), wrap, m_rotationRange))
        return std::hypot(b.x() - a.x(), b.z() - a.z());
    return spiralLength(a.x(), a.y() * kDegToRad, a.z(), b.x(), b.y() * kDegToRad, b.z());
}

double TypeRoot::stepoverY(const TCMovementBaseData& a, const TCMovementBaseData& b) const
{
    // Without this test, angles 0 and 360 that sameY matches would report a step of 360.
    if (isRotary() && b.sameY(a, isFullRotation(), m_rotationRange))
        return 0.0;
    return std::fabs(a.y() - b.y());
}

double TypeRoot::planarLength(const TCMovementBaseData& a, const TCMovementBaseData& b) const
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

double TypeRoot::travelAtHeight(const TCMovementBaseData& a, const TCMovementBaseData& b, double z) const
{
    if (!isRotary())
        return std::hypot(b.x() - a.x(), b.y() - a.y());
    // z stands in for both radii; the records' own z values are ignored.
    return spiralLength(a.x(), a.y() * kDegToRad, z, b.x(), b.y() * kDegToRad, z);
}

} // namespace kelvora::toolpath
