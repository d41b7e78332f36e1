/*
 * Asks for the active preferences on each call; the fallback is one static object, built when
 * first needed.
 */
#include "drawing/core/drawing_preferences.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"

namespace kelvora {

const Preferences& drawingPreferences()
{
    if (const Preferences* active = activePreferences())
        return *active;
    static const Preferences defaults(false);
    return defaults;
}

} // namespace kelvora
