#pragma once
// What the main window's views need of the application: their scenes, activation, the title's
// unsaved mark, the view context menu and the visible-items dialog. The application implements
// it and hands it to the view set; without one the views show nothing and only select.

#include <QPoint>

namespace kelvora {

class Drawing_ViewScene;

class IViewSetShell {
public:
    virtual ~IViewSetShell() = default;
    // The active part's scene of view 0 to 3, or null.
    virtual Drawing_ViewScene* viewScene(int viewIndex) = 0;
    // Makes the view current; true only when the current view changed (false while the window's
    // mode locks the views).
    virtual bool activateView(int viewIndex) = 0;
    virtual void checkMarkTitleBarProjectUnsaved() = 0;
    // Runs the draw view's context menu at the global position.
    virtual void showContextMenu(int viewIndex, const QPoint& globalPos) = 0;
    // The visible-items dialog of the current view (a left double click).
    virtual void showVisibleItems() = 0;
    // Draws every view again in full quality (the end of a thumb-wheel interaction).
    virtual void refreshAllViews() = 0;
};

} // namespace kelvora
