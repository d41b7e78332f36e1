#pragma once
// The plain walk of a strategy pattern over the operation grid: every pattern line becomes one
// chain of movements, one per grid cell the line passes, at the grid height (never below the
// layer's Z); skipped cells and cells outside the grid cut the chain. The strategies use it
// until the grid-source layers with engagement feed, ramps and islands take its place: a
// strategy names its layer in createLayer only.

#include "toolpath/strategies/tc_layer.h"

namespace kelvora::toolpath {

class TypeBaseWithGridSrc;

class PatternWalkLayer : public TCLayer {
public:
    explicit PatternWalkLayer(TypeBaseWithGridSrc* strategy);

    // 0 when a chain was made, 3 when none.
    int calculate(CalcProgressor& progress) override;

private:
    TypeBaseWithGridSrc* m_grid;
};

} // namespace kelvora::toolpath
