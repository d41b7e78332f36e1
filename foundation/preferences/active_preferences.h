#pragma once
// The preferences of the running application context, reachable from the layers below the
// project model (drivers format names and feeds with them). The application context
// registers its preferences here when it is built and clears them when it goes away.

namespace kelvora {

class Preferences;

// Null while no application context exists.
Preferences* activePreferences();
void setActivePreferences(Preferences* preferences);

} // namespace kelvora
