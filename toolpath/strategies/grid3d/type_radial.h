#pragma once
// Radial: one tour per angle index of the round grid, a ray from its first to its last ring
// (outward) or back (inward); with Meander every other ray runs the other way. On a full circle
// the closing angle, which repeats the first, gets no ray of its own.

#include "toolpath/strategies/grid3d/type_base_round_grid.h"

namespace kelvora::toolpath {

class TypeRadial : public TypeBaseRoundGrid {
public:
    void buildPattern() override;
};

} // namespace kelvora::toolpath
