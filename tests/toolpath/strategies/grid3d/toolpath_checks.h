#pragma once
// What the 3D operations' toolpath checks share: the tolerance against the exact drop-cutter
// and which moves cut.

#include "toolpath/core/tc_movement_base_data.h"

namespace kelvora::toolpath {

// The grid's own allowance below the exact height, in mm (see the drop-cutter grid test).
inline constexpr double kGougeTol = 0.005;

inline bool isCut(const TCMovementBaseData& m)
{
    return !(m.isRapid() || m.isNonCutting());
}

} // namespace kelvora::toolpath
