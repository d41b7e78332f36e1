#include "views/edit/edit_freeform_hooks.h"

#include <utility>

namespace kelvora {

// Set once from the application's start-up, before any dialog exists.
static EditFreeformHooks g_freeformHooks;

EditFreeformHooks setEditFreeformHooks(EditFreeformHooks hooks)
{
    return std::exchange(g_freeformHooks, std::move(hooks));
}

const EditFreeformHooks& editFreeformHooks()
{
    return g_freeformHooks;
}

} // namespace kelvora
