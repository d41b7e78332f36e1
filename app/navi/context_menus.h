#pragma once
// The context menus of the navigation pane (the project, a part, an operation and the NC file
// list) and of the main window's 3D views. Each is built on the stack when needed, decides its entries' state once at
// construction and calls the slots of the view it was built for
// (the views' menu those of the window's command controller).

#include "ui/toolkit/menus.h"

#include <QAction>
#include <QPoint>

#include <functional>

namespace kelvora {

class Drawing_Scene;
class KvProject;
class INaviPaneHost;
class KvNCListView;
class KvProjectTreeView;
class OperationBase;
class Part;

class ContextMenuProject final : public Menu {
    Q_OBJECT

public:
    ContextMenuProject(KvProjectTreeView* parent, KvProject* project, bool notesVisible);

public slots:
    void onShowNotes();
    void onShowFileLocation();

private:
    QAction m_actionEdit;
    QAction m_actionNotes;
    QAction m_actionAddPart;
    QAction m_actionRename;
    QAction m_actionShowLocation;
    KvProjectTreeView* m_view;
    KvProject* m_project;
};

class ContextMenuPart final : public Menu {
    Q_OBJECT

public:
    ContextMenuPart(KvProjectTreeView* parent, Part* part);

private:
    QAction m_actionEdit;
    QAction m_actionAddVector;
    QAction m_actionAddGeometry;
    QAction m_actionAddBitmap;
    QAction m_actionCopy;
    QAction m_actionMoveUp;
    QAction m_actionMoveDown;
    QAction m_actionRemove;
    QAction m_actionMakeCurrent;
    QAction m_actionRename;
    Part* m_part;
};

class ContextMenuOperation final : public Menu {
    Q_OBJECT

public:
    // scene: the active scene, where the operation's visibility is read (null: hidden).
    ContextMenuOperation(KvProjectTreeView* parent, OperationBase* operation, const Drawing_Scene* scene);

private:
    QAction m_actionEdit;
    QAction m_actionCopy;
    QAction m_actionMoveUp;
    QAction m_actionMoveDown;
    QAction m_actionRemove;
    QAction m_actionToggleVisible;
    QAction m_actionShowAlone;
    QAction m_actionShowAll;
    QAction m_actionRename;
    OperationBase* m_operation;
};

class ContextMenuNCProgram final : public Menu {
    Q_OBJECT

public:
    // selected: the number of selected entries.
    ContextMenuNCProgram(KvNCListView* parent, int selected);

private:
    QAction m_actionExclude;
    QAction m_actionDelete;
    QAction m_actionRename;
    QAction m_actionOpen;
    QAction m_actionShowLocation;
    QAction m_actionSend;
    QAction m_actionAdd;
    int m_selected;
};

// A 3D view's menu: the view's dialogs and the copy of its picture, on the window's commands.
class ContextMenuDrawView final : public ContextMenu {
    Q_OBJECT

public:
    // The window's commands the entries run.
    struct DrawViewCommands {
        std::function<void()> itemsVisible;
        std::function<void()> viewpoint;
        std::function<void()> copy;
    };
    explicit ContextMenuDrawView(const DrawViewCommands& commands);

private:
    QAction m_actionItemsVisible;
    QAction m_actionViewpoint;
    QAction m_actionCopy;
};

// Runs a context menu modally at a screen position; tests replace it to look at the menu
// instead. An empty function restores QMenu::exec.
using ContextMenuRunner = std::function<void(QMenu& menu, const QPoint& globalPos)>;
void setContextMenuRunner(ContextMenuRunner runner);
void runContextMenu(QMenu& menu, const QPoint& globalPos);

} // namespace kelvora
