#pragma once
// What the View menu's commands need of the main window: its actions, its view sets and the
// bars they show or hide. The window implements it, so the commands need not include the
// window (nor, through it, the controller that owns them).

namespace kelvora {

class KvDrawViewSet;
class KvMainViewSet;
class KvNaviViewSet;
class MainWindowForm;

class IViewWindow {
public:
    virtual const MainWindowForm& form() const = 0;
    // Null where the platform offers no OpenGL.
    virtual KvMainViewSet* mainViewSet() const = 0;
    virtual KvNaviViewSet* naviViewSet() const = 0;
    virtual KvDrawViewSet* drawViewSet() const = 0;
    virtual void setToolbarVisible(bool visible) = 0;
    virtual void setToolbarButtonSize(int size) = 0;
    virtual void setStatusBarVisible(bool visible) = 0;
    virtual void updateActiveView() = 0;

protected:
    ~IViewWindow() = default;
};

} // namespace kelvora
