#include "views/edit/edit_calculation_hooks.h"

#include <utility>

namespace kelvora {

namespace {

EditCalculationHooks& hooks()
{
    static EditCalculationHooks installed;
    return installed;
}

} // namespace

EditCalculationHooks setEditCalculationHooks(EditCalculationHooks next)
{
    return std::exchange(hooks(), std::move(next));
}

const EditCalculationHooks& editCalculationHooks()
{
    return hooks();
}

} // namespace kelvora
