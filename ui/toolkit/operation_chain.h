#pragma once
// A chain of operations as the chaining page edits it: the operations in machining order and
// the number its combo entry shows. The number lives only in the user interface.

#include <QList>
#include <QMetaType>

namespace kelvora {
class OperationBase;
class Part;
} // namespace kelvora

class OperationChain {
public:
    explicit OperationChain(int id = 0) : m_id(id) {}

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    const QList<kelvora::OperationBase*>& operations() const { return m_operations; }

    void append(kelvora::OperationBase* operation) { m_operations.append(operation); }
    bool removeOne(kelvora::OperationBase* operation) { return m_operations.removeOne(operation); }
    void swap(int i, int j) { m_operations.swapItemsAt(i, j); }
    int size() const { return static_cast<int>(m_operations.size()); }
    // Every operation of that part, from the last index to the first.
    void removeOperationsOfPart(const kelvora::Part* part);

private:
    QList<kelvora::OperationBase*> m_operations; // not owned
    int m_id;
};

Q_DECLARE_METATYPE(OperationChain*)
