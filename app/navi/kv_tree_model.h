#pragma once
// The item model of the project tree: the project, its parts and each part's operations in
// model order. It mirrors the project when rebuilt; the check boxes show the active part and
// the operations shown in the active view. Renames go to the model, or for the project to a
// rename of its file, through the host the shell installs.

#include "app/navi/kv_tree_item.h"

#include <QAbstractItemModel>

class QWidget;

namespace kelvora {

class Drawing_Scene;
class KvProject;
class ProjectItem;

// What the tree model asks of the shell.
class IKvTreeModelHost {
public:
    virtual ~IKvTreeModelHost() = default;
    // Renames the project file on disk and reports a failure itself; false when it failed.
    virtual bool renameProjectFile(const QString& name) = 0;
    // A part that is not the active part, or an operation of the active part.
    virtual bool isItemCheckable(const ProjectItem* item) const = 0;
    // The parent of the name warnings.
    virtual QWidget* messageParent() const = 0;
};

class KvTreeModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit KvTreeModel(IKvTreeModelHost& host, QObject* parent = nullptr);
    ~KvTreeModel() override;

    // Rebuilds the whole tree; null leaves no rows.
    void setProject(KvProject* project, Drawing_Scene* scene);
    KvProject* project() const { return m_project; }
    // Recomputes the parts' and operations' active flags; no reset, no signal.
    void refreshActiveStates(Drawing_Scene* scene);
    // The part or operation node showing item; otherwise the project's index.
    QModelIndex indexOf(const ProjectItem* item) const;
    // The root for an invalid index.
    KvTreeItem* itemFromIndex(const QModelIndex& index) const;
    QModelIndex projectIndex() const { return index(0, 0); }
    bool isProjectIndex(const QModelIndex& index) const { return index.isValid() && index == projectIndex(); }

    // Whether operation's drawing in scene is shown.
    static bool isOperationShown(const ProjectItem* operation, const Drawing_Scene* scene);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void checkChanged(QModelIndex index);

private:
    IKvTreeModelHost& m_host;
    KvTreeRootItem* m_root = nullptr;
    KvProject* m_project = nullptr;
};

} // namespace kelvora
