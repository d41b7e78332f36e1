#include "app/hook_slot.h"

namespace kelvora {

namespace {

// Built on first use: the slots register during static initialisation, in no fixed order.
std::vector<const HookSlotBase*>& slotList()
{
    static std::vector<const HookSlotBase*> list;
    return list;
}

} // namespace

HookSlotBase::HookSlotBase(const char* name) : m_name(name)
{
    slotList().push_back(this);
}

const std::vector<const HookSlotBase*>& hookSlots()
{
    return slotList();
}

} // namespace kelvora
