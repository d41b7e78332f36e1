/*
 * Gates the update check at the end of a run on the user's preference and on the run being
 * attended, then sends it through the caller's HTTP object or, under the test hook, only logs it.
 */
#include "app/exit_update_check.h"

#include "app/startup_test_hook.h"
#include "foundation/preferences/preferences.h"
#include "help/update_check.h"

namespace kelvora {

bool updateCheckAtExitWanted(const Preferences& preferences, bool batchOutput, bool interactionSuppressed)
{
    return preferences.checkForUpdatesOnExit() && !batchOutput && !interactionSuppressed;
}

bool runUpdateCheckAtExit(const Preferences& preferences, bool batchOutput, bool interactionSuppressed, IHttpGet& http)
{
    if (!updateCheckAtExitWanted(preferences, batchOutput, interactionSuppressed))
        return false;
    if (startup_test_hook::isActive()) {
        startup_test_hook::log("update-check", QString(), UpdateCheck::address().toString());
        // The logged check counts as run, so the caller gets the same result as after a real one.
        return true;
    }
    UpdateCheck check(http);
    check.runAtExit();
    return true;
}

} // namespace kelvora
