#pragma once
// The layers the grid-fed strategies create: the square-grid layer (Parallel, Block, Offset),
// the tiltable one for a tilted part (levels per grid row, movements held inside the tilt band)
// and the round one of Circular and Radial (rings as rows, angle columns that may wrap round).

#include "toolpath/strategies/grid/grid_layer.h"

#include "grid/number_arrays.h"

namespace kelvora::toolpath {

class TCLayerSquareGrid : public TCLayerGridSrc {
public:
    using TCLayerGridSrc::TCLayerGridSrc;
};

class TCLayerGridTiltable : public TCLayerSquareGrid {
public:
    // The strategy answers ITiltableGridSource.
    explicit TCLayerGridTiltable(TypeBaseWithGridSrc* strategy);

    void setLevels(double z, double upperZ, bool isFinalLevel, int layerIndex) override;
    double zAt(int row) const override;
    double upperZAt(int row) const override;
    void insertTiltLinks() override;
    void prepareCellRecord(bool resize) override;
    void adjustMovements() override;
    void adjustChains() override;
    void holdChainEnds() override;

private:
    const ITiltableGridSource* m_tilt;
    DoubleArray m_upperZByRow;
    DoubleArray m_zByRow;
};

class TCLayerRoundGrid : public TCLayerGridSrc {
public:
    // The strategy answers IRoundGridSource.
    explicit TCLayerRoundGrid(TypeBaseWithGridSrc* strategy);

    int calculateFromPattern() override;
    void orderChains() override;
    TCChainGridSrc* findTouchingChain(const TCChainGridSrc& chain, TCTourGridSrc* previousTour,
                                      TCTourGridSrc* tourBefore) override;
    void markCell(int row, int column) override;
    void markCells(int row0, int column0, int row1, int column1, bool excludeStart) override;
    bool isColumnSideOpen(int row, int column) const override;
    bool isMachined(int row, int column) const override;

    bool isSpiral() const { return m_spiral; }
    bool isRadial() const { return m_isRadial; }
    bool wraps() const;
    int lastColumn() const;
    // The twin of a seam column (column 0 and the last column), else the column itself.
    int columnTwin(int column) const;
    int wrappedColumn(int column) const;

private:
    void markSeamTwin(int row, int column);

    const IRoundGridSource* m_round;
    bool m_isRadial = false;
    bool m_spiral = false;
};

} // namespace kelvora::toolpath
