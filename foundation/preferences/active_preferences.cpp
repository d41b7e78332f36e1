#include "foundation/preferences/active_preferences.h"

#include <atomic>

namespace kelvora {

namespace {
// Set and cleared on the GUI thread; workers read it while the GUI thread waits.
std::atomic<Preferences*> g_active{nullptr};
} // namespace

Preferences* activePreferences()
{
    return g_active.load(std::memory_order_acquire);
}

void setActivePreferences(Preferences* preferences)
{
    g_active.store(preferences, std::memory_order_release);
}

} // namespace kelvora
