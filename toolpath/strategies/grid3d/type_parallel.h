#pragma once
// Parallel: straight toolpaths along X (one per chosen Y index) or along Y (one per chosen X
// index), every line step cells apart plus the last index; with Meander the next line runs
// back and a short link along the grid edge joins the two.

#include "toolpath/strategies/grid3d/type_base_square_grid.h"

namespace kelvora::toolpath {

class TypeParallel : public TypeBaseSquareGridTiltable {
public:
    void initCalculation(const PipelineSettings& settings) override;
    void buildPattern() override;

    // Lines parallel to X (StrategyType 0 and 10).
    bool isAlongX() const { return m_alongX; }

protected:
    // The second pass of a crosswise strategy has its own skip mask.
    const BitBooleanArray2D* ambientSkipMask() const override;

private:
    // Lines across `lineIndexLast + 1` indices, each from 0 to `runLast`; alongX says which grid
    // index the line index is.
    void buildLines(bool alongX, int lineLast, int runLast, int lineStep, int sampleStep, bool swapEnds);

    bool m_alongX = true;
};

} // namespace kelvora::toolpath
