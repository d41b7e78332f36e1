// Chains of operations, possibly across parts: each operation links to at most one next
// operation. Links come from user edits and from project files, so a walk never trusts a
// chain to end: every walk is bounded by the number of operations of the project.

#include "drivers/milling_machine.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "toolpath/core/type_root.h"

#include <algorithm>

namespace kelvora {

std::vector<OperationBase*> KvProject::allOperations() const
{
    std::vector<OperationBase*> all;
    for (Part* p : parts())
        for (OperationBase* operation : p->allOperations())
            all.push_back(operation);
    return all;
}

int KvProject::numberOfAllOperations() const
{
    int count = 0;
    for (Part* p : parts())
        count += p->numberOfOperations();
    return count;
}

OperationBase* KvProject::previousOperationInChain(const OperationBase* operation) const
{
    if (!operation)
        return nullptr;
    for (Part* p : parts())
        for (OperationBase* candidate : p->allOperations())
            if (candidate->chainedOperation() == operation)
                return candidate;
    return nullptr;
}

OperationBase* KvProject::firstOperationInChain(OperationBase* operation) const
{
    if (!operation)
        return nullptr;
    OperationBase* previous = previousOperationInChain(operation);
    if (!previous && !operation->chainedOperation())
        return nullptr;
    OperationBase* head = operation;
    const int limit = numberOfAllOperations();
    for (int steps = 0; previous && steps < limit; ++steps) {
        head = previous;
        if (head == operation)
            break; // a cycle: no operation comes first
        previous = previousOperationInChain(head);
    }
    return head;
}

int KvProject::appendChain(OperationBase* operation, std::vector<OperationBase*>& list) const
{
    const int limit = numberOfAllOperations() + 1;
    int steps = 0;
    for (OperationBase* current = operation; current && steps < limit; current = current->chainedOperation()) {
        if (steps > 0 && current == operation)
            break;
        list.push_back(current);
        ++steps;
    }
    return static_cast<int>(list.size());
}

std::vector<OperationBase*> KvProject::expandChains(const std::vector<OperationBase*>& list) const
{
    std::vector<OperationBase*> expanded;
    for (OperationBase* operation : list)
        appendChain(operation, expanded);
    return expanded;
}

namespace {

KvProject* projectOf(const OperationBase* operation)
{
    return operation && operation->part() ? operation->part()->project() : nullptr;
}

// True when next's chain reaches start: linking start -> next would close a cycle.
bool chainReaches(const OperationBase* next, const OperationBase* start, int limit)
{
    int steps = 0;
    for (const OperationBase* current = next; current && steps <= limit; current = current->chainedOperation()) {
        if (current == start)
            return true;
        ++steps;
    }
    return steps > limit; // a chain that does not end is no place to link into
}

} // namespace

bool OperationBase::setChainedOperation(OperationBase* next)
{
    if (next == chainedOperation())
        return true;
    if (!next) {
        m_startEndCommands.setChainedOperation(nullptr);
        setModified();
        return true;
    }
    KvProject* owner = projectOf(this);
    const int limit = owner ? owner->numberOfAllOperations() : 0;
    if (chainReaches(next, this, std::max(limit, 1)))
        return false;
    OperationBase* previous = owner ? owner->previousOperationInChain(next) : nullptr;
    if (previous)
        previous->setChainedOperation(nullptr);
    m_startEndCommands.setChainedOperation(next);
    setModified();
    return previous == nullptr;
}

bool OperationBase::removeFromChain()
{
    KvProject* owner = projectOf(this);
    if (OperationBase* previous = owner ? owner->previousOperationInChain(this) : nullptr) {
        OperationBase* next = chainedOperation();
        // unlink first, so that relinking the predecessor does not find this operation as
        // the one that links to next
        m_startEndCommands.setChainedOperation(nullptr);
        setModified();
        previous->setChainedOperation(next);
    }
    return setChainedOperation(nullptr);
}

bool OperationBase::isInChain() const
{
    if (chainedOperation())
        return true;
    const KvProject* owner = projectOf(this);
    return owner && owner->previousOperationInChain(this) != nullptr;
}

} // namespace kelvora
