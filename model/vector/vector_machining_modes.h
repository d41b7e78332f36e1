#pragma once
// How a vector operation machines its curves: the profiling side and direction (also of the
// finishing profile), the pocketing strategy and the order of the pocket paths. Pocketing and
// V-carving cut in a CuttingDirection. The project file and the dialogs' radio ids hold the
// numbers; they convert at their edge (enumCode, enumFromCode), and everything behind it holds
// the types.

#include "foundation/core/enum_codes.h"

namespace kelvora {

// Where the cutter runs along a profiling curve.
enum class ProfilingSide : int {
    OnCurve = 0,
    OutsideLeft = 1, // outside a closed curve, left of an open one
    InsideRight = 2, // inside a closed curve, right of an open one
};

// The direction of a profile. Beside the curve the cutter turns against (conventional) or with
// (climb) the feed; on the curve the same numbers keep or reverse the drawn direction.
enum class ProfilingDirection : int {
    ShortestRoute = 0, // the direction that links the curves best
    Conventional = 1,  // on the curve: as drawn
    Climb = 2,         // on the curve: reversed
};

enum class PocketingStrategy : int {
    Parallel = 0, // parallel lines at the pocket angle
    Offset = 1,   // rings offset from the outline
};

// The order of the pocket paths: its first two values read by strategy.
enum class PocketOrder : int {
    Forward = 0,             // parallel: front to back; offset: outside in
    Backward = 1,            // parallel: back to front; offset: inside out
    AlternatingPerLayer = 2, // each roughing layer reverses the previous one
};

template <>
struct EnumCodes<ProfilingSide> {
    static constexpr ProfilingSide last = ProfilingSide::InsideRight;
};
template <>
struct EnumCodes<ProfilingDirection> {
    static constexpr ProfilingDirection last = ProfilingDirection::Climb;
};
template <>
struct EnumCodes<PocketingStrategy> {
    static constexpr PocketingStrategy last = PocketingStrategy::Offset;
};
template <>
struct EnumCodes<PocketOrder> {
    static constexpr PocketOrder last = PocketOrder::AlternatingPerLayer;
};

} // namespace kelvora
