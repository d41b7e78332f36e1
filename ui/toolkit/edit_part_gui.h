#pragma once
// The name checks that part and operation editors (the part dialog, the operation dialog, the
// project tree) share.

#include <QObject>

#include <string>

class QWidget;

namespace kelvora {
class Part;
class ProjectItem;
} // namespace kelvora

class EditPartGui : public QObject {
    Q_OBJECT

public:
    explicit EditPartGui(kelvora::Part* part = nullptr) : m_part(part) {}

    kelvora::Part* part() const { return m_part; }

    // False without a part; a name another part of the project has (case-sensitive) is
    // refused with a warning over parent.
    static bool checkPartNameUnique(kelvora::Part* part, const std::string& name, QWidget* parent, bool namedCaption);
    // Parts and operations; any other item is refused.
    static bool checkItemNameUnique(kelvora::ProjectItem* item, const std::string& name, QWidget* parent);
    static bool isNearlyZero(double value);

private:
    kelvora::Part* m_part = nullptr;
};
