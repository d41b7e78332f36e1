#pragma once
// The nodes of the project tree: the invisible root, the project, its parts and their
// operations. A node holds no project data but its active flag (the check box) and picks its
// icon from its kind, that flag and the item's validity, asked at every paint.

#include "ui/toolkit/project_item_icons.h"

#include <QIcon>
#include <QPointer>

#include <string>
#include <vector>

namespace kelvora {

class ProjectItem;

class KvTreeItem {
public:
    explicit KvTreeItem(ProjectItem* item = nullptr);
    virtual ~KvTreeItem();
    KvTreeItem(const KvTreeItem&) = delete;
    KvTreeItem& operator=(const KvTreeItem&) = delete;

    virtual std::string name() const;
    virtual const QIcon* icon() const;
    virtual void setActive(bool active) { m_active = active; }

    // Null when row is out of range.
    KvTreeItem* child(int row) const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    int row() const;
    // Takes ownership.
    void appendChild(KvTreeItem* child);
    bool isActive() const { return m_active; }
    KvTreeItem* parent() const { return m_parent; }
    // Null when the item is gone.
    ProjectItem* projectItem() const;

protected:
    QIcon m_activeIcon;
    QIcon m_inactiveIcon;
    QIcon m_activeErrorIcon;
    QIcon m_inactiveErrorIcon;

private:
    // Null once the item is gone and the tree not yet rebuilt: a paint meanwhile must not touch it.
    QPointer<ProjectItem> m_projectItem;
    bool m_active = false;
    std::vector<KvTreeItem*> m_children;
    KvTreeItem* m_parent = nullptr;
};

class KvTreeRootItem final : public KvTreeItem {};

class KvTreeItemProject final : public KvTreeItem {
public:
    explicit KvTreeItemProject(ProjectItem* project);
    const QIcon* icon() const override;
    void setActive(bool) override {}
};

class KvTreeItemPart final : public KvTreeItem {
public:
    explicit KvTreeItemPart(ProjectItem* part);
    const QIcon* icon() const override;
};

class KvTreeItemOperation final : public KvTreeItem {
public:
    explicit KvTreeItemOperation(ProjectItem* operation);
    const QIcon* icon() const override;

private:
    ProjectItemIcons m_icons;
};

} // namespace kelvora
