#pragma once
// The View menu's commands on the 3D views and the window's panes: the viewpoints and zoom
// steps of the active view, the mouse tools of all views (the measuring tool's readings pass
// on as this controller's signals), the picture of the views for the clipboard, and the
// toggles of the toolbar, status bar, project tree, NC file list and thumb wheels, which
// follow their action's check. The window keeps the state; the commands only act on it.

#include <QObject>

namespace kelvora {

class ICommandHost;
class IViewWindow;

class ViewCommands : public QObject {
    Q_OBJECT

public:
    ViewCommands(ICommandHost& host, IViewWindow& window);
    ViewCommands(const ViewCommands&) = delete;
    ViewCommands& operator=(const ViewCommands&) = delete;

public slots:
    // The active view's viewpoints; previous and next step through its viewpoint history.
    void showTopView();
    void showFrontView();
    void showRightView();
    void showBottomView();
    void showBackView();
    void showLeftView();
    void showIsometricView();
    void showDefaultView();
    void showPreviousViewpoint();
    void showNextViewpoint();

    // The active scene's zoom; a zoom changes the project, so the title may take the mark.
    void zoomIn();
    void zoomOut();
    void zoomAll();

    // The mouse tool of every view that does not hold one of its kind yet.
    void useRotateTool();
    void usePanTool();
    void useZoomTool();
    void useZoomWindowTool();
    void useMeasuringTool();

    // The picture of the views goes to the clipboard.
    void copyViewImage();

    // The panes and bars follow their action's check.
    void toggleToolbar();
    void toggleStatusBar();
    void toggleProjectTree();
    void toggleNCFileList();
    void toggleThumbWheels();
    // The size comes from the end of the sending action's object name ("…_48").
    void chooseToolbarButtonSize();

signals:
    // The measuring tool was installed in at least one view.
    void measurementToolStarted();
    void measurementToolStopped();
    void measurementStarted();
    void measurementTaken(int horPX, int verPX, double horMM, double verMM, double xMM, double yMM, double zMM);
    void measurementStopped();

private:
    void setViewpoint(int code);
    void zoom(double value, int mode);

    ICommandHost& m_host;
    IViewWindow& m_window;
};

} // namespace kelvora
