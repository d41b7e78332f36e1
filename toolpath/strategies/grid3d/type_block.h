#pragma once
// Block: a spiral of rectangular rings from the grid's edge inwards (or, inside-out, the same
// rings reversed), each ring one line step inside the last, joined one sample step above the
// previous ring's lower edge.

#include "toolpath/strategies/grid3d/type_base_square_grid.h"

namespace kelvora::toolpath {

class TypeBlock : public TypeBaseSquareGridTiltable {
public:
    void buildPattern() override;

    // Rings of a grid of countX x countY cells with line steps sx and sy.
    static int ringCount(int countX, int countY, int sx, int sy);

private:
    // One ring from (x0, y0) to (x1, y1); transposed runs it counter-clockwise.
    void addRing(ToolpathStrategyPatternTour& tour, int x0, int y0, int x1, int y1, bool firstRing, bool transposed);
};

} // namespace kelvora::toolpath
