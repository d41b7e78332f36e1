#pragma once
// The leaf of a toolpath tree: the record that reaches the result array, and the data only the
// calculation needs (grid row, the exact grid position, where the position started, and the
// calculation flags below).

#include "toolpath/strategies/tree_component.h"
#include "toolpath/core/tc_movement_base_data.h"

#include "foundation/math/point3d.h"

#include <cstdint>

namespace kelvora {
class PostProcessor;
} // namespace kelvora

namespace kelvora::toolpath {

// Bits of TCMovementCalcData::flags.
enum CalcFlag : std::int32_t {
    CalcCopy = 0x01,           // made by copying, or from explicit indices and position
    CalcLink = 0x02,           // link movement: reaches the result array as a no-cut move
    CalcWallStep = 0x04,       // inserted by the vertical-wall protection of links
    CalcRampPoint = 0x08,      // a ramp point put into a chain
    CalcAboveTop = 0x10,       // traced above the strategy's top for its row
    CalcFullFeed = 0x80,       // free movement at full feed; adding it sets the feed factor 1
    CalcGridCorrected = 0x100, // x, y shifted by the grid's border correction
    CalcXChanged = 0x200,
    CalcYChanged = 0x400,
    CalcZChanged = 0x800,
    CalcTraceMark = 0x4000,
    CalcSlanted = 0x8000,
    CalcDrillStart = 0x10000,
    CalcDrillPeck = 0x20000,
    CalcRingStart = 0x40000, // start ring of a helix (choose the first X)
    CalcRingEnd = 0x80000,   // end ring of a helix (choose the second X)
    CalcPlaced = 0x100000,   // initialX/initialY are fixed
    CalcTabMark = 0x200000,
    CalcDogBone = 0x400000,
    CalcLinkPoint = 0x800000,     // a point inserted at a link height: reaches the array as no-cut
    CalcOwnLinkPoint = 0x1000000, // the chain's own first movement serves as the link point
    // kept by the redundant-point pass: the straight move replacing it would pass under the
    // heights of movements left out before, which a later pass no longer knows
    CalcHoldsDropped = 0x2000000,
};

// Kept in every tree movement, so kept small: no virtual table, the two counters side by side.
class TCMovementCalcData {
public:
    void reset() { *this = TCMovementCalcData(); }
    // All fields; the flags without CalcCopy.
    void copyFrom(const TCMovementCalcData& other)
    {
        *this = other;
        flags &= ~CalcCopy;
    }
    void setFlags(std::int32_t bits) { flags |= bits; }
    bool hasAllFlags(std::int32_t bits) const { return (flags & bits) == bits; }
    bool hasAnyFlag(std::int32_t bits) const { return (flags & bits) != 0; }
    bool isXYAdjusted() const { return hasAnyFlag(CalcXChanged | CalcYChanged); }

    std::int32_t gridRow = 0;
    std::int32_t flags = 0;
    double gridRowPosition = 0.0;
    double gridColumnPosition = 0.0;
    double initialX = 0.0;
    double initialY = 0.0;
    double initialZ = 0.0;
};

class TCMovement : public data::TreeComponent {
public:
    // Movements are the tree's most numerous nodes: they come from the node pool.
    static void* operator new(std::size_t bytes) { return data::node_pool::allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { data::node_pool::release(block, bytes); }

    TCMovement() = default;
    // Position (0, 0, z) at grid (row, column).
    static TCMovement atCell(int row, int column, double z, std::int32_t calcFlags);
    // Position (x, y, z) at grid (0, 0).
    static TCMovement atPosition(double x, double y, double z, std::int32_t calcFlags);
    // Grid (row, column) at (x, y, z), flagged as a copy.
    TCMovement(int row, int column, double x, double y, double z);
    // A copy (as copyFrom) at height z with calcFlags added.
    TCMovement(const TCMovement& other, double z, std::int32_t calcFlags);
    // Exact copy, parent and flags included.
    TCMovement(const TCMovement& other) = default;
    TCMovement& operator=(const TCMovement& other) = default;

    // Copy with CalcCopy added (the single-argument copy of the tree code).
    static TCMovement copyOf(const TCMovement& other);

    void init(int row, int column, double x, double y, double z);
    void setGridIndex(int row, int column);
    void setGridPosition(double rowPosition, double columnPosition);
    int gridRow() const { return m_calc.gridRow; }
    int gridColumn() const { return m_base.gridColumn(); }
    // Parent, grid, position, record (without reset) and calc data without CalcCopy.
    void copyFrom(const TCMovement& other);

    double x() const { return m_base.x(); }
    double y() const { return m_base.y(); }
    double z() const { return m_base.z(); }
    void setXY(double x, double y, bool keepFree);
    // Returns initialZ.
    double setZ(double z);
    void addX(double d);
    void addY(double d);
    void addZ(double d);
    void addXY(double dx, double dy)
    {
        addX(dx);
        addY(dy);
    }
    void setPositionTracked(double x, double y, double z);
    bool isXYChanged() const { return m_calc.isXYAdjusted(); }
    double dxFromInitial() const { return m_base.x() - m_calc.initialX; }
    double dyFromInitial() const { return m_base.y() - m_calc.initialY; }
    Point3D basePosition() const { return {m_base.x(), m_base.y(), m_base.z()}; }
    Point3D initialPosition() const { return {m_calc.initialX, m_calc.initialY, m_calc.initialZ}; }

    void addCalcFlags(std::int32_t mask);
    bool hasCalcFlags(std::int32_t mask) const { return m_calc.hasAllFlags(mask); }
    bool hasAnyCalcFlag(std::int32_t mask) const { return m_calc.hasAnyFlag(mask); }
    std::int32_t calcFlags() const { return m_calc.flags; }
    void setRapidLink();
    void setRapidFull();
    void setNoCut() { m_base.setNoCut(); }
    void setWrapAround() { m_base.setWrapAround(); }
    void setExtraValue(bool present, std::uint16_t value) { m_base.setExtraValue(present, value); }
    void setFeedFactor(double f) { m_base.setFeedFactor(f); }
    double feedFactor() const { return m_base.feedFactor(); }
    void setFraction(double f) { m_base.setFraction(f); }
    double fraction() const { return m_base.fraction(); }
    bool isRapid() const { return m_base.isRapid(); }
    bool isFeedReduced() const { return m_base.isFeedReduced(); }
    bool sameFeed(const TCMovement& o) const { return m_base.sameFeed(o.m_base); }
    bool sameFraction(const TCMovement& o) const { return m_base.sameFraction(o.m_base); }
    bool isNonCuttingLink() const { return m_base.isNonCutting() || hasAnyCalcFlag(CalcLink | CalcLinkPoint); }
    bool isUndefined() const { return m_base.isUndefined(); }
    bool isFirstInParent() const;

    bool sameCell(const TCMovement& o) const { return gridRow() == o.gridRow() && gridColumn() == o.gridColumn(); }
    int rowDistance(const TCMovement& o) const;
    int columnDistance(const TCMovement& o) const;
    bool isNeighbourCell(const TCMovement& o, bool wrap, int columnsPerTurn) const;
    bool samePlainXY(const TCMovement& o) const { return m_base.sameXY(o.m_base, false, false, 360.0); }
    bool samePlain(const TCMovement& o) const { return m_base.samePosition(o.m_base, false, false, 360.0); }
    bool sameYSeam(const TCMovement& o, bool fullRotation) const
    {
        return m_base.sameY(o.m_base, fullRotation, isFirstInParent(), 360.0);
    }
    bool sameXYWrapped(const TCMovement& o, bool fullRotation) const
    {
        return m_base.sameXY(o.m_base, fullRotation, true, 360.0);
    }
    double dx(const TCMovement& o) const;
    double dy(const TCMovement& o) const;
    double dz(const TCMovement& o) const;

    // Feed factor and coordinates rounded as the postprocessor writes them.
    void roundToMachine(const PostProcessor& post, bool rotary, double feedRate);

    TCMovementBaseData& base() { return m_base; }
    const TCMovementBaseData& base() const { return m_base; }
    TCMovementCalcData& calc() { return m_calc; }
    const TCMovementCalcData& calc() const { return m_calc; }

private:
    void markChanged(std::int32_t bit, double value, double initial)
    {
        if (value != initial)
            m_calc.flags |= bit;
    }

    TCMovementBaseData m_base;
    TCMovementCalcData m_calc;
};

} // namespace kelvora::toolpath
