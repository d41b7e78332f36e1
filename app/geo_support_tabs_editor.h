#pragma once
// The part dialog's custom support tabs: its "Set..." button runs the views' tab editor, whose
// "Sync all ..." button runs the data dialogs' sync dialog through a small adapter. The
// application's shells open both.

class QWidget;

namespace kelvora {

class EditGeoTabsController;
class Part;

// The sync dialog over parent on the tab editor's controller.
void runSyncDialog(EditGeoTabsController& control, QWidget* parent);
// Edits the tabs of the part dialog's working part: true only when accepted and changed.
bool editSupportTabsGraphically(QWidget* parent, Part& workingPart);

} // namespace kelvora
