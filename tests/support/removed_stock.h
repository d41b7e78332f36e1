#pragma once
// The stock a program's moves have really cut away, built from the moves alone: per cell of the
// plane (X and Y; on a rotary part X and the angle) the height (Z; on a rotary part the radius
// plus the axis's Z) from which up everything is clear, swept by the cutter's end along each
// feed move. The machine-side check asks it whether the cutter's whole end stands in the air.

#include <cstddef>
#include <vector>

namespace kelvora::test {

struct MachineMove;

// The cutter's end: a flat end, a ball (corner radius = radius) or a bull nose in between.
struct CutterEnd {
    double radius = 0.0;       // mm
    double cornerRadius = 0.0; // mm; 0: a flat end
    // How high the end stands above its tip d mm from its axis (d <= radius).
    double height(double d) const;
};

// Where a rotary part's axis lies and how far the stock reaches from it; none: a flat part. A
// turned box reaches at angle a (the part's direction (sin a, cos a) in Y and Z on top) as far as
// its cross-section about the axis; a cylinder all round to the top radius.
struct RotaryStock {
    double axisZ = 0.0;
    double topRadius = 0.0;
    bool box = false;
    double minY = 0.0, maxY = 0.0, minZ = 0.0, maxZ = 0.0; // the box's cross-section about the axis
};

// Where the stock lies in the plane; beside it there is nothing to cut.
struct StockExtent {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
};

class RemovedStock {
public:
    // moves: the whole program (their extent sizes the cells); blockTopZ: the stock's top, where
    // nothing has been cut yet; rotary: null for a flat part; extent: null where the stock
    // reaches all over the plane (on a rotary part its Y is not read).
    RemovedStock(const std::vector<MachineMove>& moves, const CutterEnd& end, double blockTopZ,
                 const RotaryStock* rotary, const StockExtent* extent);

    // Sweeps the cutter's end along the feed move from -> to.
    void cut(const MachineMove& from, const MachineMove& to);
    // The cutter's whole end, with its tip at the position, stands over stock cleared down to it
    // (within tolerance, and within the cells' own slack of the position).
    bool clearAt(double x, double yOrA, double z, double tolerance) const;
    // The same at every point along the move from -> to (its samples a cell apart).
    bool clearAlong(const MachineMove& from, const MachineMove& to, double tolerance) const;

private:
    template <class Visit>
    void visitEnd(double x, double yOrA, double z, double within, Visit visit) const;
    template <class Visit>
    void sample(const MachineMove& from, const MachineMove& to, Visit visit) const;
    std::size_t index(int i, int j) const;

    CutterEnd m_end;
    bool m_rotary = false;
    RotaryStock m_stock;
    double m_top = 0.0;
    double m_cell = 0.1;  // mm along X (and Y, or the arc at the top radius)
    double m_slack = 0.0; // mm a position may stand beside a swept one and count as it
    double m_x0 = 0.0, m_y0 = 0.0;
    int m_nx = 0, m_ny = 0;
    std::vector<double> m_clearFrom; // per cell, the height from which up it is clear
};

} // namespace kelvora::test
