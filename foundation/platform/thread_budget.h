#pragma once
// How many threads one calculation may use for its row-parallel work. The scheduler runs
// several calculations at once, each on its own worker; it grants each worker a share of the
// cores, so that workers times grid threads stay within the machine. The share belongs to the
// calling thread and holds while a ThreadBudgetScope lives.

namespace kelvora::platform {

// The calling thread's share, or the cores the process was given (availableCores) when none
// was granted.
int calculationThreads();
// The share granted to the calling thread; 0 when none.
int grantedCalculationThreads();

class ThreadBudgetScope {
public:
    // threads < 1 grants nothing (the process's cores apply).
    explicit ThreadBudgetScope(int threads);
    ~ThreadBudgetScope();
    ThreadBudgetScope(const ThreadBudgetScope&) = delete;
    ThreadBudgetScope& operator=(const ThreadBudgetScope&) = delete;

private:
    int m_previous;
};

} // namespace kelvora::platform
