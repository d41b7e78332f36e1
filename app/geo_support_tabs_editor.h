#pragma once
// The "Sync all ..." button of the views' support tab editor runs the data dialogs' sync dialog
// through a small adapter; the application installs it as the editor's hook.

class QWidget;

namespace kelvora {

class EditGeoTabsController;

// The sync dialog over parent on the tab editor's controller.
void runSyncDialog(EditGeoTabsController& control, QWidget* parent);
} // namespace kelvora
