#pragma once
// Boundaries between the inside cells (one bit value) and the outside cells of a bit grid, as
// cell chains: for every boundary an inner curve (the inside cells along it) and an outer curve
// (the outside cells along it), index k of both lists belonging to one boundary. The raw
// staircases can then be smoothed.
//
// Vocabulary: r is the last inner cell of the trace, s the last outer cell; the trace turns s
// around r (nextAroundCell) and keeps the outside on one hand. A virtual border ring of outside
// cells can be added on any side, so that regions touching the grid edge close through it.

#include "grid/grid_curve.h"

#include "grid/bit_array.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kelvora {

class GridContourer {
public:
    // listMode: 0 inner curves, 1 outer curves, 2 both. smoothingMode: 1 corners, 2 straight
    // points, 3 all passes; anything else none.
    GridContourer(int listMode, bool insideValue, int smoothingDistance, int smoothingMode);
    virtual ~GridContourer() = default;

    void setAllBorders(bool on);
    void setBorders(bool lowRow, bool highRow, bool lowColumn, bool highColumn);
    // Cells whose mask bit is set stop a curve when splitting (the mask is not owned).
    void setMask(const BitBooleanArray2D* mask) { m_mask = mask; }
    void setAngleRule(int angleMode, bool secondPassTurnRule, bool thirdPass);

    // trace, then smooth; returns 0.
    int contour(const BitBooleanArray2D& grid);
    void trace(const BitBooleanArray2D& grid);
    void smooth();
    // Cuts the curves at masked cells (inner curves, or outer ones in list mode 1).
    void splitAtMask();
    void reset();

    int curveCount() const;
    GridCurve* innerCurve(int i) const { return m_inner[std::size_t(i)].get(); }
    GridCurve* outerCurve(int i) const { return m_outer[std::size_t(i)].get(); }
    int innerCount() const { return static_cast<int>(m_inner.size()); }
    int outerCount() const { return static_cast<int>(m_outer.size()); }

protected:
    virtual bool isStartCell(int row, int column, int& outerRow, int& outerColumn) const;
    virtual bool boundaryNeighbour(int row, int column, int& outRow, int& outColumn) const;

private:
    using Curves = std::vector<std::unique_ptr<GridCurve>>;

    bool cellValue(int r, int c) const;
    bool inRange(int r, int c) const { return r >= m_minRow && r <= m_maxRow && c >= m_minColumn && c <= m_maxColumn; }
    bool isInside(int r, int c) const { return inRange(r, c) && cellValue(r, c) == m_insideValue; }
    bool isOutside(int r, int c) const { return inRange(r, c) && cellValue(r, c) != m_insideValue; }
    bool isMasked(int r, int c) const;
    void startCurve(int innerRow, int innerColumn, int outerRow, int outerColumn);
    void traceCurrent();
    void borderPass(int r0, int c0, int dr, int dc, int steps);
    void applySmoothing(Curves& curves);
    void removeStraightPoints(Curves& curves, bool axisForm, bool noAxisTest);
    void smoothCorners(Curves& curves);
    void cutCorners(Curves& curves);
    void balanceStaircases(Curves& curves);
    void removeZigzags(Curves& curves);
    void simplifyAngles(Curves& curves);
    void anglePass(Curves& curves, double limit, double maxDistance, bool neighbourRule);
    void splitList(Curves& curves);

    // Which curves hold a cell in their inner (outer) lists while the trace runs.
    class TracedIndex {
    public:
        void reset();
        void add(bool inner, GridPoint p, int curve);
        template <typename F>
        void forEachCurve(bool inner, GridPoint p, F&& f) const
        {
            const auto range = m_curves[inner ? 0 : 1].equal_range(key(p));
            for (auto it = range.first; it != range.second; ++it)
                f(it->second);
        }

    private:
        static std::int64_t key(GridPoint p) { return (std::int64_t(p.x) << 32) ^ std::int64_t(std::uint32_t(p.y)); }
        std::unordered_multimap<std::int64_t, int> m_curves[2];
    };

    Curves m_inner;
    Curves m_outer;
    TracedIndex m_traced;
    const BitBooleanArray2D* m_source = nullptr;
    const BitBooleanArray2D* m_mask = nullptr;
    BitBooleanArray2D m_visited;
    bool m_maskActive = false;
    bool m_insideValue = true;
    int m_smoothingDistance = 1;
    int m_current = -1;
    int m_lastRow = -1;
    int m_lastColumn = -1;
    bool m_bordersActive = false;
    bool m_borderLowRow = false;
    bool m_borderHighRow = false;
    bool m_borderLowColumn = false;
    bool m_borderHighColumn = false;
    int m_minRow = 0;
    int m_maxRow = -1;
    int m_minColumn = 0;
    int m_maxColumn = -1;
    int m_listMode = 0;
    int m_smoothingMode = 0;
    int m_angleMode = 1;
    bool m_secondPassTurnRule = false;
    bool m_thirdPass = false;
};

} // namespace kelvora
