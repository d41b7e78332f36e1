/*
 * Looks up the active preferences on each call, so a kept reference would miss a later switch.
 */
#include "ui/toolkit/display_preferences.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"

const kelvora::Preferences& displayPreferences()
{
    static const kelvora::Preferences defaults(false);
    const kelvora::Preferences* active = kelvora::activePreferences();
    return active ? *active : defaults;
}
