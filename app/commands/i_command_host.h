#pragma once
// What the command controller's parts (printing, libraries, the tree's commands) need of the
// controller that wires them: the current project, the window their dialogs open over, the
// active view and the refreshes a command ends with. The parts include this, not the controller.

#include "app/commands/view_update.h"

class QWidget;

namespace kelvora {

class Drawing_Scene;
class KvProject;
class ProjectItem;

class ICommandHost {
public:
    // Null while no project is installed.
    virtual KvProject* project() const = 0;
    // The main window.
    virtual QWidget* dialogParent() const = 0;
    virtual int activeViewIndex() const = 0;
    // The active part's scene of the active view, or null.
    virtual Drawing_Scene* activeScene() const = 0;
    // The window's actions follow the project, the panes and the GUI mode.
    virtual void updateActionStates() = 0;
    // The item selected in the project tree; the project when none is.
    virtual ProjectItem* treeCurrentItem() const = 0;
    // Runs what the views need calculated to show their items: true when they show them;
    // errorCount receives the number of items that failed.
    virtual bool updateViews(ViewUpdate how = {}, int* errorCount = nullptr) = 0;
    // The refresh that most commands end with.
    virtual void refreshAll(bool updateSimulation = true) = 0;
    // The refreshes after new data, and of the views' layout.
    virtual void refreshAfterDataChange() = 0;
    virtual void refreshLayout() = 0;
    // The part information and the status bar follow the project.
    virtual void refreshInfo() = 0;
    // The views calculated and refreshed, with one warning for items that cannot be shown.
    virtual bool refreshViews(ViewUpdate how = {}) = 0;
    // The active part's window layout.
    virtual void applyActivePartLayout() = 0;
    // The refresh after a calculation or an NC output.
    virtual void refreshAfterCalculation() = 0;
    // The title's unsaved mark follows the project.
    virtual void checkMarkTitleBarProjectUnsaved() = 0;
    // The project's operations changed: the simulation's operation list reads them again.
    virtual void updateSimulationItems() = 0;

protected:
    ~ICommandHost() = default;
};

} // namespace kelvora
