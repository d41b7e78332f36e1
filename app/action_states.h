#pragma once
// Which actions of the main window are enabled and checked, and what the window's bars,
// panes and load and send actions show, derived from the project, the preferences and the GUI
// mode as plain values, so the rules run and are tested without a window.

#include "app/gui_mode.h"
#include "app/main_window_form.h"

#include <QString>

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kelvora {

// What the rules read; the window gathers it from the project, its active part and the
// active view's scene, the preferences and its own panes.
struct ActionStateInput {
    GUIMode mode = GUIModeNormal;
    int defaultProjectKind = 0; // of the default project: 0 vector, 1 geometry, 2 bitmap
    bool hasProject = false;
    bool projectHasGeometry = false;
    bool projectHasVectorData = false;
    bool projectHasBitmap = false;
    bool hasActivePart = false;
    int activePartGridOperations = 0;  // geometry and bitmap operations of the active part
    int activePartOperations = 0;      // every operation of the active part
    bool activePartUsesTilt = false;   // the tilted-axis option rules out a simulation
    bool sceneShowsSimulation = false; // the active part's scene of the active view
    bool sceneShowsAnimation = false;
    // Preferences.
    std::string ncOutputDevice = "None"; // "None", "Printer driver", "External program" or a port
    std::string ncOutputMachineName;     // the printer of "Printer driver"
    std::string ncExternalProgramLocation;
    bool zoomingDirectionReversed = false;
    // The window's own panes and bars.
    bool toolbarVisible = true;
    bool statusBarShown = true;
    bool partInformationWanted = false;
    bool thumbWheelsVisible = true;
    bool projectTreeVisible = true;
    bool ncFileListVisible = true;
    int toolbarButtonSizePx = 32;
};

struct ActionState {
    FormAction action;
    bool enabled = true;
    std::optional<bool> checked{}; // empty: the rules leave the check mark alone
};

struct ActionStates {
    std::vector<ActionState> actions; // only the actions the rules govern
    bool menuBarEnabled = true;
    bool toolbarEnabled = true;
    bool navigationPaneEnabled = true; // the project tree and the NC file list
    bool thumbWheelsEnabled = true;
    bool sendToolpathsOnToolbar = false; // right after the write-NC button
    bool loadGeometryAdds = false;       // "Add &Geometry File..." rather than "Load ..."
    bool loadVectorAdds = false;
    bool zoomActionsShowZoomIn = false; // else the zoom-out icon
    QString sendToolpathsTip;
    QString sendNcProgramTip;

    // The state of one action, or null when the rules leave it alone.
    const ActionState* find(FormAction action) const;
};

// Commands whose feature is not in the program yet: present in the menus, always disabled.
// This list (with the New Project entries of kinds other than the default project's) is the
// one place that says so; a command leaves it when its feature lands.
std::span<const FormAction> commandsNotYetAvailable();

enum class UnbuiltCommands {
    Disabled,     // what the window shows
    ByTheirRules, // as if every command were built: the rules alone, for checking them
};

// The states for one situation. Pure: the same input gives the same states.
ActionStates actionStates(const ActionStateInput& input, UnbuiltCommands unbuilt = UnbuiltCommands::Disabled);

// The tool tips of the two send actions for the output device (translated in the window's
// context): "Send Toolpaths to %1" and "Send NC-program File to %1", naming the printer, the
// external program's file name or the port; without a device "Machine" and a hint to enable
// it in the preferences.
std::pair<QString, QString> sendActionTips(const ActionStateInput& input);

} // namespace kelvora
