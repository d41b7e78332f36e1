#pragma once
// What the grid layers, tours and chains ask of their strategy beyond the grid-fed base: the
// tilt band and per-row levels of a tiltable square grid and the seam of a round grid; the
// square-grid and round-grid bases implement these.

#include "foundation/math/point2d.h"

namespace kelvora {
class DoubleArray;
} // namespace kelvora

namespace kelvora::toolpath {

class TCMovement;

// The band a tilted part's movements are held in. A movement's position value is
// v = (X - originX) + Z * zFactor; inside the band low <= v <= high.
struct TiltBand {
    double low = 0.0;
    double high = 0.0;
    double originX = 0.0;
    double zFactor = 0.0;
};

// The tiltable square-grid base answers this; the tiltable layer finds it by a type test.
class ITiltableGridSource {
public:
    virtual ~ITiltableGridSource() = default;
    virtual const TiltBand& tiltBand() const = 0;
    // The tool tilt's rise of side 0.
    virtual double tiltRise() const = 0;
    // One value per grid row: the tilted height of baseZ plus add, without a cap.
    virtual void fillRowLevels(DoubleArray& levels, double baseZ, double add) const = 0;
    // Both are link movements and their rows lie on either side of the boundary row.
    virtual bool crossesTiltBoundary(const TCMovement& a, const TCMovement& b) const = 0;
    // Places m on the boundary row between a and b.
    virtual void placeTiltBoundaryPoint(TCMovement& m, const TCMovement& a, const TCMovement& b) const = 0;
};

// The round-grid base (rings as rows, angle steps as columns) answers this.
class IRoundGridSource {
public:
    virtual ~IRoundGridSource() = default;
    // The columns cover the full circle: the last column and column 0 are neighbours.
    virtual bool wrapsColumns() const = 0;
    virtual int lastColumnIndex() const = 0;
    virtual bool isRadial() const = 0;
    // A Circular strategy whose spiral switch is on: crossing the seam moves to the next ring.
    virtual bool isSpiral() const = 0;
    // Carries a column below 0 or above the last column across the seam (the row moves to the
    // neighbouring ring); false when there is no such cell.
    virtual bool mapAcrossSeam(int& row, int& column) const = 0;
    // The cell one step across the seam from (row, column), a cell on column 0 or the last.
    virtual bool stepAcrossSeam(int row, int column, int& toRow, int& toColumn) const = 0;
    // The machine's switch for dropping points of rings at one height.
    virtual bool optimizeCurvesAtConstantZ() const = 0;
    // The radius on which a chord of twice the stepsize deviates 0.001 from its arc.
    virtual double simplificationRadius() const = 0;
    virtual Point2D centreXY() const = 0;
    // The operation's extent that the simplification radius is compared with.
    virtual double operationLength() const = 0;
};

} // namespace kelvora::toolpath
