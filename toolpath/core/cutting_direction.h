#pragma once
// The cutting direction of a 3D or bitmap operation. The project file and the dialogs' radio
// ids hold the numbers; they convert at their edge (enumCode, enumFromCode), and everything
// behind it holds the type.

#include "foundation/core/enum_codes.h"

namespace kelvora {

enum class CuttingDirection : int {
    Meander = 0,      // alternate: every second path runs backwards
    Conventional = 1, // the cutter turns against the feed
    Climb = 2,        // the cutter turns with the feed
};

template <>
struct EnumCodes<CuttingDirection> {
    static constexpr CuttingDirection last = CuttingDirection::Climb;
};

// One-way cutting: conventional or climb.
constexpr bool isOneWay(CuttingDirection d)
{
    return d != CuttingDirection::Meander;
}

} // namespace kelvora
