/*
 * Gives the pipeline grid input with known numbers: the strategy hands out copies of its public
 * settings fields, which a test can change beforehand, and creates layers from its island boxes. A
 * layer turns each box into a chain holding the two ends of every row, then links neighbouring
 * chains unless subareas are in use. The settings point at the strategy's own grid member, and
 * layers keep a plain pointer to the strategy, so it must stay in place and outlive them.
 */
#pragma once
// A grid-fed strategy for the pipeline tests: a synthetic 20 x 20 grid with two rectangular
// islands, and a stub layer that makes one meander chain per island at its layer's Z.

#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include "grid/grid_index_box.h"
#include "grid/number_arrays.h"

#include <vector>

namespace kelvora::test {

class StubLayer : public toolpath::TCLayer {
public:
    StubLayer(toolpath::TypeBaseWithGridSrc* strategy, const std::vector<GridIndexBox>& islands)
        : TCLayer(strategy), m_grid(strategy), m_islands(islands)
    {
    }

    int calculate(CalcProgressor& progress) override
    {
        CalcProgressor steps(progress, int(m_islands.size()));
        for (const GridIndexBox& box : m_islands) {
            // Advancing comes before the allocation, so a throw here leaves no chain without an
            // owner.
            steps.advanceOrThrow(1);
            auto* chain = new toolpath::TCChain(m_grid);
            bool forward = true;
            for (int r = box.minRow; r <= box.maxRow; ++r) {
                // For rows and columns 2 to 6, row 2 gives columns 2 then 6 and row 3 gives 6 then
                // 2, so five rows make 10 movements.
                for (int c : {forward ? box.minColumn : box.maxColumn, forward ? box.maxColumn : box.minColumn}) {
                    double x = 0.0;
                    double y = 0.0;
                    m_grid->gridXY(r, c, x, y);
                    chain->appendMovement(toolpath::TCMovement(r, c, x, y, z()));
                }
                forward = !forward;
            }
            append(chain);
        }
        if (!m_grid->useSubareas())
            linkNeighbourChains();
        return m_islands.empty() ? 3 : 0;
    }

private:
    toolpath::TypeBaseWithGridSrc* m_grid;
    // Held by value: changing the strategy's islands later does not affect a layer that already
    // exists.
    std::vector<GridIndexBox> m_islands;
};

class StubGridStrategy : public toolpath::TypeBaseWithGridSrc {
public:
    StubGridStrategy()
    {
        grid.resizeAndFill(20, 20, 0.0);
        pipeline.grid = &grid;
        pipeline.feedRate = 1000.0;
        gridValues.areaTopZ = 5.0;
        gridValues.gridMinZ = 0.0;
        gridValues.freeMovementZ = 10.0;
        gridValues.linkZ = 8.0;
        islands = {{2, 2, 6, 6}, {12, 12, 17, 17}};
    }

    toolpath::PipelineSettings readSettings() const override { return pipeline; }
    toolpath::GridSourceSettings readGridSettings() const override { return gridValues; }
    toolpath::TCLayer* createLayer() override { return new StubLayer(this, islands); }

    DoubleArray2D grid;
    toolpath::PipelineSettings pipeline;
    toolpath::GridSourceSettings gridValues;
    std::vector<GridIndexBox> islands;
};

} // namespace kelvora::test
