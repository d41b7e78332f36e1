#pragma once
// The main window's form built in code: every command as an action, the menu bar with its
// menus, the main toolbar and the status bar. The window keeps the actions' states; the
// connections to the command controller live in action_connections.

#include <QList>

class MenuBar;
class MenuBarMenu;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QWidget;

namespace kelvora {

// A plain structure of object pointers, owned through Qt parenthood: actions, action groups
// and the toolbar by the window, menus by the menu bar or their parent menu. Each member is
// named by its object name. Texts are translated in the context "MainWindowClass".
class MainWindowForm {
public:
    // File
    QAction* actionProject_Open = nullptr;
    QAction* actionProject_Save = nullptr;
    QAction* actionProject_SaveAs = nullptr;
    QAction* actionProject_LoadVectorFile = nullptr;
    QAction* actionProject_SaveVectorDataAs = nullptr;
    QAction* actionProject_LoadGeometryFile = nullptr;
    QAction* actionProject_SaveGeometryDataAs = nullptr;
    QAction* actionProject_LoadBitmapFile = nullptr;
    QAction* actionProject_SaveBitmapDataAs = nullptr;
    QAction* actionShowStartScreen = nullptr;
    QAction* actionStartWizard = nullptr;
    QAction* actionStartCustomWizard = nullptr;
    QAction* actionRunScript = nullptr;
    QAction* actionProgram_Exit = nullptr;
    // File / New Project; the toolbar's "New Project" button
    QAction* actionVector_Project_New = nullptr;
    QAction* actionGeometry_Project_New = nullptr;
    QAction* actionBitmap_Project_New = nullptr;
    QAction* actionProject_New = nullptr;
    // File / Print Image, File / Print Project Data
    QAction* actionPrintImage = nullptr;
    QAction* actionPrintImagePreview = nullptr;
    QAction* actionPrintImagePageSetup = nullptr;
    QAction* actionPrintProjectData = nullptr;
    QAction* actionPrintProjectDataPreview = nullptr;
    QAction* actionPrintProjectDataPageSetup = nullptr;
    // Edit
    QAction* actionEdit_Copy = nullptr;
    QAction* actionEdit_Properties = nullptr;
    // View
    QAction* actionView_Toolbar = nullptr;
    QAction* actionView_StatusBar = nullptr;
    QAction* actionView_GeoInfo = nullptr;
    QAction* actionView_ProjectTree = nullptr;
    QAction* actionView_NCFileList = nullptr;
    QAction* actionView_Thumbwheels = nullptr;
    QAction* actionView_Layout = nullptr;
    QAction* actionView_Objects = nullptr;
    // View / Toolbar Button Size: the size in pixels ends the object name
    QAction* actionView_ToolbarBtnSize_16 = nullptr;
    QAction* actionView_ToolbarBtnSize_24 = nullptr;
    QAction* actionView_ToolbarBtnSize_32 = nullptr;
    QAction* actionView_ToolbarBtnSize_48 = nullptr;
    QAction* actionView_ToolbarBtnSize_64 = nullptr;
    // View / Viewpoint
    QAction* actionView_Top = nullptr;
    QAction* actionView_Front = nullptr;
    QAction* actionView_Left = nullptr;
    QAction* actionView_Bottom = nullptr;
    QAction* actionView_Back = nullptr;
    QAction* actionView_Right = nullptr;
    QAction* actionView_Isometric = nullptr;
    QAction* actionView_Default = nullptr;
    QAction* actionView_Previous = nullptr;
    QAction* actionView_Next = nullptr;
    QAction* actionView_Viewpoint = nullptr;
    // View / Zoom
    QAction* actionView_ZoomIn = nullptr;
    QAction* actionView_ZoomOut = nullptr;
    QAction* actionView_ZoomAll = nullptr;
    QAction* actionView_ZoomCustom = nullptr;
    // View / Mouse Function
    QAction* actionView_MouseRotation = nullptr;
    QAction* actionView_MousePanning = nullptr;
    QAction* actionView_MouseZooming = nullptr;
    QAction* actionView_MouseZoomWindow = nullptr;
    QAction* actionView_Measuring = nullptr;
    // Parameters
    QAction* actionParameters_EditProject = nullptr;
    QAction* actionParameters_EditPart = nullptr;
    QAction* actionParameters_EditOperation = nullptr;
    // Create, Create / Extra
    QAction* actionCalculateToolpaths = nullptr;
    QAction* actionWriteNcFile = nullptr;
    QAction* actionSendToolpaths = nullptr;
    QAction* actionCalculateMillingTime = nullptr;
    QAction* actionShowSimulation = nullptr;
    QAction* actionShowAnimation = nullptr;
    QAction* actionCalculateAllToolpaths = nullptr;
    QAction* actionCalculateZGrids = nullptr;
    QAction* actionCalculateAllZGrids = nullptr;
    QAction* actionSendNcProgram = nullptr;
    QAction* actionExportZGrid = nullptr;
    QAction* actionExportSimulation = nullptr;
    // Options
    QAction* actionLibrary_Machines = nullptr;
    QAction* actionLibrary_Postprocessors = nullptr;
    QAction* actionLibrary_Cutters = nullptr;
    QAction* actionDefault_Project = nullptr;
    QAction* actionDefault_Part = nullptr;
    QAction* actionDefault_VectorOperation = nullptr;
    QAction* actionDefault_GeometryOperation = nullptr;
    QAction* actionDefault_BitmapOperation = nullptr;
    QAction* actionDefault_ItemsVisible = nullptr;
    QAction* actionDefault_Viewpoint = nullptr;
    QAction* actionPreferences = nullptr;
    // Help
    QAction* actionHelp = nullptr;
    QAction* actionQuickStart = nullptr;
    QAction* actionCreateProblemReport = nullptr;
    QAction* actionCheckForUpdate = nullptr;
    QAction* actionAbout = nullptr;

    // Both groups are exclusive and parented to the window.
    QActionGroup* mouseFunctionGroup = nullptr;
    QActionGroup* toolbarButtonSizeGroup = nullptr;

    QWidget* centralWidget = nullptr; // placeholder; the window puts its view set there
    MenuBar* menuBar = nullptr;
    MenuBarMenu* menuFile = nullptr;
    MenuBarMenu* menuProject_New = nullptr;
    MenuBarMenu* menuProject_OpenRecent = nullptr;
    MenuBarMenu* menuPrint_Image = nullptr;
    MenuBarMenu* menuPrint_ProjectData = nullptr;
    MenuBarMenu* menuEdit = nullptr;
    MenuBarMenu* menuView = nullptr;
    QMenu* menuToolbarButtonSize = nullptr;
    MenuBarMenu* menuViewpoint = nullptr;
    MenuBarMenu* menuZoom = nullptr;
    MenuBarMenu* menuMouseFunction = nullptr;
    MenuBarMenu* menuParameters = nullptr;
    MenuBarMenu* menuCreate = nullptr;
    MenuBarMenu* menuCreateExtra = nullptr;
    MenuBarMenu* menuOptions = nullptr;
    MenuBarMenu* menuHelp = nullptr;
    QToolBar* mainToolBar = nullptr;
    QStatusBar* statusBar = nullptr;

    // Builds everything on the window once: actions with object name, icon, menu role and
    // check state, the groups, the menus and the toolbar filled in order, the status bar and
    // the shortcuts, then all texts.
    void setupUi(QMainWindow* window);
    // Sets every action's text, tool tip and status tip and every menu's title again in the
    // current language; the window calls it on a language change. Texts changed at run time
    // (the load actions) go back to the form's; tool tips the form does not own stay.
    void retranslateUi();
    // Gives the actions their fixed shortcuts. The New Project actions are left alone: the
    // default one gets the standard New key when the menu is wired.
    void assignShortcuts();

    // Every action, in menu order and the toolbar-only one last.
    QList<QAction*> actions() const;
    // Every menu of the menu bar and below, in menu order.
    QList<QMenu*> menus() const;

private:
    void fillMenusAndToolBar();
};

// An action of the form named by its member, for tables that outlive any one window.
using FormAction = QAction* MainWindowForm::*;

} // namespace kelvora
