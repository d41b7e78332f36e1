#pragma once
// What the project tree, the NC file list and their context menus ask of the command
// controller beyond what every command's controller has (the project, the active scene, the
// refreshes): the commands their entries run and the refresh after a tree edit. The pane
// includes this, not the controller.

#include "app/commands/i_command_host.h"

class QAction;

namespace kelvora {

class OutputCommands;
class ProjectItem;
class TreeCommands;

class INaviPaneHost : public ICommandHost {
public:
    // The wizard or the animation holds the window: the pane runs no command.
    virtual bool isGUIModeActive() const = 0;
    // The main window's send command, whose icon the NC file list's entry shows; may be null.
    virtual const QAction* sendNcProgramAction() const = 0;

    virtual bool editItem(ProjectItem* item) = 0;
    virtual int setItemActive(ProjectItem* item, bool visible, bool withOthers, bool othersVisible) = 0;
    // The template choice and the questions before a part or operation is removed or moved.
    virtual TreeCommands& treeCommands() = 0;
    virtual bool isProjectNotesVisible() const = 0;
    virtual void onToggleProjectNotes() = 0;
    // Sends, opens and shows the files of the NC file list.
    virtual OutputCommands& output() = 0;

    virtual void refreshAfterTreeEdit() = 0;

protected:
    ~INaviPaneHost() = default;
};

} // namespace kelvora
