#pragma once
// The cutting direction of a 3D or bitmap operation. The project file and the dialogs' radio
// ids hold the numbers; they convert at their edge, and everything behind it holds the type.

#include <optional>

namespace kelvora {

enum class CuttingDirection : int {
    Meander = 0,      // alternate: every second path runs backwards
    Conventional = 1, // the cutter turns against the feed
    Climb = 2,        // the cutter turns with the feed
};

// The stored number of a direction.
constexpr int cuttingDirectionCode(CuttingDirection d) { return static_cast<int>(d); }

// The direction a stored number names; none for a number outside the table, which the readers
// ignore (the operation keeps its direction).
constexpr std::optional<CuttingDirection> cuttingDirectionFromCode(int code)
{
    if (code < 0 || code > 2)
        return std::nullopt;
    return static_cast<CuttingDirection>(code);
}

// One-way cutting: conventional or climb.
constexpr bool isOneWay(CuttingDirection d) { return d != CuttingDirection::Meander; }

} // namespace kelvora
