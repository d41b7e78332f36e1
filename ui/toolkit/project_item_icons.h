#pragma once
// The icons that show operations in lists and trees, active and switched off, by the
// operation's data kind (0 vector, 1 geometry, 2 bitmap). The maps point at the record's own
// icons, so a record is never copied or moved.

#include <QIcon>

#include <map>

namespace kelvora {
class OperationBase;
} // namespace kelvora

class ProjectItemIcons {
public:
    ProjectItemIcons();
    ProjectItemIcons(const ProjectItemIcons&) = delete;
    ProjectItemIcons& operator=(const ProjectItemIcons&) = delete;

    const QIcon& icon(const kelvora::OperationBase* operation) const;
    const QIcon& inactiveIcon(const kelvora::OperationBase* operation) const;
    // An unknown kind gives an empty icon.
    const QIcon& iconForType(int type) const;
    const QIcon& inactiveIconForType(int type) const;

private:
    QIcon m_operationIcon;
    QIcon m_operation2DIcon;
    QIcon m_operationBitmapIcon;
    QIcon m_inactiveOperationIcon;
    QIcon m_inactiveOperation2DIcon;
    QIcon m_inactiveOperationBitmapIcon;
    std::map<int, const QIcon*> m_active;
    std::map<int, const QIcon*> m_inactive;
};
