#include "views/edit/edit_freeform_hooks.h"

#include "foundation/core/hook_slot.h"

namespace kelvora {

namespace {
// Set once from the application's start-up, before any dialog exists.
HookSlot<EditFreeformHooks> freeformHooks("setEditFreeformHooks");
} // namespace

EditFreeformHooks setEditFreeformHooks(EditFreeformHooks hooks)
{
    return freeformHooks.exchange(std::move(hooks));
}

const EditFreeformHooks& editFreeformHooks()
{
    return freeformHooks.get();
}

} // namespace kelvora
