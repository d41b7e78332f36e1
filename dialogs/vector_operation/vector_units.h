#pragma once
// The unit the vector pages show lengths in, by the running application's preferences.

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"

// False while no application context exists.
inline bool inchUnits()
{
    const kelvora::Preferences* preferences = kelvora::activePreferences();
    return preferences && preferences->isInch();
}
