#pragma once
// Waterline: horizontal slices from the top of each layer's band down (or, bottom up, the same
// slices machined from the lowest), each the boundary of the cells the tool reaches at that
// height. The levels come from the contour layers; this class sets their step and switches.

#include "toolpath/strategies/grid3d/type_base_square_grid.h"

namespace kelvora::toolpath {

class TypeWaterline : public TypeBaseSquareGridContour {
public:
    void initCalculation(const PipelineSettings& settings) override;
    int buildLayers() override;

    bool isWaterlineStrategy() const override { return true; }
    bool ordersIslands() const override { return m_ordersIslands; }
    bool isBottomUp() const override { return m_bottomUp; }
    double levelStep() const override { return waterlineStep(); }
    // min(waterline distance, the depth a layer machines); with several roughing layers that
    // depth divided into equal steps no larger than that.
    double waterlineStep() const;
    // The part's custom ambient level, when the operation does not skip it vertically.
    bool insertsReference() const;
    // A slice traces only the boundary of its cells: its points' share is the grid's level
    // marks, and its path is at most as long as the grid's rim, once a waterline distance.
    std::uint64_t tracedBytesPerPoint() const override { return 40; }
    double estimatedPathLength(const EstimateFigures& f, double points) const override;

private:
    bool m_bottomUp = false;
    bool m_ordersIslands = true;
};

} // namespace kelvora::toolpath
