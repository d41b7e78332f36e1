#pragma once
// What the project tree's structure commands ask before they change the project: which
// template operation a new one copies, and the questions and warnings before a part or
// operation is removed or moved.

#include <QString>

class QWidget;

namespace kelvora {

class ICommandHost;
class OperationBase;
class Part;

class TreeCommands {
public:
    explicit TreeCommands(const ICommandHost& host);
    TreeCommands(const TreeCommands&) = delete;
    TreeCommands& operator=(const TreeCommands&) = delete;

    // A part's operation among all (type < 0) or among one data type (0 vector, 1 geometry,
    // 2 bitmap); asks the user only when more than one is a candidate, to edit it or to use it
    // as the template of a new one. Null when none or cancelled.
    OperationBase* selectOperation(Part* part, int type, bool edit);
    // The first-part tabs warning when removing or moving the part changes the first part
    // whose tabs others use (moving: direction 0 up, 1 down).
    void warnFirstPartRemoved(QWidget* parent, const Part* part);
    void warnFirstPartTabsChanged(QWidget* parent, const Part* part, int direction);
    // Ask before an operation is removed or moved (direction 0 up, 1 down); true to go on.
    bool confirmRemoveOperation(QWidget* parent, const OperationBase* operation);
    bool confirmMoveOperation(QWidget* parent, const OperationBase* operation, int direction);

    static QString firstPartTabsWarning();
    static QString moveOperationQuestion(const OperationBase& operation);
    static QString projectionOffNote();

private:
    const ICommandHost& m_host;
};

} // namespace kelvora
