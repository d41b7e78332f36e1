#pragma once
// Offset: concentric passes by erosion. The region to machine (cells the first skip mask leaves
// free) is traced, and the traced boundary eroded by one toolpath distance, until nothing is
// left; each trace is one tour. With fill gaps a second, finer erosion finds the strips the
// concentric passes leave between them, machined last.

#include "toolpath/strategies/grid3d/type_base_square_grid.h"

namespace kelvora::toolpath {

class TypeOffset : public TypeBaseSquareGridTiltable {
public:
    void initCalculation(const PipelineSettings& settings) override;
    // Every cell is machined: the erosion has already left out the skipped ones.
    bool isSkippedCell(int, int) const override { return false; }
    void buildPattern() override;
    // Traced contours lie at grid positions, unturned.

    bool fillsGaps() const { return m_fillGaps; }

private:
    bool m_fillGaps = false;
};

} // namespace kelvora::toolpath
