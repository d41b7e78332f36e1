#pragma once
// How a vector operation machines its curves: the profiling side and direction (also of the
// finishing profile), the pocketing strategy and the order of the pocket paths. Pocketing and
// V-carving cut in a CuttingDirection. The project file and the dialogs' radio ids hold the
// numbers; they convert at their edge, and everything behind it holds the types.

#include <optional>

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

// The stored number of each type.
constexpr int profilingSideCode(ProfilingSide s) { return static_cast<int>(s); }
constexpr int profilingDirectionCode(ProfilingDirection d) { return static_cast<int>(d); }
constexpr int pocketingStrategyCode(PocketingStrategy s) { return static_cast<int>(s); }
constexpr int pocketOrderCode(PocketOrder o) { return static_cast<int>(o); }

// The value a stored number names; none for a number outside the table, which the readers
// ignore (the operation keeps its value).
constexpr std::optional<ProfilingSide> profilingSideFromCode(int code)
{
    if (code < 0 || code > 2)
        return std::nullopt;
    return static_cast<ProfilingSide>(code);
}

constexpr std::optional<ProfilingDirection> profilingDirectionFromCode(int code)
{
    if (code < 0 || code > 2)
        return std::nullopt;
    return static_cast<ProfilingDirection>(code);
}

constexpr std::optional<PocketingStrategy> pocketingStrategyFromCode(int code)
{
    if (code < 0 || code > 1)
        return std::nullopt;
    return static_cast<PocketingStrategy>(code);
}

constexpr std::optional<PocketOrder> pocketOrderFromCode(int code)
{
    if (code < 0 || code > 2)
        return std::nullopt;
    return static_cast<PocketOrder>(code);
}

} // namespace kelvora
