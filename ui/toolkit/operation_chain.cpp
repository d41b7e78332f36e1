/*
 * Drops a part's operations from the chain, backwards, so removals shift only visited indexes.
 */
#include "ui/toolkit/operation_chain.h"

#include "model/operation/operation_base.h"

void OperationChain::removeOperationsOfPart(const kelvora::Part* part)
{
    for (int i = size() - 1; i >= 0; --i)
        if (m_operations[i]->part() == part)
            m_operations.removeAt(i);
}
