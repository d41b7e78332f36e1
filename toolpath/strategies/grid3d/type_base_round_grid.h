#pragma once
// The base of the Circular and Radial strategies. Their Z-grid is polar: grid row = ring around
// a centre (ring 0 the centre), grid column = angle index. The polar geometry is the operation's
// Twister; this base reads it at every init, turns polar cells into positions in the grid frame,
// and finds the highest grid value under a straight move between two polar cells.

#include "toolpath/strategies/grid3d/type_base_square_grid.h"

#include "foundation/math/point2d.h"

namespace kelvora {
class Twister;
} // namespace kelvora

namespace kelvora::toolpath {

class TypeBaseRoundGrid : public TypeBaseWithGridSrc, public GridStrategyState, public IRoundGridSource {
public:
    const AreaOutline* areaOutline() const override { return keptOutline(); }
    Point2D outlinePoint(const TCMovementBaseData& m) const override { return outlinePointOf(m); }
    PipelineSettings readSettings() const override;
    GridSourceSettings readGridSettings() const override;
    void initCalculation(const PipelineSettings& settings) override;
    void storeResult() override;
    // Without a round geometry nothing can be planned.
    bool prepare() override;
    void gridXY(int ring, int column, double& x, double& y) const override;
    void prepareStrategy() override;
    TCLayer* createLayer() override;
    virtual void buildPattern() {}
    // A round grid's paths are tours of their own, each movement with its position in the
    // plane: measured on rays that all cross a dome (13 movements a millimetre, 115 bytes each).
    std::uint64_t tracedBytesPerPoint() const override { return 140; }
    double keptBytesPerPathMm() const override { return 1500.0; }

    // IRoundGridSource
    bool wrapsColumns() const override { return m_wrapColumns; }
    int lastColumnIndex() const override { return m_lastColumnIndex; }
    bool isRadial() const override { return gridSettings().mainStrategy == 4; }
    bool isSpiral() const override { return false; }
    // Without a spiral a column past the seam is the same ring's column on the other side.
    bool mapAcrossSeam(int& row, int& column) const override;
    // Without a spiral the seam twin on the same ring.
    bool stepAcrossSeam(int row, int column, int& toRow, int& toColumn) const override;
    bool optimizeCurvesAtConstantZ() const override { return m_optimizeCurvesAtConstantZ; }
    double simplificationRadius() const override { return m_simplificationRadius; }
    Point2D centreXY() const override;
    // The larger side of the box the rings cover.
    double operationLength() const override;

    // Links run straight in the plane, not along grid rows and columns: their heights come
    // from the polar search over the cells the straight move crosses, never flat.
    void linkHeights(const TCMovement& a, const TCMovement& b, double ha, double hb, double& low, double& high,
                     bool* exact) const override;
    // A direct link stays on or above the highest cell it crosses.
    bool directLinkClearsSurface(const TCMovement& a, const TCMovement& b) const override;
    // Neighbouring rays stand up to a tangential step apart, far wider than the rings: a hop
    // from one to the other passes between the nodes of both.
    bool checksStraightNeighbourHops() const override { return true; }

    // The largest grid value under the straight move from cell a to cell b (rows are rings);
    // written to both outputs as well. flat, when given, is false: a polar move is never flat.
    double highestZOnSegment(int ringA, int columnA, int ringB, int columnB, double& high1, double& high2,
                             bool* flat) const;
    // The largest grid value on a column between two rings, clamped to the rings it holds.
    double radialMax(int column, int ring0, int ring1) const;
    // The first ring of a column whose grid value is a drop height: the rays the radial pattern
    // thins keep theirs.
    int firstHeightRing(int column) const;
    // The Twister's position of a cell, in the area's frame.
    Point2D polarXY(int ring, int column) const;
    Point2D toGridFrame(Point2D p) const;
    double cellRadius(int ring, int column) const;
    // The ring coordinate of a radius on a column, rounded down and up.
    void ringRange(double radius, int column, int& lower, int& upper) const;

    int firstRowOfColumn(int column) const override;
    int lastRowOfColumn(int column) const;
    int firstColumnOfRow(int ring) const;
    int lastColumnOfRow(int ring) const;
    int firstRingIndex() const { return 0; }
    int lastRingIndex() const { return m_lastRingIndex; }
    int firstColumnIndex() const { return 0; }
    bool wrapColumns() const { return m_wrapColumns; }
    double columnAngle(int column) const;
    const Twister* twister() const { return m_twister; }
    bool angleOrderForward() const { return m_angleOrderForward; }
    void setAngleOrderForward(bool on) { m_angleOrderForward = on; }
    bool startInside() const { return m_startInside; }
    bool isSpiralGeometry() const { return m_spiral; }

    // Cells a thinned ring steps over (the base's processed cells): the layers pass them
    // without cutting the path.
    bool isThinnedCell(int ring, int column) const;

private:
    double searchWidened(int column, int ring0, int ring1) const;

    const Twister* m_twister = nullptr;
    int m_lastRingIndex = -1;
    int m_lastColumnIndex = -1;
    bool m_wrapColumns = false;
    bool m_angleOrderForward = false;
    bool m_startInside = false;
    bool m_spiral = false;
    Point2D m_areaOffset;
    bool m_inverseMilling = false;
    double m_areaSizeY = 0.0;
    bool m_optimizeCurvesAtConstantZ = false;
    double m_simplificationRadius = 0.0;
};

} // namespace kelvora::toolpath
