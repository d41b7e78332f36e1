/*
 * Keeps a share of the cores per thread, which scopes set and put back, and caps it at the
 * available cores.
 */
#include "foundation/platform/thread_budget.h"

#include "foundation/platform/available_cores.h"

#include <algorithm>

namespace kelvora::platform {

namespace {
thread_local int t_budget = 0;
} // namespace

int calculationThreads()
{
    const int hardware = availableCores();
    // A share of 8 on 4 cores gives 4.
    return t_budget > 0 ? std::min(t_budget, hardware) : hardware;
}

int grantedCalculationThreads()
{
    return t_budget;
}

ThreadBudgetScope::ThreadBudgetScope(int threads) : m_previous(t_budget)
{
    t_budget = std::max(threads, 0);
}

ThreadBudgetScope::~ThreadBudgetScope()
{
    t_budget = m_previous;
}

} // namespace kelvora::platform
