#include "app/main_window_form.h"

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

constexpr const char* kContext = "MainWindowClass";


enum class Check { No, Off, On };

// One row per action: what the form sets once and what it sets again on a language change.
struct ActionEntry {
    FormAction member;
    const char* name;
    const char* text;
    const char* icon;  // resource path; empty for none
    Check check = Check::No;
    const char* statusTip = "";
    const char* toolTip = nullptr;  // null: the text serves as tool tip
    QAction::MenuRole role = QAction::NoRole;
};

#define KV_ACTION(member) &MainWindowForm::member, #member
#define TR(text) QT_TRANSLATE_NOOP("MainWindowClass", text)

const ActionEntry kActions[] = {
    {KV_ACTION(actionProject_Open), TR("&Open Project..."), ":/icons/toolbar/file_open.png", Check::No,
     TR("Open an existing project")},
    {KV_ACTION(actionProject_Save), TR("&Save Project"), ":/icons/toolbar/file_save.png", Check::No,
     TR("Save the open project")},
    {KV_ACTION(actionProject_SaveAs), TR("S&ave Project As..."), ":/icons/toolbar/file_saveas.png", Check::No,
     TR("Save the active document with a new name")},
    {KV_ACTION(actionProject_LoadVectorFile), TR("Load &Vector File..."), ":/icons/toolbar/file_load_vector.svg",
     Check::No, TR("Load new or add vector file")},
    {KV_ACTION(actionProject_SaveVectorDataAs), TR("Save V&ector Data As..."), ":/icons/misc/empty.png"},
    {KV_ACTION(actionProject_LoadGeometryFile), TR("Load &Geometry File..."), ":/icons/toolbar/file_load_geo.png",
     Check::No, TR("Load new or add 3D geometry file")},
    {KV_ACTION(actionProject_SaveGeometryDataAs), TR("Save Geome&try Data As..."), ":/icons/misc/empty.png"},
    {KV_ACTION(actionProject_LoadBitmapFile), TR("Load &Bitmap File..."), ":/icons/toolbar/file_load_bitmap.png",
     Check::No, TR("Load new bitmap file")},
    {KV_ACTION(actionProject_SaveBitmapDataAs), TR("Save Bit&map Data As..."), ":/icons/misc/empty.png"},
    {KV_ACTION(actionShowStartScreen), TR("S&how Start Screen..."), ":/icons/menu/startscreen.png", Check::No,
     TR("Open the Start Screen, with common tasks")},
    {KV_ACTION(actionStartWizard), TR("Start &Wizard..."), ":/icons/menu/wizard.png", Check::No,
     TR("Start the Kelvora Wizard")},
    {KV_ACTION(actionStartCustomWizard), TR("Start &Custom Wizard..."), ":/icons/menu/customwizard.png", Check::No,
     TR("Start one of the Custom wizards (scripted)")},
    {KV_ACTION(actionRunScript), TR("R&un Script..."), ":/icons/menu/script.png", Check::No,
     TR("Run a Kelvora script")},
    {KV_ACTION(actionProgram_Exit), TR("E&xit"), ":/icons/menu/exit.png", Check::No,
     TR("Quit the application; prompts to save documents"), nullptr, QAction::QuitRole},

    {KV_ACTION(actionVector_Project_New), TR("New &Vector Project"), ":/icons/toolbar/file_new.png", Check::No,
     TR("Create a new project")},
    {KV_ACTION(actionGeometry_Project_New), TR("New &Geometry Project"), ":/icons/toolbar/file_new.png", Check::No,
     TR("Create a new project")},
    {KV_ACTION(actionBitmap_Project_New), TR("New &Bitmap Project"), ":/icons/toolbar/file_new.png", Check::No,
     TR("Create a new project"), TR("New Bitmap Project")},

    {KV_ACTION(actionPrintImage), TR("&Print Image..."), ":/icons/toolbar/file_print.png", Check::No,
     TR("Print the active view"), TR("Print Image")},
    {KV_ACTION(actionPrintImagePreview), TR("Print Image Pre&view..."), ":/icons/toolbar/file_print_preview.png",
     Check::No, TR("Show a preview of printing the active view"), TR("Print Image Preview")},
    {KV_ACTION(actionPrintImagePageSetup), TR("Print Image Page &Setup..."), ":/icons/menu/pagesetup.png"},
    {KV_ACTION(actionPrintProjectData), TR("&Print Project Data..."), ":/icons/toolbar/file_print.png", Check::No,
     TR("Print the project data")},
    {KV_ACTION(actionPrintProjectDataPreview), TR("Print Project Data Pre&view..."),
     ":/icons/toolbar/file_print_preview.png", Check::No, TR("Show a preview of printing the project data")},
    {KV_ACTION(actionPrintProjectDataPageSetup), TR("Print Project Data Page &Setup..."), ":/icons/menu/pagesetup.png"},

    {KV_ACTION(actionEdit_Copy), TR("&Copy"), ":/icons/misc/empty.png", Check::No,
     TR("Copy project item / Copy the image and put it on the Clipboard")},
    {KV_ACTION(actionEdit_Properties), TR("&Properties..."), ":/icons/menu/properties.png", Check::No,
     TR("Edit properties of selected tree item, or selected view")},

    {KV_ACTION(actionView_Toolbar), TR("&Toolbar"), "", Check::On, TR("Show or hide the toolbar"), TR("Toolbar")},
    // The status bar action keeps Qt's text heuristic for its menu role.
    {KV_ACTION(actionView_StatusBar), TR("&Status Bar"), "", Check::On, TR("Show or hide the status bar"), nullptr,
     QAction::TextHeuristicRole},
    {KV_ACTION(actionView_GeoInfo), TR("Part &Information"), ":/icons/toolbar/view_geo_info.svg", Check::Off,
     TR("Show/Hide part information window")},
    {KV_ACTION(actionView_ProjectTree), TR("&Project Tree"), ":/icons/menu/projecttree.png", Check::On,
     TR("Show/Hide project tree")},
    {KV_ACTION(actionView_NCFileList), TR("&NC File List"), ":/icons/menu/nclist.png", Check::On,
     TR("Show/Hide NC File list")},
    {KV_ACTION(actionView_Thumbwheels), TR("Thumb&wheels"), ":/gfx/wheels/tw_roty_1.png", Check::On,
     TR("Show/Hide thumbwheels")},
    {KV_ACTION(actionView_Layout), TR("&Layout..."), ":/icons/toolbar/view_layout.png", Check::No,
     TR("Change layout of the drawing views"), TR("Views Layout")},
    {KV_ACTION(actionView_Objects), TR("It&ems Visible..."), ":/icons/toolbar/view_objects.png", Check::No,
     TR("Change the visibility of items in the drawing")},

    {KV_ACTION(actionView_ToolbarBtnSize_16), TR("Extra Small"), "", Check::Off},
    {KV_ACTION(actionView_ToolbarBtnSize_24), TR("Small"), "", Check::Off},
    {KV_ACTION(actionView_ToolbarBtnSize_32), TR("Medium"), "", Check::Off},
    {KV_ACTION(actionView_ToolbarBtnSize_48), TR("Large"), "", Check::Off},
    {KV_ACTION(actionView_ToolbarBtnSize_64), TR("Extra Large"), "", Check::Off},

    {KV_ACTION(actionView_Top), TR("&Top View"), ":/icons/toolbar/viewpoint_top.svg", Check::No,
     TR("Set viewpoint of the active view to top view")},
    {KV_ACTION(actionView_Front), TR("&Front View"), ":/icons/toolbar/viewpoint_front.svg", Check::No,
     TR("Set viewpoint of the active view to front view")},
    {KV_ACTION(actionView_Left), TR("&Left View"), ":/icons/toolbar/viewpoint_left.svg", Check::No,
     TR("Set viewpoint of the active view to left view")},
    {KV_ACTION(actionView_Bottom), TR("&Bottom View"), ":/icons/toolbar/viewpoint_bottom.svg", Check::No,
     TR("Set viewpoint of the active view to bottom view")},
    {KV_ACTION(actionView_Back), TR("B&ack View"), ":/icons/toolbar/viewpoint_back.svg", Check::No,
     TR("Set viewpoint of the active view to back view")},
    {KV_ACTION(actionView_Right), TR("&Right View"), ":/icons/toolbar/viewpoint_right.svg", Check::No,
     TR("Set viewpoint of the active view to right view")},
    {KV_ACTION(actionView_Isometric), TR("&Isometric View"), ":/icons/toolbar/viewpoint_iso.svg", Check::No,
     TR("Set viewpoint of the active view to isometric view")},
    {KV_ACTION(actionView_Default), TR("&Default View"), ":/icons/toolbar/viewpoint_default.svg", Check::No,
     TR("Set viewpoint of the active view to default view")},
    {KV_ACTION(actionView_Previous), TR("&Previous View"), ":/icons/toolbar/viewpoint_prev.png", Check::No,
     TR("Set viewpoint of the active view to previous settings")},
    {KV_ACTION(actionView_Next), TR("&Next View"), ":/icons/toolbar/viewpoint_next.png", Check::No,
     TR("Set viewpoint of the active view to next settings"), TR("Next View")},
    {KV_ACTION(actionView_Viewpoint), TR("&Custom..."), ":/icons/toolbar/viewpoint_custom.png", Check::No,
     TR("Change the viewpoint of the active view"), TR("Custom Viewpoint")},

    {KV_ACTION(actionView_ZoomIn), TR("Zoom &In"), ":/icons/toolbar/view_mouse_zoom_pos.png", Check::No,
     TR("Zoom in the active view")},
    {KV_ACTION(actionView_ZoomOut), TR("Zoom &Out"), ":/icons/toolbar/view_mouse_zoom_pos.png", Check::No,
     TR("Zoom out the active view")},
    {KV_ACTION(actionView_ZoomAll), TR("Zoom &All (100%)"), ":/icons/toolbar/view_mouse_zoom_all.png", Check::No,
     TR("Display all in the active view (100%)")},
    {KV_ACTION(actionView_ZoomCustom), TR("&Custom..."), ":/icons/toolbar/viewpoint_custom.png", Check::No,
     TR("Change the viewpoint of the active view"), TR("Custom Viewpoint")},

    {KV_ACTION(actionView_MouseRotation), TR("&Rotation"), ":/icons/toolbar/view_mouse_rotate.png", Check::Off,
     TR("Enable rotation with mouse"), TR("Rotation\n\nUse SHIFT or middle mouse button to toggle with panning")},
    {KV_ACTION(actionView_MousePanning), TR("&Panning"), ":/icons/toolbar/view_mouse_pan.png", Check::Off,
     TR("Enable panning with mouse"), TR("Panning\n\nUse SHIFT or middle mouse button to toggle with rotation")},
    {KV_ACTION(actionView_MouseZooming), TR("&Zooming"), ":/icons/toolbar/view_mouse_zoom_pos.png", Check::Off,
     TR("Enable zooming with mouse")},
    {KV_ACTION(actionView_MouseZoomWindow), TR("Zoom &Window"), ":/icons/toolbar/view_mouse_zoom_window.png",
     Check::Off, TR("Enable zooming to a window drawn using the mouse")},
    {KV_ACTION(actionView_Measuring), TR("&Measuring"), ":/icons/toolbar/view_mouse_ruler.svg", Check::Off,
     TR("Enable measuring with mouse"),
     TR("Measuring\n\nThe results are shown on the Status bar\n(the bottom of the Kelvora window).\n\n"
        "SHIFT: show other unit\nALT: also show diagonal and angles\nCTRL: show pixels")},

    {KV_ACTION(actionParameters_EditProject), TR("&Project Parameters..."), ":/icons/project/project.png",
     Check::No, TR("Edit project parameters in a dialog")},
    {KV_ACTION(actionParameters_EditPart), TR("P&art Parameters..."), ":/icons/project/part.png", Check::No,
     TR("Edit part parameters in a dialog")},
    {KV_ACTION(actionParameters_EditOperation), TR("&Operation Parameters..."), ":/icons/project/operation.png",
     Check::No, TR("Edit operation parameters in a dialog")},

    {KV_ACTION(actionCalculateToolpaths), TR("&Calculate Toolpaths"), ":/icons/toolbar/create_toolpaths.png",
     Check::No, TR("Calculate the toolpaths for all operations")},
    {KV_ACTION(actionWriteNcFile), TR("&Write NC-program File..."), ":/icons/toolbar/create_ncfile.png", Check::No,
     TR("Write NC-program File for the active part")},
    {KV_ACTION(actionSendToolpaths), TR("Send &Toolpaths to Machine..."), ":/icons/misc/millingmachine.png",
     Check::No, TR("Send Toolpaths of the active part to the output")},
    {KV_ACTION(actionCalculateMillingTime), TR("&Estimate Machining Time"), ":/icons/menu/timeclock.png", Check::No,
     TR("Estimate the amount of time the currently selected machine will take to mill with the current settings")},
    {KV_ACTION(actionShowSimulation), TR("Show &Simulation"), ":/icons/toolbar/simulation.png", Check::Off,
     TR("Calculate and show a simulation of the milling process ")},
    {KV_ACTION(actionShowAnimation), TR("Show &Animation"), ":/icons/toolbar/animate_toolpaths.png", Check::Off,
     TR("Show an animation of the milling process ")},
    {KV_ACTION(actionCalculateAllToolpaths), TR("&Calculate All Toolpaths"), ":/icons/toolbar/create_toolpaths.png",
     Check::No, TR("Calculate all toolpaths for all parts")},
    {KV_ACTION(actionCalculateZGrids), TR("Calculate &Z-grids"), ":/icons/menu/zgrid.svg", Check::No,
     TR("Calculate the Z-grids of all the operations")},
    {KV_ACTION(actionCalculateAllZGrids), TR("Calculate &All Z-grids"), ":/icons/menu/zgrid.svg", Check::No,
     TR("Calculate all Z-grids for all parts")},
    {KV_ACTION(actionSendNcProgram), TR("Send &NC-program File to Machine..."), ":/icons/misc/millingmachine.png",
     Check::No, TR("Send NC-program File to the output")},
    {KV_ACTION(actionExportZGrid), TR("&Export Z-grid As..."), ":/icons/menu/zgrid.svg", Check::No,
     TR("Export the Z-grid as bitmap, STL or point cloud")},
    {KV_ACTION(actionExportSimulation), TR("Export &Simulation As..."), ":/icons/toolbar/simulation.png", Check::No,
     TR("Export the simulation as bitmap, STL or point cloud"), TR("Export Simulation As")},

    {KV_ACTION(actionLibrary_Machines), TR("Library of &Machines..."), ":/icons/misc/millingmachine.png", Check::No,
     TR("Open the machine library")},
    {KV_ACTION(actionLibrary_Postprocessors), TR("Library of P&ostprocessors..."), ":/icons/menu/postproc.png",
     Check::No, TR("Open the postprocessor library")},
    {KV_ACTION(actionLibrary_Cutters), TR("Library of &Cutters..."), ":/gfx/options/cutters.svg", Check::No,
     TR("Open the cutter library")},
    {KV_ACTION(actionDefault_Project), TR("Default &Project Parameters..."), ":/icons/project/project.png", Check::No,
     TR("Edit the default project parameters")},
    {KV_ACTION(actionDefault_Part), TR("Default P&art Parameters..."), ":/icons/project/part.png", Check::No,
     TR("Edit the parameters of the default part")},
    {KV_ACTION(actionDefault_VectorOperation), TR("Default &Vector Operation Parameters..."),
     ":/icons/project/operation2D.png", Check::No, TR("Edit the parameters of the default vector operations")},
    {KV_ACTION(actionDefault_GeometryOperation), TR("Default &Geometry Operation Parameters..."),
     ":/icons/project/operation.png", Check::No, TR("Edit the parameters of the default operations")},
    {KV_ACTION(actionDefault_BitmapOperation), TR("Default &Bitmap Operation Parameters..."),
     ":/icons/project/operationBMP.png", Check::No, TR("Edit the parameters of the default Bitmap operations")},
    {KV_ACTION(actionDefault_ItemsVisible), TR("Default &Items Visible..."), ":/icons/toolbar/view_objects.png",
     Check::No, TR("Edit the default view settings")},
    {KV_ACTION(actionDefault_Viewpoint), TR("Default Vie&wpoint..."), ":/icons/toolbar/viewpoint_custom.png"},
    {KV_ACTION(actionPreferences), TR("Pr&eferences..."), ":/icons/menu/preferences.png", Check::No,
     TR("Edit the preferences of the application"), nullptr, QAction::PreferencesRole},

    {KV_ACTION(actionHelp), TR("Kelvora &Help"), ":/icons/toolbar/help_kelvora.png", Check::No,
     TR("Display the help topics viewer"), TR("Help Topics")},
    {KV_ACTION(actionQuickStart), TR("&Quick Start"), ":/icons/toolbar/help_kelvora.png", Check::No,
     TR("Display help for new users how to quickly learn to work with Kelvora")},
    {KV_ACTION(actionCreateProblemReport), TR("Create &Problem Report..."), ":/icons/menu/problemreport.png",
     Check::No, TR("Create a ZIP file with all data to reproduce a problem")},
    {KV_ACTION(actionCheckForUpdate), TR("&Check for Update"), ":/icons/menu/refresh.png", Check::No,
     TR("Check online if an update is available"), nullptr, QAction::ApplicationSpecificRole},
    {KV_ACTION(actionAbout), TR("&About Kelvora"), ":/icons/menu/about.png", Check::No,
     TR("Display program information, version number and copyright"), nullptr, QAction::AboutRole},

    {KV_ACTION(actionProject_New), TR("New Project"), ":/icons/toolbar/file_new.png", Check::No,
     TR("Create a new project")},
};

using MenuMember = MenuBarMenu* MainWindowForm::*;

struct MenuEntry {
    MenuMember member;
    const char* name;
    const char* title;
    const char* icon;
    MenuMember parent;  // null: the menu bar
};

#define KV_MENU(member) &MainWindowForm::member, #member

// Menu-bar menus in menu-bar order, each followed by its submenus. The toolbar button size
// menu is a plain menu without help page and is made apart.
const MenuEntry kMenus[] = {
    {KV_MENU(menuFile), TR("&File"), "", nullptr},
    {KV_MENU(menuProject_New), TR("&New Project"), ":/icons/toolbar/file_new.png", &MainWindowForm::menuFile},
    {KV_MENU(menuProject_OpenRecent), TR("Open &Recent Project"), ":/icons/menu/recentfilelist.png",
     &MainWindowForm::menuFile},
    {KV_MENU(menuPrint_Image), TR("&Print Image"), ":/icons/toolbar/file_print.png", &MainWindowForm::menuFile},
    {KV_MENU(menuPrint_ProjectData), TR("Print Project &Data"), ":/icons/toolbar/file_print.png",
     &MainWindowForm::menuFile},
    {KV_MENU(menuEdit), TR("&Edit"), "", nullptr},
    {KV_MENU(menuView), TR("&View"), "", nullptr},
    {KV_MENU(menuViewpoint), TR("&Viewpoint"), ":/icons/toolbar/viewpoint_custom.png", &MainWindowForm::menuView},
    {KV_MENU(menuZoom), TR("&Zoom"), ":/icons/toolbar/view_zoom.png", &MainWindowForm::menuView},
    {KV_MENU(menuMouseFunction), TR("&Mouse Function"), ":/icons/menu/mousefunction.png", &MainWindowForm::menuView},
    {KV_MENU(menuParameters), TR("&Parameters"), "", nullptr},
    {KV_MENU(menuCreate), TR("&Create"), "", nullptr},
    {KV_MENU(menuCreateExtra), TR("E&xtra"), "", &MainWindowForm::menuCreate},
    {KV_MENU(menuOptions), TR("&Options"), "", nullptr},
    {KV_MENU(menuHelp), TR("&Help"), "", nullptr},
};

const char* const kToolbarButtonSizeTitle = TR("Toolbar Button Size");

#undef KV_MENU
#undef KV_ACTION
#undef TR

// Fixed shortcuts: a standard key takes the platform's binding; a list of sequences is
// separated by "; ". Where a platform binds nothing to save-as and quit, the common keys
// stand in, so these commands keep a key everywhere.
struct ShortcutEntry {
    FormAction member;
    std::variant<QKeySequence::StandardKey, const char*> keys;
    const char* fallback = nullptr;
};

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
    Entry(QAction* a)
        : action(a)
    {
    }
    Entry(QMenu* m)
        : menu(m)
    {
    }
    Entry(std::nullptr_t) {}
    QAction* action = nullptr;
    QMenu* menu = nullptr;
};

void fill(QMenu* menu, std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries) {
        if (e.action)
            menu->addAction(e.action);
        else if (e.menu)
            menu->addAction(e.menu->menuAction());
        else
            menu->addSeparator();
    }
}

void fill(QToolBar* bar, std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries) {
        if (e.action)
            bar->addAction(e.action);
        else
            bar->addSeparator();
    }
}

QString tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

} // namespace

void MainWindowForm::setupUi(QMainWindow* window)
{
    ensureToolkitResources();
    if (window->objectName().isEmpty())
        window->setObjectName(kContext);
    window->resize(1080, 760);
    window->setWindowTitle(QStringLiteral("Kelvora"));
    window->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    window->setDocumentMode(true);

    for (const ActionEntry& entry : kActions) {
        auto* action = new QAction(window);
        action->setObjectName(entry.name);
        if (*entry.icon)
            action->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        action->setMenuRole(entry.role);
        if (entry.check != Check::No) {
            action->setCheckable(true);
            action->setChecked(entry.check == Check::On);
        }
        this->*entry.member = action;
    }

    mouseFunctionGroup = new QActionGroup(window);
    mouseFunctionGroup->setObjectName("mouseFunctionGroup");
    for (QAction* a : {actionView_MouseRotation, actionView_MousePanning, actionView_MouseZooming,
                       actionView_MouseZoomWindow, actionView_Measuring})
        mouseFunctionGroup->addAction(a);
    toolbarButtonSizeGroup = new QActionGroup(window);
    toolbarButtonSizeGroup->setObjectName("toolbarButtonSizeGroup");
    for (QAction* a : {actionView_ToolbarBtnSize_16, actionView_ToolbarBtnSize_24, actionView_ToolbarBtnSize_32,
                       actionView_ToolbarBtnSize_48, actionView_ToolbarBtnSize_64})
        toolbarButtonSizeGroup->addAction(a);

    centralWidget = new QWidget(window);
    centralWidget->setObjectName("centralWidget");
    window->setCentralWidget(centralWidget);

    menuBar = new MenuBar(window);
    menuBar->setObjectName("menuBar");
    menuBar->setGeometry(0, 0, 1080, 22);
    for (const MenuEntry& entry : kMenus) {
        QWidget* parent = entry.parent ? static_cast<QWidget*>(this->*entry.parent) : menuBar;
        auto* menu = new MenuBarMenu(parent);
        menu->setObjectName(entry.name);
        if (*entry.icon)
            menu->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        this->*entry.member = menu;
    }
    menuViewpoint->setMinimumSize(1, 0);
    menuToolbarButtonSize = new QMenu(menuView);
    menuToolbarButtonSize->setObjectName("menuToolbarButtonSize");
    window->setMenuBar(menuBar);

    mainToolBar = new QToolBar(window);
    mainToolBar->setObjectName("mainToolBar");
    window->addToolBar(Qt::TopToolBarArea, mainToolBar);
    statusBar = new QStatusBar(window);
    statusBar->setObjectName("statusBar");
    window->setStatusBar(statusBar);

    for (QMenu* menu : {menuFile, menuEdit, menuView, menuParameters, menuCreate, menuOptions, menuHelp})
        menuBar->addAction(menu->menuAction());
    fill(menuFile, {menuProject_New, actionProject_Open, menuProject_OpenRecent, nullptr, actionProject_Save,
                    actionProject_SaveAs, nullptr, actionProject_LoadVectorFile, actionProject_SaveVectorDataAs,
                    actionProject_LoadGeometryFile, actionProject_SaveGeometryDataAs, actionProject_LoadBitmapFile,
                    actionProject_SaveBitmapDataAs, nullptr, menuPrint_Image, menuPrint_ProjectData, nullptr,
                    actionShowStartScreen, actionStartWizard, actionStartCustomWizard, actionRunScript, nullptr,
                    actionProgram_Exit});
    fill(menuProject_New, {actionVector_Project_New, actionGeometry_Project_New, actionBitmap_Project_New});
    fill(menuPrint_Image, {actionPrintImage, actionPrintImagePreview, actionPrintImagePageSetup});
    fill(menuPrint_ProjectData, {actionPrintProjectData, actionPrintProjectDataPreview,
                                 actionPrintProjectDataPageSetup});
    fill(menuEdit, {actionEdit_Copy, nullptr, actionEdit_Properties});
    fill(menuView, {actionView_Toolbar, menuToolbarButtonSize, actionView_StatusBar, nullptr, actionView_GeoInfo,
                    actionView_ProjectTree, actionView_NCFileList, actionView_Thumbwheels, actionView_Layout,
                    actionView_Objects, nullptr, menuViewpoint, menuZoom, menuMouseFunction});
    fill(menuToolbarButtonSize, {actionView_ToolbarBtnSize_16, actionView_ToolbarBtnSize_24,
                                 actionView_ToolbarBtnSize_32, actionView_ToolbarBtnSize_48,
                                 actionView_ToolbarBtnSize_64});
    fill(menuViewpoint, {actionView_Top, actionView_Front, actionView_Left, actionView_Bottom, actionView_Back,
                         actionView_Right, nullptr, actionView_Isometric, actionView_Default, actionView_Previous,
                         actionView_Next, nullptr, actionView_Viewpoint});
    fill(menuZoom, {actionView_ZoomIn, actionView_ZoomOut, actionView_ZoomAll, nullptr, actionView_ZoomCustom});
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
    fill(menuHelp, {actionHelp, actionQuickStart, nullptr, actionCreateProblemReport, nullptr, actionCheckForUpdate,
                    nullptr, actionAbout});

    fill(mainToolBar, {actionProject_New, actionProject_Open, actionProject_Save, nullptr,
                       actionProject_LoadVectorFile, actionProject_LoadGeometryFile, actionProject_LoadBitmapFile,
                       nullptr, actionCalculateToolpaths, actionShowSimulation, actionShowAnimation, actionWriteNcFile,
                       nullptr, actionPrintImage, actionPrintImagePreview, nullptr, actionView_GeoInfo,
                       actionView_Layout, actionView_Objects, nullptr, actionView_Viewpoint, actionView_Top,
                       actionView_Front, actionView_Left, actionView_Bottom, actionView_Back, actionView_Right,
                       actionView_Isometric, actionView_Default, actionView_Previous, actionView_Next, nullptr,
                       actionView_MouseRotation, actionView_MousePanning, actionView_MouseZooming,
                       actionView_MouseZoomWindow, actionView_Measuring, nullptr, actionView_ZoomAll, nullptr,
                       actionHelp});

    assignShortcuts();
    retranslateUi();
}

void MainWindowForm::retranslateUi()
{
    for (const ActionEntry& entry : kActions) {
        QAction* action = this->*entry.member;
        action->setText(tr(entry.text));
        if (entry.toolTip)
            action->setToolTip(tr(entry.toolTip));
        action->setStatusTip(*entry.statusTip ? tr(entry.statusTip) : QString());
    }
    for (const MenuEntry& entry : kMenus)
        (this->*entry.member)->setTitle(tr(entry.title));
    menuToolbarButtonSize->setTitle(tr(kToolbarButtonSizeTitle));
}

void MainWindowForm::assignShortcuts()
{
    for (const ShortcutEntry& entry : kShortcuts) {
        QAction* action = this->*entry.member;
        const auto* standard = std::get_if<QKeySequence::StandardKey>(&entry.keys);
        QList<QKeySequence> keys = standard ? QKeySequence::keyBindings(*standard)
                                            : QKeySequence::listFromString(
                                                  QString::fromLatin1(std::get<const char*>(entry.keys)),
                                                  QKeySequence::PortableText);
        if (keys.isEmpty() && entry.fallback)
            keys = {QKeySequence(QString::fromLatin1(entry.fallback), QKeySequence::PortableText)};
        action->setShortcuts(keys);
    }
}

QList<QAction*> MainWindowForm::actions() const
{
    QList<QAction*> all;
    all.reserve(std::size(kActions));
    for (const ActionEntry& entry : kActions)
        all.append(this->*entry.member);
    return all;
}

QList<QMenu*> MainWindowForm::menus() const
{
    return {menuFile, menuProject_New, menuProject_OpenRecent, menuPrint_Image, menuPrint_ProjectData, menuEdit,
            menuView, menuToolbarButtonSize, menuViewpoint, menuZoom, menuMouseFunction, menuParameters,
            menuCreate, menuCreateExtra, menuOptions, menuHelp};
}

} // namespace kelvora
