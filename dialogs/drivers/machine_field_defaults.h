#pragma once
// The default of a machine dialog's field: what a new machine holds.

#include "drivers/milling_machine.h"

#include <functional>

namespace kelvora {

template <class Get>
auto newMachineDefault(Get get)
{
    return [get] { return std::invoke(get, MillingMachine()); };
}

} // namespace kelvora
