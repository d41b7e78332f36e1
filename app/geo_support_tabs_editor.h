#pragma once
// The part dialog's custom support tabs: its "Set..." button runs the views' tab editor, whose
// "Sync all ..." button runs the data dialogs' sync dialog through a small adapter; the program
// installs both at start-up.

namespace kelvora {

void installGeoSupportTabsEditor();

} // namespace kelvora
