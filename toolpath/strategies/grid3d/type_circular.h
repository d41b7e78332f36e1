#pragma once
// Circular: one tour per ring of the round grid, from the outer ring inwards or (inside-out)
// from the centre outwards, every line step rings. Near the centre the angle indices crowd
// together; a ring steps over those that add nothing within its limit angle.

#include "toolpath/strategies/grid3d/type_base_round_grid.h"

namespace kelvora::toolpath {

class TypeCircular : public TypeBaseRoundGrid {
public:
    void initCalculation(const PipelineSettings& settings) override;
    void buildPattern() override;
    // The rings' length: the area they cover over their distance. Near the centre a ring's
    // cells crowd closer than the distance along it that the cells elsewhere stand for.
    double estimatedPathLength(const EstimateFigures& f, double points) const override;

    bool isSpiral() const override { return m_spiral; }
    bool mapAcrossSeam(int& row, int& column) const override;
    bool stepAcrossSeam(int row, int column, int& toRow, int& toColumn) const override;
    // Across the seam of a spiral on a full circle: from the last angle index to angle 0 of the
    // ring one further out (in, with sameSense), from angle 0 back to the last angle of the ring
    // on the other side. False (ring clamped) when that ring lies outside the grid.
    bool nextSpiralCell(int& ring, int& column) const;
    // Angle -1 becomes the last angle - 1 and last + 1 becomes 1, each on the neighbouring ring.
    void wrapSpiralCell(int& ring, int& column) const;

    static constexpr double kOuterLimitAngle = 0.7853981633974483;  // pi / 4
    static constexpr double kInnerLimitAngle = 0.39269908169744814; // pi / 8

private:
    void thinRing(int ring, int start, int end);
    double limitAngle(int ring, int column) const;

    bool m_spiral = false;
    bool m_sameSense = false;
};

} // namespace kelvora::toolpath
