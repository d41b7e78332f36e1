#pragma once
// Contour: the outline of the part at the floor height (ambient level plus skin), one level per
// layer; contours an enclosing contour holds are machined before it.

#include "toolpath/strategies/grid3d/type_base_square_grid.h"

namespace kelvora::toolpath {

class TypeContour : public TypeBaseSquareGridContour {
public:
    void initCalculation(const PipelineSettings& settings) override;
    // max(0, top height - floor height).
    double depthOfCut() const override;
    int buildLayers() override;
    // 3 (size X + size Y) / (sample step x line step) x 144 bytes.
    std::uint64_t estimatedMemoryUse(int rows) const override;
};

} // namespace kelvora::toolpath
