/*
 * Builds the main window's actions, menus, tool bar and status bar from constant tables. setupUi
 * creates the objects row by row and stores each in the form member its row points to, then calls
 * fillMenusAndToolBar, assignShortcuts and retranslateUi, which read those members back and so
 * need them set. The tables hold untranslated source texts, so retranslateUi can run again after a
 * language change without creating anything. Qt's parent links tie the objects to the window, so
 * the form's pointers must not be used once the window is gone.
 */
#include "app/main_window_form.h"

#include "app/kv_status_bar.h"

#include "ui/toolkit/clickable_menu.h"
#include "ui/toolkit/menus.h"
#include "ui/toolkit/toolkit_resources.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLocale>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <variant>

namespace kelvora {
namespace {

// Translation context for the texts looked up here. Qt finds a translation by context and source
// text together, so this value must equal the context spelled out in the QT_TRANSLATE_NOOP calls
// of the tables; a mismatch would leave the texts untranslated. setupUi also uses it as object
// name for a window that has none.
constexpr const char* kContext = "MainWindowClass";

// Whether an action can be checked and how it starts: No is a plain command, Off is checkable and
// unchecked, On is checkable and checked. Off and No look alike at the start, but only an Off
// action can be toggled later.
enum class Check { No, Off, On };

// One row per action: what the form sets once and what it sets again on a language change.
struct ActionEntry {
    // A pointer to a member, not to an action: the table is constant and knows no form, and
    // setupUi combines this with its own instance to store the new action.
    FormAction member;
    const char* name;
    // Source text, with an ampersand before the mnemonic letter. It is the key for the translation
    // and also what the user sees when no translation is found.
    const char* text;
    const char* icon; // resource path; empty for none
    // From here on the fields have defaults, and a row can stop at the last one it needs. To reach
    // a later field the ones before it must be written out: the row of actionProgram_Exit passes
    // nullptr as tool tip only to get to QuitRole.
    Check check = Check::No;
    const char* statusTip = "";
    // Qt derives a missing tool tip from the text without the ampersand and the dots, so "&Open
    // Project..." shows as "Open Project" and needs no value here.
    const char* toolTip = nullptr; // null: the text serves as tool tip
    // On macOS Qt moves actions with certain roles to the application menu. QAction's own default
    // guesses the role from the text; NoRole keeps an action in the menu it was put in, whatever
    // its translated wording. Rows that should move, such as quit, preferences and about, name
    // their role.
    QAction::MenuRole role = QAction::NoRole;
};

// Gives a row its first two fields from one word: KV_ACTION(actionHelp) becomes
// &MainWindowForm::actionHelp, "actionHelp". The object name thus follows the member's name, and a
// misspelt member fails to compile.
#define KV_ACTION(member) &MainWindowForm::member, #member

// Creation, translation and the list from actions() all walk this table, so a new action needs a
// row here first. The row alone does not show it: its place comes from fillMenusAndToolBar and its
// keys from kShortcuts. Row order decides the order of actions(), not that of the menus. The
// context is repeated as a literal in each row because Qt's lupdate collects the texts by reading
// the source and does not evaluate kContext.
const ActionEntry kActions[] = {
    {KV_ACTION(actionProject_Open), QT_TRANSLATE_NOOP("MainWindowClass", "&Open Project..."),
     ":/icons/toolbar/file_open.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Open an existing project")},
    {KV_ACTION(actionProject_Save), QT_TRANSLATE_NOOP("MainWindowClass", "&Save Project"),
     ":/icons/toolbar/file_save.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Save the open project")},
    {KV_ACTION(actionProject_SaveAs), QT_TRANSLATE_NOOP("MainWindowClass", "S&ave Project As..."),
     ":/icons/toolbar/file_saveas.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Save the active document with a new name")},
    {KV_ACTION(actionProject_LoadVectorFile), QT_TRANSLATE_NOOP("MainWindowClass", "Load &Vector File..."),
     ":/icons/toolbar/file_load_vector.svg", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Load new or add vector file")},
    {KV_ACTION(actionProject_SaveVectorDataAs), QT_TRANSLATE_NOOP("MainWindowClass", "Save V&ector Data As..."),
     ":/icons/misc/empty.png"},
    {KV_ACTION(actionProject_LoadGeometryFile), QT_TRANSLATE_NOOP("MainWindowClass", "Load &Geometry File..."),
     ":/icons/toolbar/file_load_geo.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Load new or add 3D geometry file")},
    {KV_ACTION(actionProject_SaveGeometryDataAs), QT_TRANSLATE_NOOP("MainWindowClass", "Save Geome&try Data As..."),
     ":/icons/misc/empty.png"},
    {KV_ACTION(actionProject_LoadBitmapFile), QT_TRANSLATE_NOOP("MainWindowClass", "Load &Bitmap File..."),
     ":/icons/toolbar/file_load_bitmap.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Load new bitmap file")},
    {KV_ACTION(actionProject_SaveBitmapDataAs), QT_TRANSLATE_NOOP("MainWindowClass", "Save Bit&map Data As..."),
     ":/icons/misc/empty.png"},
    {KV_ACTION(actionShowStartScreen), QT_TRANSLATE_NOOP("MainWindowClass", "S&how Start Screen..."),
     ":/icons/menu/startscreen.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Open the Start Screen, with common tasks")},
    {KV_ACTION(actionStartWizard), QT_TRANSLATE_NOOP("MainWindowClass", "Start &Wizard..."), ":/icons/menu/wizard.png",
     Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Start the Kelvora Wizard")},
    {KV_ACTION(actionStartCustomWizard), QT_TRANSLATE_NOOP("MainWindowClass", "Start &Custom Wizard..."),
     ":/icons/menu/customwizard.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Start one of the Custom wizards (scripted)")},
    {KV_ACTION(actionRunScript), QT_TRANSLATE_NOOP("MainWindowClass", "R&un Script..."), ":/icons/menu/script.png",
     Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Run a Kelvora script")},
    {KV_ACTION(actionProgram_Exit), QT_TRANSLATE_NOOP("MainWindowClass", "E&xit"), ":/icons/menu/exit.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Quit the application; prompts to save documents"), nullptr,
     QAction::QuitRole},

    {KV_ACTION(actionVector_Project_New), QT_TRANSLATE_NOOP("MainWindowClass", "New &Vector Project"),
     ":/icons/toolbar/file_new.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Create a new project")},
    {KV_ACTION(actionGeometry_Project_New), QT_TRANSLATE_NOOP("MainWindowClass", "New &Geometry Project"),
     ":/icons/toolbar/file_new.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Create a new project")},
    {KV_ACTION(actionBitmap_Project_New), QT_TRANSLATE_NOOP("MainWindowClass", "New &Bitmap Project"),
     ":/icons/toolbar/file_new.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Create a new project"),
     QT_TRANSLATE_NOOP("MainWindowClass", "New Bitmap Project")},

    {KV_ACTION(actionPrintImage), QT_TRANSLATE_NOOP("MainWindowClass", "&Print Image..."),
     ":/icons/toolbar/file_print.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Print the active view"),
     QT_TRANSLATE_NOOP("MainWindowClass", "Print Image")},
    {KV_ACTION(actionPrintImagePreview), QT_TRANSLATE_NOOP("MainWindowClass", "Print Image Pre&view..."),
     ":/icons/toolbar/file_print_preview.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Show a preview of printing the active view"),
     QT_TRANSLATE_NOOP("MainWindowClass", "Print Image Preview")},
    {KV_ACTION(actionPrintImagePageSetup), QT_TRANSLATE_NOOP("MainWindowClass", "Print Image Page &Setup..."),
     ":/icons/menu/pagesetup.png"},
    {KV_ACTION(actionPrintProjectData), QT_TRANSLATE_NOOP("MainWindowClass", "&Print Project Data..."),
     ":/icons/toolbar/file_print.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Print the project data")},
    {KV_ACTION(actionPrintProjectDataPreview), QT_TRANSLATE_NOOP("MainWindowClass", "Print Project Data Pre&view..."),
     ":/icons/toolbar/file_print_preview.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Show a preview of printing the project data")},
    {KV_ACTION(actionPrintProjectDataPageSetup),
     QT_TRANSLATE_NOOP("MainWindowClass", "Print Project Data Page &Setup..."), ":/icons/menu/pagesetup.png"},

    {KV_ACTION(actionEdit_Copy), QT_TRANSLATE_NOOP("MainWindowClass", "&Copy"), ":/icons/misc/empty.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Copy project item / Copy the image and put it on the Clipboard")},
    {KV_ACTION(actionEdit_Properties), QT_TRANSLATE_NOOP("MainWindowClass", "&Properties..."),
     ":/icons/menu/properties.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Edit properties of selected tree item, or selected view")},

    {KV_ACTION(actionView_Toolbar), QT_TRANSLATE_NOOP("MainWindowClass", "&Toolbar"), "", Check::On,
     QT_TRANSLATE_NOOP("MainWindowClass", "Show or hide the toolbar"), QT_TRANSLATE_NOOP("MainWindowClass", "Toolbar")},
    // The status bar action keeps Qt's text heuristic for its menu role.
    {KV_ACTION(actionView_StatusBar), QT_TRANSLATE_NOOP("MainWindowClass", "&Status Bar"), "", Check::On,
     QT_TRANSLATE_NOOP("MainWindowClass", "Show or hide the status bar"), nullptr, QAction::TextHeuristicRole},
    {KV_ACTION(actionView_GeoInfo), QT_TRANSLATE_NOOP("MainWindowClass", "Part &Information"),
     ":/icons/toolbar/view_geo_info.svg", Check::Off,
     QT_TRANSLATE_NOOP("MainWindowClass", "Show/Hide part information window")},
    {KV_ACTION(actionView_ProjectTree), QT_TRANSLATE_NOOP("MainWindowClass", "&Project Tree"),
     ":/icons/menu/projecttree.png", Check::On, QT_TRANSLATE_NOOP("MainWindowClass", "Show/Hide project tree")},
    {KV_ACTION(actionView_NCFileList), QT_TRANSLATE_NOOP("MainWindowClass", "&NC File List"), ":/icons/menu/nclist.png",
     Check::On, QT_TRANSLATE_NOOP("MainWindowClass", "Show/Hide NC File list")},
    {KV_ACTION(actionView_Thumbwheels), QT_TRANSLATE_NOOP("MainWindowClass", "Thumb&wheels"),
     ":/gfx/wheels/tw_roty_1.png", Check::On, QT_TRANSLATE_NOOP("MainWindowClass", "Show/Hide thumbwheels")},
    {KV_ACTION(actionView_Layout), QT_TRANSLATE_NOOP("MainWindowClass", "&Layout..."),
     ":/icons/toolbar/view_layout.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Change layout of the drawing views"),
     QT_TRANSLATE_NOOP("MainWindowClass", "Views Layout")},
    {KV_ACTION(actionView_Objects), QT_TRANSLATE_NOOP("MainWindowClass", "It&ems Visible..."),
     ":/icons/toolbar/view_objects.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Change the visibility of items in the drawing")},

    {KV_ACTION(actionView_ToolbarBtnSize_16), QT_TRANSLATE_NOOP("MainWindowClass", "Extra Small"), "", Check::Off},
    {KV_ACTION(actionView_ToolbarBtnSize_24), QT_TRANSLATE_NOOP("MainWindowClass", "Small"), "", Check::Off},
    {KV_ACTION(actionView_ToolbarBtnSize_32), QT_TRANSLATE_NOOP("MainWindowClass", "Medium"), "", Check::Off},
    {KV_ACTION(actionView_ToolbarBtnSize_48), QT_TRANSLATE_NOOP("MainWindowClass", "Large"), "", Check::Off},
    {KV_ACTION(actionView_ToolbarBtnSize_64), QT_TRANSLATE_NOOP("MainWindowClass", "Extra Large"), "", Check::Off},

    {KV_ACTION(actionView_Top), QT_TRANSLATE_NOOP("MainWindowClass", "&Top View"), ":/icons/toolbar/viewpoint_top.svg",
     Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Set viewpoint of the active view to top view")},
    {KV_ACTION(actionView_Front), QT_TRANSLATE_NOOP("MainWindowClass", "&Front View"),
     ":/icons/toolbar/viewpoint_front.svg", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Set viewpoint of the active view to front view")},
    {KV_ACTION(actionView_Left), QT_TRANSLATE_NOOP("MainWindowClass", "&Left View"),
     ":/icons/toolbar/viewpoint_left.svg", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Set viewpoint of the active view to left view")},
    {KV_ACTION(actionView_Bottom), QT_TRANSLATE_NOOP("MainWindowClass", "&Bottom View"),
     ":/icons/toolbar/viewpoint_bottom.svg", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Set viewpoint of the active view to bottom view")},
    {KV_ACTION(actionView_Back), QT_TRANSLATE_NOOP("MainWindowClass", "B&ack View"),
     ":/icons/toolbar/viewpoint_back.svg", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Set viewpoint of the active view to back view")},
    {KV_ACTION(actionView_Right), QT_TRANSLATE_NOOP("MainWindowClass", "&Right View"),
     ":/icons/toolbar/viewpoint_right.svg", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Set viewpoint of the active view to right view")},
    {KV_ACTION(actionView_Isometric), QT_TRANSLATE_NOOP("MainWindowClass", "&Isometric View"),
     ":/icons/toolbar/viewpoint_iso.svg", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Set viewpoint of the active view to isometric view")},
    {KV_ACTION(actionView_Default), QT_TRANSLATE_NOOP("MainWindowClass", "&Default View"),
     ":/icons/toolbar/viewpoint_default.svg", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Set viewpoint of the active view to default view")},
    {KV_ACTION(actionView_Previous), QT_TRANSLATE_NOOP("MainWindowClass", "&Previous View"),
     ":/icons/toolbar/viewpoint_prev.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Set viewpoint of the active view to previous settings")},
    {KV_ACTION(actionView_Next), QT_TRANSLATE_NOOP("MainWindowClass", "&Next View"),
     ":/icons/toolbar/viewpoint_next.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Set viewpoint of the active view to next settings"),
     QT_TRANSLATE_NOOP("MainWindowClass", "Next View")},
    {KV_ACTION(actionView_Viewpoint), QT_TRANSLATE_NOOP("MainWindowClass", "&Custom..."),
     ":/icons/toolbar/viewpoint_custom.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Change the viewpoint of the active view"),
     QT_TRANSLATE_NOOP("MainWindowClass", "Custom Viewpoint")},

    {KV_ACTION(actionView_ZoomIn), QT_TRANSLATE_NOOP("MainWindowClass", "Zoom &In"),
     ":/icons/toolbar/view_mouse_zoom_pos.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Zoom in the active view")},
    {KV_ACTION(actionView_ZoomOut), QT_TRANSLATE_NOOP("MainWindowClass", "Zoom &Out"),
     ":/icons/toolbar/view_mouse_zoom_pos.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Zoom out the active view")},
    {KV_ACTION(actionView_ZoomAll), QT_TRANSLATE_NOOP("MainWindowClass", "Zoom &All (100%)"),
     ":/icons/toolbar/view_mouse_zoom_all.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Display all in the active view (100%)")},
    {KV_ACTION(actionView_ZoomCustom), QT_TRANSLATE_NOOP("MainWindowClass", "&Custom..."),
     ":/icons/toolbar/viewpoint_custom.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Change the viewpoint of the active view"),
     QT_TRANSLATE_NOOP("MainWindowClass", "Custom Viewpoint")},

    {KV_ACTION(actionView_MouseRotation), QT_TRANSLATE_NOOP("MainWindowClass", "&Rotation"),
     ":/icons/toolbar/view_mouse_rotate.png", Check::Off,
     QT_TRANSLATE_NOOP("MainWindowClass", "Enable rotation with mouse"),
     QT_TRANSLATE_NOOP("MainWindowClass", "Rotation\n\nUse SHIFT or middle mouse button to toggle with panning")},
    {KV_ACTION(actionView_MousePanning), QT_TRANSLATE_NOOP("MainWindowClass", "&Panning"),
     ":/icons/toolbar/view_mouse_pan.png", Check::Off,
     QT_TRANSLATE_NOOP("MainWindowClass", "Enable panning with mouse"),
     QT_TRANSLATE_NOOP("MainWindowClass", "Panning\n\nUse SHIFT or middle mouse button to toggle with rotation")},
    {KV_ACTION(actionView_MouseZooming), QT_TRANSLATE_NOOP("MainWindowClass", "&Zooming"),
     ":/icons/toolbar/view_mouse_zoom_pos.png", Check::Off,
     QT_TRANSLATE_NOOP("MainWindowClass", "Enable zooming with mouse")},
    {KV_ACTION(actionView_MouseZoomWindow), QT_TRANSLATE_NOOP("MainWindowClass", "Zoom &Window"),
     ":/icons/toolbar/view_mouse_zoom_window.png", Check::Off,
     QT_TRANSLATE_NOOP("MainWindowClass", "Enable zooming to a window drawn using the mouse")},
    {KV_ACTION(actionView_Measuring), QT_TRANSLATE_NOOP("MainWindowClass", "&Measuring"),
     ":/icons/toolbar/view_mouse_ruler.svg", Check::Off,
     QT_TRANSLATE_NOOP("MainWindowClass", "Enable measuring with mouse"),
     QT_TRANSLATE_NOOP("MainWindowClass",
                       "Measuring\n\nThe results are shown on the Status bar\n(the bottom of the Kelvora window).\n\n"
                       "SHIFT: show other unit\nALT: also show diagonal and angles\nCTRL: show pixels")},

    {KV_ACTION(actionParameters_EditProject), QT_TRANSLATE_NOOP("MainWindowClass", "&Project Parameters..."),
     ":/icons/project/project.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Edit project parameters in a dialog")},
    {KV_ACTION(actionParameters_EditPart), QT_TRANSLATE_NOOP("MainWindowClass", "P&art Parameters..."),
     ":/icons/project/part.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Edit part parameters in a dialog")},
    {KV_ACTION(actionParameters_EditOperation), QT_TRANSLATE_NOOP("MainWindowClass", "&Operation Parameters..."),
     ":/icons/project/operation.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Edit operation parameters in a dialog")},

    {KV_ACTION(actionCalculateToolpaths), QT_TRANSLATE_NOOP("MainWindowClass", "&Calculate Toolpaths"),
     ":/icons/toolbar/create_toolpaths.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Calculate the toolpaths for all operations")},
    {KV_ACTION(actionWriteNcFile), QT_TRANSLATE_NOOP("MainWindowClass", "&Write NC-program File..."),
     ":/icons/toolbar/create_ncfile.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Write NC-program File for the active part")},
    {KV_ACTION(actionSendToolpaths), QT_TRANSLATE_NOOP("MainWindowClass", "Send &Toolpaths to Machine..."),
     ":/icons/misc/millingmachine.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Send Toolpaths of the active part to the output")},
    {KV_ACTION(actionCalculateMillingTime), QT_TRANSLATE_NOOP("MainWindowClass", "&Estimate Machining Time"),
     ":/icons/menu/timeclock.png", Check::No,
     QT_TRANSLATE_NOOP(
         "MainWindowClass",
         "Estimate the amount of time the currently selected machine will take to mill with the current settings")},
    {KV_ACTION(actionShowSimulation), QT_TRANSLATE_NOOP("MainWindowClass", "Show &Simulation"),
     ":/icons/toolbar/simulation.png", Check::Off,
     QT_TRANSLATE_NOOP("MainWindowClass", "Calculate and show a simulation of the milling process ")},
    {KV_ACTION(actionShowAnimation), QT_TRANSLATE_NOOP("MainWindowClass", "Show &Animation"),
     ":/icons/toolbar/animate_toolpaths.png", Check::Off,
     QT_TRANSLATE_NOOP("MainWindowClass", "Show an animation of the milling process ")},
    {KV_ACTION(actionCalculateAllToolpaths), QT_TRANSLATE_NOOP("MainWindowClass", "&Calculate All Toolpaths"),
     ":/icons/toolbar/create_toolpaths.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Calculate all toolpaths for all parts")},
    {KV_ACTION(actionCalculateZGrids), QT_TRANSLATE_NOOP("MainWindowClass", "Calculate &Z-grids"),
     ":/icons/menu/zgrid.svg", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Calculate the Z-grids of all the operations")},
    {KV_ACTION(actionCalculateAllZGrids), QT_TRANSLATE_NOOP("MainWindowClass", "Calculate &All Z-grids"),
     ":/icons/menu/zgrid.svg", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Calculate all Z-grids for all parts")},
    {KV_ACTION(actionSendNcProgram), QT_TRANSLATE_NOOP("MainWindowClass", "Send &NC-program File to Machine..."),
     ":/icons/misc/millingmachine.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Send NC-program File to the output")},
    {KV_ACTION(actionExportZGrid), QT_TRANSLATE_NOOP("MainWindowClass", "&Export Z-grid As..."),
     ":/icons/menu/zgrid.svg", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Export the Z-grid as bitmap, STL or point cloud")},
    {KV_ACTION(actionExportSimulation), QT_TRANSLATE_NOOP("MainWindowClass", "Export &Simulation As..."),
     ":/icons/toolbar/simulation.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Export the simulation as bitmap, STL or point cloud"),
     QT_TRANSLATE_NOOP("MainWindowClass", "Export Simulation As")},

    {KV_ACTION(actionLibrary_Machines), QT_TRANSLATE_NOOP("MainWindowClass", "Library of &Machines..."),
     ":/icons/misc/millingmachine.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Open the machine library")},
    {KV_ACTION(actionLibrary_Postprocessors), QT_TRANSLATE_NOOP("MainWindowClass", "Library of P&ostprocessors..."),
     ":/icons/menu/postproc.png", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Open the postprocessor library")},
    {KV_ACTION(actionLibrary_Cutters), QT_TRANSLATE_NOOP("MainWindowClass", "Library of &Cutters..."),
     ":/gfx/options/cutters.svg", Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Open the cutter library")},
    {KV_ACTION(actionDefault_Project), QT_TRANSLATE_NOOP("MainWindowClass", "Default &Project Parameters..."),
     ":/icons/project/project.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Edit the default project parameters")},
    {KV_ACTION(actionDefault_Part), QT_TRANSLATE_NOOP("MainWindowClass", "Default P&art Parameters..."),
     ":/icons/project/part.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Edit the parameters of the default part")},
    {KV_ACTION(actionDefault_VectorOperation),
     QT_TRANSLATE_NOOP("MainWindowClass", "Default &Vector Operation Parameters..."), ":/icons/project/operation2D.png",
     Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Edit the parameters of the default vector operations")},
    {KV_ACTION(actionDefault_GeometryOperation),
     QT_TRANSLATE_NOOP("MainWindowClass", "Default &Geometry Operation Parameters..."), ":/icons/project/operation.png",
     Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Edit the parameters of the default operations")},
    {KV_ACTION(actionDefault_BitmapOperation),
     QT_TRANSLATE_NOOP("MainWindowClass", "Default &Bitmap Operation Parameters..."),
     ":/icons/project/operationBMP.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Edit the parameters of the default Bitmap operations")},
    {KV_ACTION(actionDefault_ItemsVisible), QT_TRANSLATE_NOOP("MainWindowClass", "Default &Items Visible..."),
     ":/icons/toolbar/view_objects.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Edit the default view settings")},
    {KV_ACTION(actionDefault_Viewpoint), QT_TRANSLATE_NOOP("MainWindowClass", "Default Vie&wpoint..."),
     ":/icons/toolbar/viewpoint_custom.png"},
    {KV_ACTION(actionPreferences), QT_TRANSLATE_NOOP("MainWindowClass", "Pr&eferences..."),
     ":/icons/menu/preferences.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Edit the preferences of the application"), nullptr,
     QAction::PreferencesRole},

    {KV_ACTION(actionHelp), QT_TRANSLATE_NOOP("MainWindowClass", "Kelvora &Help"), ":/icons/toolbar/help_kelvora.png",
     Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Display the help topics viewer"),
     QT_TRANSLATE_NOOP("MainWindowClass", "Help Topics")},
    {KV_ACTION(actionQuickStart), QT_TRANSLATE_NOOP("MainWindowClass", "&Quick Start"),
     ":/icons/toolbar/help_kelvora.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Display help for new users how to quickly learn to work with Kelvora")},
    {KV_ACTION(actionCreateProblemReport), QT_TRANSLATE_NOOP("MainWindowClass", "Create &Problem Report..."),
     ":/icons/menu/problemreport.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Create a ZIP file with all data to reproduce a problem")},
    {KV_ACTION(actionCheckForUpdate), QT_TRANSLATE_NOOP("MainWindowClass", "&Check for Update"),
     ":/icons/menu/refresh.png", Check::No,
     QT_TRANSLATE_NOOP("MainWindowClass", "Check online if an update is available"), nullptr,
     QAction::ApplicationSpecificRole},
    {KV_ACTION(actionAbout), QT_TRANSLATE_NOOP("MainWindowClass", "&About Kelvora"), ":/icons/menu/about.png",
     Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Display program information, version number and copyright"),
     nullptr, QAction::AboutRole},

    {KV_ACTION(actionProject_New), QT_TRANSLATE_NOOP("MainWindowClass", "New Project"), ":/icons/toolbar/file_new.png",
     Check::No, QT_TRANSLATE_NOOP("MainWindowClass", "Create a new project")},
};

using MenuMember = MenuBarMenu* MainWindowForm::*;

// One row per menu of type MenuBarMenu. setupUi takes the object name, icon and parent from it
// when it creates the menu; the title waits for retranslateUi, as it depends on the language.
struct MenuEntry {
    MenuMember member;
    const char* name;
    const char* title;
    const char* icon;
    // The widget that owns the menu. A submenu's row must come after its parent's row, because
    // setupUi reads the parent member while it goes through the table. This settles ownership
    // only; the visible place comes from fillMenusAndToolBar.
    MenuMember parent; // null: the menu bar
};

#define KV_MENU(member) &MainWindowForm::member, #member

// Menu-bar menus in menu-bar order, each followed by its submenus. The toolbar button size
// menu is a plain menu without help page and is made apart.
const MenuEntry kMenus[] = {
    {KV_MENU(menuFile), QT_TRANSLATE_NOOP("MainWindowClass", "&File"), "", nullptr},
    {KV_MENU(menuProject_New), QT_TRANSLATE_NOOP("MainWindowClass", "&New Project"), ":/icons/toolbar/file_new.png",
     &MainWindowForm::menuFile},
    {KV_MENU(menuProject_OpenRecent), QT_TRANSLATE_NOOP("MainWindowClass", "Open &Recent Project"),
     ":/icons/menu/recentfilelist.png", &MainWindowForm::menuFile},
    {KV_MENU(menuPrint_Image), QT_TRANSLATE_NOOP("MainWindowClass", "&Print Image"), ":/icons/toolbar/file_print.png",
     &MainWindowForm::menuFile},
    {KV_MENU(menuPrint_ProjectData), QT_TRANSLATE_NOOP("MainWindowClass", "Print Project &Data"),
     ":/icons/toolbar/file_print.png", &MainWindowForm::menuFile},
    {KV_MENU(menuEdit), QT_TRANSLATE_NOOP("MainWindowClass", "&Edit"), "", nullptr},
    {KV_MENU(menuView), QT_TRANSLATE_NOOP("MainWindowClass", "&View"), "", nullptr},
    {KV_MENU(menuViewpoint), QT_TRANSLATE_NOOP("MainWindowClass", "&Viewpoint"), ":/icons/toolbar/viewpoint_custom.png",
     &MainWindowForm::menuView},
    {KV_MENU(menuZoom), QT_TRANSLATE_NOOP("MainWindowClass", "&Zoom"), ":/icons/toolbar/view_zoom.png",
     &MainWindowForm::menuView},
    {KV_MENU(menuMouseFunction), QT_TRANSLATE_NOOP("MainWindowClass", "&Mouse Function"),
     ":/icons/menu/mousefunction.png", &MainWindowForm::menuView},
    {KV_MENU(menuParameters), QT_TRANSLATE_NOOP("MainWindowClass", "&Parameters"), "", nullptr},
    {KV_MENU(menuCreate), QT_TRANSLATE_NOOP("MainWindowClass", "&Create"), "", nullptr},
    {KV_MENU(menuCreateExtra), QT_TRANSLATE_NOOP("MainWindowClass", "E&xtra"), "", &MainWindowForm::menuCreate},
    {KV_MENU(menuOptions), QT_TRANSLATE_NOOP("MainWindowClass", "&Options"), "", nullptr},
    {KV_MENU(menuHelp), QT_TRANSLATE_NOOP("MainWindowClass", "&Help"), "", nullptr},
};

// Kept outside kMenus because menuToolbarButtonSize is a plain QMenu, while a MenuEntry can point
// only to a MenuBarMenu member. retranslateUi therefore sets this title in a statement of its own.
const char* const kToolbarButtonSizeTitle = QT_TRANSLATE_NOOP("MainWindowClass", "Toolbar Button Size");

#undef KV_MENU
#undef KV_ACTION
#undef TR

// Fixed shortcuts: a standard key takes the platform's binding; a list of sequences is
// separated by "; ". Where a platform binds nothing to save-as and quit, the common keys
// stand in, so these commands keep a key everywhere.
struct ShortcutEntry {
    FormAction member;
    // The held alternative decides how the keys are found: a StandardKey is looked up for the
    // running platform, a string is parsed as written. "Alt+Enter; Alt+Return" gives two
    // sequences, since Qt treats the keypad's Enter and the main Return as different keys.
    std::variant<QKeySequence::StandardKey, const char*> keys;
    // Used only when the lookup of keys yields an empty list. If this is null as well, the action
    // stays without a shortcut, as actionPreferences does on a platform that has no standard key
    // for it.
    const char* fallback = nullptr;
};

// A sequence may belong to one action only: when two enabled actions of a window share it, Qt
// reports the key as ambiguous and triggers neither. Platform bindings count too, so compare a new
// fixed key such as "Ctrl+B" with what the standard keys of the other rows give on each platform.
const ShortcutEntry kShortcuts[] = {
    {&MainWindowForm::actionProject_Open, QKeySequence::Open},
    {&MainWindowForm::actionProject_Save, QKeySequence::Save},
    {&MainWindowForm::actionProject_SaveAs, QKeySequence::SaveAs, "Ctrl+Shift+S"},
    {&MainWindowForm::actionShowStartScreen, "Ctrl+B"},
    {&MainWindowForm::actionStartWizard, "Ctrl+W"},
    {&MainWindowForm::actionStartCustomWizard, "Ctrl+Shift+W"},
    {&MainWindowForm::actionRunScript, "Ctrl+R"},
    {&MainWindowForm::actionProgram_Exit, QKeySequence::Quit, "Ctrl+Q"},
    {&MainWindowForm::actionPrintImage, QKeySequence::Print},
    {&MainWindowForm::actionEdit_Copy, QKeySequence::Copy},
    {&MainWindowForm::actionEdit_Properties, "Alt+Enter; Alt+Return"},
    {&MainWindowForm::actionView_Previous, "Ctrl+Left"},
    {&MainWindowForm::actionView_Next, "Ctrl+Right"},
    {&MainWindowForm::actionView_ZoomIn, QKeySequence::ZoomIn},
    {&MainWindowForm::actionView_ZoomOut, QKeySequence::ZoomOut},
    {&MainWindowForm::actionPreferences, QKeySequence::Preferences},
    {&MainWindowForm::actionHelp, "Ctrl+F1"},
};

// A menu entry: an action, a submenu, or a separator (both null).
struct Entry {
    // The constructors are not explicit, so a braced list can mix actions, menus and nullptr and
    // each element converts to an Entry by itself.
    Entry(QAction* a) : action(a) {}
    Entry(QMenu* m) : menu(m) {}
    // nullptr converts equally well to QAction* and to QMenu*, which would make the choice
    // ambiguous. This exact match settles it and leaves both fields null.
    Entry(std::nullptr_t) {}
    // At most one of the two pointers is set. An action or menu pointer that is null when passed
    // in looks just like nullptr, so a member not yet created would turn up as a separator and not
    // as an error.
    QAction* action = nullptr;
    QMenu* menu = nullptr;
};

// Appends the entries in list order after what the menu already holds, so a second call with the
// same list would double the separators. The menu does not take over the actions: one QAction can
// stand in several places and shows the same text, check and enabled state in each, as
// actionShowSimulation does in the Create menu and on the tool bar.
void fill(QMenu* menu, std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries) {
        // The action is tested first, then the menu, and what has neither becomes a separator. A
        // submenu is added through its menuAction(), the QAction that stands for it in the parent;
        // being a child widget of the parent would not make it appear.
        if (e.action)
            menu->addAction(e.action);
        else if (e.menu)
            menu->addAction(e.menu->menuAction());
        else
            menu->addSeparator();
    }
}

// Tool bar counterpart of the menu version. It looks only at the action, so its lists may hold
// actions and nullptr but no menus: an entry made from a menu would come out as a separator.
void fill(QToolBar* bar, std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries) {
        if (e.action)
            bar->addAction(e.action);
        else
            bar->addSeparator();
    }
}

// Looks the text up in the translators installed at the moment of the call and returns the source
// text itself when none has a match. A result does not follow a later language change, which is
// why retranslateUi asks again for each entry.
QString tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

} // namespace

// Call this once per window and before the form's other methods, which use the members set here.
// The order inside matters: actions come before the groups that collect them, the menu bar before
// the menus it parents, and all of these before the entries are filled in. A second call would
// create a second set of objects and overwrite the pointers to the first.
void MainWindowForm::setupUi(QMainWindow* window)
{
    // Icons below are built from ":/" paths, which Qt resolves in its resource system, so this
    // call stays ahead of the loops that create them.
    ensureToolkitResources();
    // A name the caller has already given is kept, so lookups and style rules that use it still
    // match.
    if (window->objectName().isEmpty())
        window->setObjectName(kContext);
    window->resize(1080, 760);
    window->setWindowTitle(QStringLiteral("Kelvora"));
    // Child widgets inherit this locale unless they set their own, so numbers formatted through it
    // have a decimal point, as in 1.5, whatever the system uses. The language of the texts does
    // not depend on it; that comes from the installed translators.
    window->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    window->setDocumentMode(true);

    // No texts are set in this loop; retranslateUi does that at the end, so first setup and
    // language change share one path. The window is the parent and deletes the actions, while
    // menus and tool bar only refer to them.
    for (const ActionEntry& entry : kActions) {
        auto* action = new QAction(window);
        action->setObjectName(entry.name);
        if (*entry.icon)
            action->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        // The role has to be in place before the action reaches the menu bar, because that is
        // where Qt picks it up on macOS. The menus are filled only later, so this order holds.
        action->setMenuRole(entry.role);
        if (entry.check != Check::No) {
            // Checkable comes first, since a check mark has meaning only for a checkable action.
            // The action is new and nothing is connected to it yet, so setting its start state
            // runs no handler.
            action->setCheckable(true);
            action->setChecked(entry.check == Check::On);
        }
        this->*entry.member = action;
    }

    // A QActionGroup is exclusive by default: checking one mouse mode unchecks the others, and
    // clicking the checked one does not clear it. All five rows start as Check::Off, so no mode is
    // chosen when setupUi returns.
    mouseFunctionGroup = new QActionGroup(window);
    mouseFunctionGroup->setObjectName("mouseFunctionGroup");
    for (QAction* a : {actionView_MouseRotation, actionView_MousePanning, actionView_MouseZooming,
                       actionView_MouseZoomWindow, actionView_Measuring})
        mouseFunctionGroup->addAction(a);
    // Exclusive in the same way, so at most one button size is checked. Here too the rows start as
    // Check::Off, and setupUi does not pick a size.
    toolbarButtonSizeGroup = new QActionGroup(window);
    toolbarButtonSizeGroup->setObjectName("toolbarButtonSizeGroup");
    for (QAction* a : {actionView_ToolbarBtnSize_16, actionView_ToolbarBtnSize_24, actionView_ToolbarBtnSize_32,
                       actionView_ToolbarBtnSize_48, actionView_ToolbarBtnSize_64})
        toolbarButtonSizeGroup->addAction(a);

    // An empty widget for the central area. QMainWindow takes ownership of it, so setting another
    // central widget later would delete this one and leave the member pointing at nothing valid.
    centralWidget = new QWidget(window);
    centralWidget->setObjectName("centralWidget");
    window->setCentralWidget(centralWidget);

    menuBar = new MenuBar(window);
    menuBar->setObjectName("menuBar");
    menuBar->setGeometry(0, 0, 1080, 22);
    // Table order is creation order, and each menu must be stored before a later row can name it
    // as parent.
    for (const MenuEntry& entry : kMenus) {
        // The two branches are pointers to unrelated widget classes, so the cast to QWidget* gives
        // the conditional a common type. For the row of menuPrint_Image this reads menuFile, which
        // an earlier round of the loop has set; for menuFile itself the parent field is null and
        // the menu bar is taken.
        QWidget* parent = entry.parent ? static_cast<QWidget*>(this->*entry.parent) : menuBar;
        // File > New Project itself makes a project of the default kind.
        auto* menu =
            entry.member == &MainWindowForm::menuProject_New ? new ClickableMenu(parent) : new MenuBarMenu(parent);
        menu->setObjectName(entry.name);
        if (*entry.icon)
            menu->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        this->*entry.member = menu;
    }
    menuViewpoint->setMinimumSize(1, 0);
    // Created after the loop because its parent menuView does not exist before then.
    menuToolbarButtonSize = new QMenu(menuView);
    menuToolbarButtonSize->setObjectName("menuToolbarButtonSize");
    window->setMenuBar(menuBar);

    mainToolBar = new QToolBar(window);
    // QMainWindow::saveState and restoreState recognise a tool bar by its object name, so with a
    // changed name a stored layout would no longer apply to it.
    mainToolBar->setObjectName("mainToolBar");
    window->addToolBar(Qt::TopToolBarArea, mainToolBar);
    // Installed during setup, because QMainWindow::statusBar() creates a plain QStatusBar on
    // demand when none has been set.
    statusBar = new KvStatusBar(window);
    statusBar->setObjectName("statusBar");
    window->setStatusBar(statusBar);

    // These three calls depend on the members set above but not on one another.
    fillMenusAndToolBar();
    assignShortcuts();
    retranslateUi();
}

// The menus' and the tool bar's entries in their order; a null entry is a separator.
void MainWindowForm::fillMenusAndToolBar()
{
    // Being children of menuBar does not show the menus; adding their menuAction() does. The order
    // written here is the one the user sees, so a new top-level menu needs an entry here besides
    // its row in kMenus.
    for (QMenu* menu : {menuFile, menuEdit, menuView, menuParameters, menuCreate, menuOptions, menuHelp})
        menuBar->addAction(menu->menuAction());
    // menuProject_OpenRecent goes in without entries; only its place is fixed here.
    // actionProject_New is not in this list, since menuProject_New takes that place, and it is
    // used on the tool bar.
    fill(menuFile, {menuProject_New,
                    actionProject_Open,
                    menuProject_OpenRecent,
                    nullptr,
                    actionProject_Save,
                    actionProject_SaveAs,
                    nullptr,
                    actionProject_LoadVectorFile,
                    actionProject_SaveVectorDataAs,
                    actionProject_LoadGeometryFile,
                    actionProject_SaveGeometryDataAs,
                    actionProject_LoadBitmapFile,
                    actionProject_SaveBitmapDataAs,
                    nullptr,
                    menuPrint_Image,
                    menuPrint_ProjectData,
                    nullptr,
                    actionShowStartScreen,
                    actionStartWizard,
                    actionStartCustomWizard,
                    actionRunScript,
                    nullptr,
                    actionProgram_Exit});
    fill(menuProject_New, {actionVector_Project_New, actionGeometry_Project_New, actionBitmap_Project_New});
    fill(menuPrint_Image, {actionPrintImage, actionPrintImagePreview, actionPrintImagePageSetup});
    fill(menuPrint_ProjectData,
         {actionPrintProjectData, actionPrintProjectDataPreview, actionPrintProjectDataPageSetup});
    fill(menuEdit, {actionEdit_Copy, nullptr, actionEdit_Properties});
    fill(menuView, {actionView_Toolbar, menuToolbarButtonSize, actionView_StatusBar, nullptr, actionView_GeoInfo,
                    actionView_ProjectTree, actionView_NCFileList, actionView_Thumbwheels, actionView_Layout,
                    actionView_Objects, nullptr, menuViewpoint, menuZoom, menuMouseFunction});
    fill(menuToolbarButtonSize,
         {actionView_ToolbarBtnSize_16, actionView_ToolbarBtnSize_24, actionView_ToolbarBtnSize_32,
          actionView_ToolbarBtnSize_48, actionView_ToolbarBtnSize_64});
    fill(menuViewpoint, {actionView_Top, actionView_Front, actionView_Left, actionView_Bottom, actionView_Back,
                         actionView_Right, nullptr, actionView_Isometric, actionView_Default, actionView_Previous,
                         actionView_Next, nullptr, actionView_Viewpoint});
    fill(menuZoom, {actionView_ZoomIn, actionView_ZoomOut, actionView_ZoomAll, nullptr, actionView_ZoomCustom});
    // The same five actions are on the tool bar. Each is one QAction in both places, so choosing
    // Rotation here also presses its tool bar button, and the group releases the one that was
    // checked before.
    fill(menuMouseFunction, {actionView_MouseRotation, actionView_MousePanning, actionView_MouseZooming,
                             actionView_MouseZoomWindow, actionView_Measuring});
    fill(menuParameters, {actionParameters_EditProject, actionParameters_EditPart, actionParameters_EditOperation});
    fill(menuCreate, {actionCalculateToolpaths, actionWriteNcFile, actionSendToolpaths, actionCalculateMillingTime,
                      actionShowSimulation, actionShowAnimation, nullptr, menuCreateExtra});
    fill(menuCreateExtra, {actionCalculateAllToolpaths, actionCalculateZGrids, actionCalculateAllZGrids,
                           actionSendNcProgram, actionExportZGrid, actionExportSimulation});
    fill(menuOptions, {actionLibrary_Machines, actionLibrary_Postprocessors, actionLibrary_Cutters, nullptr,
                       actionDefault_Project, actionDefault_Part, actionDefault_VectorOperation,
                       actionDefault_GeometryOperation, actionDefault_BitmapOperation, actionDefault_ItemsVisible,
                       actionDefault_Viewpoint, nullptr, actionPreferences});
    // On macOS Qt shows the update check and the about entry in the application menu because of
    // their roles, and treats actionPreferences and actionProgram_Exit likewise. They must still
    // be added to a menu, as Qt finds them through the menu bar.
    fill(menuHelp, {actionHelp, actionQuickStart, nullptr, actionCreateProblemReport, nullptr, actionCheckForUpdate,
                    nullptr, actionAbout});

    // Buttons take icon, tool tip and status tip from the action's row, and a checkable action
    // gives a button that stays down while checked. Apart from actionProject_New, each action here
    // also stands in a menu, so hiding the tool bar takes no other command away.
    fill(mainToolBar, {actionProject_New,
                       actionProject_Open,
                       actionProject_Save,
                       nullptr,
                       actionProject_LoadVectorFile,
                       actionProject_LoadGeometryFile,
                       actionProject_LoadBitmapFile,
                       nullptr,
                       actionCalculateToolpaths,
                       actionShowSimulation,
                       actionShowAnimation,
                       actionWriteNcFile,
                       nullptr,
                       actionPrintImage,
                       actionPrintImagePreview,
                       nullptr,
                       actionView_GeoInfo,
                       actionView_Layout,
                       actionView_Objects,
                       nullptr,
                       actionView_Viewpoint,
                       actionView_Top,
                       actionView_Front,
                       actionView_Left,
                       actionView_Bottom,
                       actionView_Back,
                       actionView_Right,
                       actionView_Isometric,
                       actionView_Default,
                       actionView_Previous,
                       actionView_Next,
                       nullptr,
                       actionView_MouseRotation,
                       actionView_MousePanning,
                       actionView_MouseZooming,
                       actionView_MouseZoomWindow,
                       actionView_Measuring,
                       nullptr,
                       actionView_ZoomAll,
                       nullptr,
                       actionHelp});
}

// Writes the table texts in the current language and leaves icons, check states and shortcuts
// alone, so it can run after each language change. It needs the members from setupUi, which it
// dereferences. It also overwrites: a text that other code has put on one of these actions or
// menus is lost and must be set again after this call.
void MainWindowForm::retranslateUi()
{
    for (const ActionEntry& entry : kActions) {
        QAction* action = this->*entry.member;
        action->setText(tr(entry.text));
        // A null entry leaves the tool tip unset, so Qt goes on deriving it from the text just
        // translated. A row with its own tip replaces that: actionView_Layout has the text
        // "&Layout..." but shows "Views Layout".
        if (entry.toolTip)
            action->setToolTip(tr(entry.toolTip));
        action->setStatusTip(*entry.statusTip ? tr(entry.statusTip) : QString());
    }
    for (const MenuEntry& entry : kMenus)
        (this->*entry.member)->setTitle(tr(entry.title));
    menuToolbarButtonSize->setTitle(tr(kToolbarButtonSizeTitle));
}

// Replaces the whole key list of each action named in kShortcuts. setupUi calls it and
// retranslateUi does not, because the keys do not change with the language.
void MainWindowForm::assignShortcuts()
{
    for (const ShortcutEntry& entry : kShortcuts) {
        QAction* action = this->*entry.member;
        // get_if gives null when the row holds a string, and that null steers the choice below, so
        // std::get<const char*> runs only for string rows and cannot throw.
        const auto* standard = std::get_if<QKeySequence::StandardKey>(&entry.keys);
        // Both sources give a list: keyBindings returns as many sequences as the platform binds,
        // perhaps none, while listFromString splits at "; ", so "Ctrl+Left" gives one sequence.
        // PortableText reads key names in the same form on every platform and in every language;
        // on macOS its Ctrl means the Command key.
        QList<QKeySequence> keys =
            standard ? QKeySequence::keyBindings(*standard)
                     : QKeySequence::listFromString(QString::fromLatin1(std::get<const char*>(entry.keys)),
                                                    QKeySequence::PortableText);
        // For actionProject_SaveAs on a platform without a binding, the list is empty and the
        // fallback is set, so keys becomes the single sequence Ctrl+Shift+S. Where the platform
        // binds the command, the list is not empty and the fallback is ignored.
        if (keys.isEmpty() && entry.fallback)
            keys = {QKeySequence(QString::fromLatin1(entry.fallback), QKeySequence::PortableText)};
        action->setShortcuts(keys);
    }
}

// Gives the actions in the order of kActions, which is not that of the menus. Call it after
// setupUi, since it copies the members as they are. The list is built for each call and may be
// changed freely, but the actions still belong to the window.
QList<QAction*> MainWindowForm::actions() const
{
    QList<QAction*> all;
    all.reserve(std::size(kActions));
    for (const ActionEntry& entry : kActions)
        all.append(this->*entry.member);
    return all;
}

// Written out by hand, unlike actions(), because menuToolbarButtonSize has no row in kMenus; it
// stands right after menuView. The 15 rows of kMenus and this one make 16 entries. A new row in
// kMenus therefore needs an entry here as well, or callers would miss that menu.
QList<QMenu*> MainWindowForm::menus() const
{
    return {menuFile,        menuProject_New,       menuProject_OpenRecent,
            menuPrint_Image, menuPrint_ProjectData, menuEdit,
            menuView,        menuToolbarButtonSize, menuViewpoint,
            menuZoom,        menuMouseFunction,     menuParameters,
            menuCreate,      menuCreateExtra,       menuOptions,
            menuHelp};
}

} // namespace kelvora
