/*
 * Holds one process-wide set of calculation hooks in a file-local slot, which the setter exchanges
 * for the previous set and the getter reads.
 */
#include "views/edit/edit_calculation_hooks.h"

#include "foundation/core/hook_slot.h"

namespace kelvora {

namespace {

HookSlot<EditCalculationHooks> calculationHooks("setEditCalculationHooks");

} // namespace

EditCalculationHooks setEditCalculationHooks(EditCalculationHooks next)
{
    return calculationHooks.exchange(std::move(next));
}

const EditCalculationHooks& editCalculationHooks()
{
    return calculationHooks.get();
}

} // namespace kelvora
