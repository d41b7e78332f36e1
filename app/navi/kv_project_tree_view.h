#pragma once
// The project tree in the upper half of the navigation pane: a part's box makes it the active
// part, an operation's box shows or hides it in the active view (Control: alone; Control and
// Shift: the whole part follows), F2 renames in place and a double-click opens the item's
// parameters. Every command ends in the command controller, which rebuilds the tree.

#include "ui/toolkit/tree_views.h"

#include <QAction>

namespace kelvora {

class KvTreeItem;
class KvTreeModel;
class INaviPaneHost;
class ProjectItem;

class KvProjectTreeView final : public TreeView {
    Q_OBJECT

public:
    KvProjectTreeView();

    // The controller the commands end in; set once by the main window.
    void setControl(INaviPaneHost* control) { m_control = control; }
    INaviPaneHost* control() const { return m_control; }
    void setModel(QAbstractItemModel* model) override;
    KvTreeModel* treeModel() const { return m_treeModel; }

    // Null without a valid current index.
    KvTreeItem* currentTreeItem() const;
    // The current project without a current index.
    ProjectItem* currentProjectItem() const;
    void selectProjectItem(const ProjectItem* item);
    void editCurrentItem();
    // False when the current item is the project: nothing was copied.
    bool copyCurrentItem();
    QAction& renameAction() { return m_renameAction; }
    QAction& removeAction() { return m_removeAction; }
    static QString removePartQuestion(const QString& partName);

signals:
    void currentProjectItemChanged(kelvora::ProjectItem* pItem);

public slots:
    void onContextMenu(const QPoint& point);
    void onProjectFilepathChanged(QString filePath);
    void onChangedCurrentItem(QModelIndex index);
    void onEdit();
    void onRename();
    void onCopy();
    void onMoveUp();
    void onMoveDown();
    void onRemove();
    void onAddPart();
    void onAddOperation();
    void onAdd2DOperation();
    void onAddBitmapOperation();
    void onActivatePart();
    void onActivateOperation();
    void onActivateAllOperations();
    void onActivateOperationAndHideOthers();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void onCheckChanged(const QModelIndex& index);
    void onDataChanged(const QModelIndex& index);
    bool isBusy() const;
    void setCheck(const QModelIndex& index, bool checked);
    // The operation rows beside the current operation's row, itself included.
    QModelIndexList operationSiblings(const QModelIndex& index) const;
    // The tree commands of kv_project_tree_commands.cpp.
    void move(int direction);
    void addOperation(int type);
    // After a copy or an addition: the rebuilt tree renames the new item in place.
    void startRenaming(const ProjectItem* item);

    QAction m_removeAction;
    QAction m_renameAction;
    INaviPaneHost* m_control = nullptr;
    KvTreeModel* m_treeModel = nullptr;
    QMetaObject::Connection m_checkConnection;
};

} // namespace kelvora
