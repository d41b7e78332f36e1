#pragma once
// Puts computed action states on the main window's form, and composes the icons of the load,
// export, write and send actions. The window applies the pane and thumb-wheel flags itself.

class QAction;
class QPixmap;

namespace kelvora {

class MainWindowForm;
struct ActionStates;

// Sets each governed action's enabled state and check mark, the menu bar's and the toolbar's
// enabled state, the texts of the two load actions, the send actions' tool tips, the zoom
// icons, and whether the send-toolpaths button is on the toolbar.
void applyActionStates(const MainWindowForm& form, const ActionStates& states);

// Puts actionSendToolpaths on the toolbar right after actionWriteNcFile, or takes it off;
// never adds it twice.
void showSendToolpathsButton(const MainWindowForm& form, bool show);

// Paints the overlay over the action's current icon at 128 x 128 pixels.
void overlayActionIcon(QAction* action, const QPixmap& overlay);

// Gives both send actions a fresh base icon (the user's machine picture, else the external
// program's icon, else the milling machine) with the send arrow, so repeated calls never stack
// arrows. Either pixmap may be null.
void updateSendActionIcons(const MainWindowForm& form, const QPixmap& machinePicture,
                           const QPixmap& externalProgramIcon);

// At construction: the send icons, then the arrows of the write, load and export actions.
void decorateActionIcons(const MainWindowForm& form, const QPixmap& machinePicture, const QPixmap& externalProgramIcon);

} // namespace kelvora
