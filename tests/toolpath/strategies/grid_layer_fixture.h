#pragma once
// A grid-fed strategy over a synthetic Z-grid for the layer tests: parallel lines along the
// rows at every path step of the columns (the last column included), each line its own pattern
// tour, traced by the real square or tiltable grid layers.

#include "toolpath/strategies/grid/grid_layer_kinds.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include "grid/number_arrays.h"

#include <cmath>
#include <functional>
#include <vector>

namespace kelvora::test {

class PatternGridStrategy : public toolpath::TypeBaseWithGridSrc {
public:
    // rows x columns nodes, 1 mm apart, heights from f(row, column)
    PatternGridStrategy(int rows, int columns, const std::function<double(int, int)>& f)
    {
        grid.resizeAndFill(rows, columns, 0.0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                grid.set(r, c, f(r, c));
        pipeline.grid = &grid;
        pipeline.feedRate = 1000.0;
        values.areaTopZ = 5.0;
        values.gridMinZ = 0.0;
        values.freeMovementZ = 20.0;
        values.linkZ = 15.0;
        values.toolpathDistance = 4.0;
        values.toolpathStepsize = 1.0;
    }

    toolpath::PipelineSettings readSettings() const override { return pipeline; }
    toolpath::GridSourceSettings readGridSettings() const override { return values; }
    toolpath::TCLayer* createLayer() override
    {
        if (makeLayer)
            return makeLayer(this);
        return new toolpath::TCLayerSquareGrid(this);
    }
    void prepareStrategy() override
    {
        pattern().clear();
        bool forward = true;
        for (int c = 0; c != kNoIndex; c = nextPathIndex(c, lastColumn(), false, true)) {
            auto& line = pattern().addTour().newLine();
            line.appendGridPoint(forward ? 0 : lastRow(), c);
            line.appendGridPoint(forward ? lastRow() : 0, c);
            forward = alternateLines ? !forward : true;
        }
    }

    DoubleArray2D grid;
    toolpath::PipelineSettings pipeline;
    toolpath::GridSourceSettings values;
    bool alternateLines = false;
    std::function<toolpath::TCLayer*(PatternGridStrategy*)> makeLayer;
};

// The cutting records of a calculated toolpath.
template <typename Records>
std::vector<toolpath::TCMovementBaseData> cuttingRecords(const Records& records)
{
    std::vector<toolpath::TCMovementBaseData> out;
    for (const auto& m : records)
        if (!m.isNonCutting())
            out.push_back(m);
    return out;
}

} // namespace kelvora::test
