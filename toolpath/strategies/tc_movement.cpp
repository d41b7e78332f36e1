/*
 * Builds, moves and compares single toolpath positions. Each one holds an output record (m_base)
 * and calculation data (m_calc); the column lives in the first, the row and the starting position
 * in the second, so init and copyFrom have to touch both. Tracked setters compare the new value
 * with the stored start and raise change flags, while the factories and roundToMachine write the
 * record directly and raise none. Distance and neighbour tests only read.
 */
#include "toolpath/strategies/tc_movement.h"

#include "toolpath/strategies/tree_composite.h"

#include "drivers/post_processor.h"

#include <cmath>
#include <cstdlib>

namespace kelvora::toolpath {

TCMovement TCMovement::atCell(int row, int column, double z, std::int32_t calcFlags)
{
    TCMovement m;
    m.m_base.setZ(z);
    m.setGridIndex(row, column);
    // Goes straight into flags, unlike addCalcFlags, so CalcFullFeed passed here leaves the feed
    // factor alone.
    m.m_calc.flags |= calcFlags;
    return m;
}

TCMovement TCMovement::atPosition(double x, double y, double z, std::int32_t calcFlags)
{
    TCMovement m;
    m.m_base.setPosition(x, y, z);
    m.m_calc.flags |= calcFlags;
    return m;
}

TCMovement::TCMovement(int row, int column, double x, double y, double z)
{
    setGridIndex(row, column);
    m_base.setPosition(x, y, z);
    m_calc.flags = CalcCopy;
}

TCMovement::TCMovement(const TCMovement& other, double z, std::int32_t calcFlags)
{
    copyFrom(other);
    // Bypasses the tracked setZ: initialZ keeps the value taken from other and CalcZChanged is not
    // raised.
    m_base.setZ(z);
    addCalcFlags(calcFlags);
}

TCMovement TCMovement::copyOf(const TCMovement& other)
{
    TCMovement m;
    m.copyFrom(other);
    m.m_calc.flags |= CalcCopy;
    return m;
}

void TCMovement::init(int row, int column, double x, double y, double z)
{
    m_base = TCMovementBaseData(x, y, z);
    // Must precede setGridIndex, which writes the row and both grid positions into the data
    // cleared here.
    m_calc.reset();
    setGridIndex(row, column);
    m_calc.initialZ = z;
}

void TCMovement::setGridIndex(int row, int column)
{
    m_base.setGridColumn(column);
    m_calc.gridRow = row;
    m_calc.gridRowPosition = row;
    m_calc.gridColumnPosition = column;
}

void TCMovement::setGridPosition(double rowPosition, double columnPosition)
{
    m_calc.gridRowPosition = rowPosition;
    m_calc.gridColumnPosition = columnPosition;
}

void TCMovement::copyFrom(const TCMovement& other)
{
    setParent(other.parent());
    m_base = TCMovementBaseData(other.m_base, false);
    m_calc.copyFrom(other.m_calc);
}

// Until CalcPlaced is set, the start follows the position. After setXY(10, 5, false) a further
// setXY(12, 5, false) gives x 12 but initialX 10, so dxFromInitial returns 2.
void TCMovement::setXY(double x, double y, bool keepFree)
{
    m_base.setX(x);
    m_base.setY(y);
    if (m_calc.hasAnyFlag(CalcPlaced))
        return;
    m_calc.initialX = x;
    m_calc.initialY = y;
    if (!keepFree)
        m_calc.flags |= CalcPlaced;
}

// Change bits are only ever added: with initialZ 5, setZ(3) raises CalcZChanged and a later
// setZ(5) leaves it raised.
double TCMovement::setZ(double z)
{
    m_base.setZ(z);
    markChanged(CalcZChanged, z, m_calc.initialZ);
    return m_calc.initialZ;
}

void TCMovement::addX(double d)
{
    m_base.setX(m_base.x() + d);
    markChanged(CalcXChanged, m_base.x(), m_calc.initialX);
}

void TCMovement::addY(double d)
{
    m_base.setY(m_base.y() + d);
    markChanged(CalcYChanged, m_base.y(), m_calc.initialY);
}

void TCMovement::addZ(double d)
{
    m_base.setZ(m_base.z() + d);
    markChanged(CalcZChanged, m_base.z(), m_calc.initialZ);
}

void TCMovement::setPositionTracked(double x, double y, double z)
{
    m_base.setPosition(x, y, z);
    markChanged(CalcXChanged, x, m_calc.initialX);
    markChanged(CalcYChanged, y, m_calc.initialY);
}

void TCMovement::addCalcFlags(std::int32_t mask)
{
    m_calc.flags |= mask;
    if (mask & CalcFullFeed)
        m_base.setFeedFactor(1.0);
}

void TCMovement::setRapidLink()
{
    m_base.setRapid();
    addCalcFlags(CalcLink | CalcFullFeed);
}

void TCMovement::setRapidFull()
{
    m_base.setRapid();
    addCalcFlags(CalcFullFeed);
}

bool TCMovement::isFirstInParent() const
{
    return parent() && parent()->firstChild() == this;
}

int TCMovement::rowDistance(const TCMovement& o) const
{
    return std::abs(gridRow() - o.gridRow());
}

int TCMovement::columnDistance(const TCMovement& o) const
{
    return std::abs(gridColumn() - o.gridColumn());
}

bool TCMovement::isNeighbourCell(const TCMovement& o, bool wrap, int columnsPerTurn) const
{
    if (rowDistance(o) > 1)
        return false;
    if (columnDistance(o) <= 1)
        return true;
    // C++ keeps the sign of the dividend in %, hence the second modulo: with 360 columns per turn,
    // -1 and 359 both become 359 and match. Columns 0 and 359 do not, since this branch wants the
    // same column, not an adjacent one.
    return wrap && isFirstInParent() && columnsPerTurn > 0
           && (gridColumn() % columnsPerTurn + columnsPerTurn) % columnsPerTurn
                  == (o.gridColumn() % columnsPerTurn + columnsPerTurn) % columnsPerTurn;
}

double TCMovement::dx(const TCMovement& o) const
{
    return std::fabs(x() - o.x());
}

double TCMovement::dy(const TCMovement& o) const
{
    return std::fabs(y() - o.y());
}

double TCMovement::dz(const TCMovement& o) const
{
    return std::fabs(z() - o.z());
}

void TCMovement::roundToMachine(const PostProcessor& post, bool rotary, double feedRate)
{
    // The absolute feed is rounded, then turned back into a factor; the test also keeps a zero
    // feed rate out of the division.
    if (feedRate > 0.0)
        m_base.setFeedFactor(post.roundFeedrate(m_base.feedFactor() * feedRate) / feedRate);
    const double y = rotary ? post.roundToAResolution(m_base.y()) : post.roundToYResolution(m_base.y());
    m_base.setPosition(post.roundToXResolution(m_base.x()), y, post.roundToZResolution(m_base.z()));
}

} // namespace kelvora::toolpath
