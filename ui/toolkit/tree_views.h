#pragma once
// Tree views: TreeView carries the list font; ProjectTreeWidget shows a project's parts and
// their operations and renames them in place, refusing names already used beside them.

#include "ui/toolkit/project_item_icons.h"

#include <QTreeView>
#include <QTreeWidget>

namespace kelvora {
class KvProject;
} // namespace kelvora

class TreeView : public QTreeView {
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);
};

class ProjectTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit ProjectTreeWidget(QWidget* parent = nullptr);
    // Null clears the tree.
    void setProject(kelvora::KvProject* project);

signals:
    void edited();

public slots:
    void onItemChanged(QTreeWidgetItem* item, int column);

private:
    ProjectItemIcons m_icons;
};
