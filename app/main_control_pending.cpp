// The commands that come with later work, in one place: each slot exists so that the menus can
// connect to it, and does nothing until its command is built. Their actions stay disabled in
// the meantime (the action states keep that rule), so a user never reaches them.

#include "app/main_control.h"

namespace kelvora {

// Custom wizards and scripts.
void MainControl::onRunScript() {}

} // namespace kelvora
