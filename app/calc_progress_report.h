#pragma once
// What the calculation's progress dialog tells a listener beside its widgets, on the GUI thread:
// the batch output, which nobody watches, writes it on the error output.

#include <QString>

namespace kelvora {

class ICalcProgressReport {
public:
    virtual ~ICalcProgressReport() = default;
    // Once per run: the threads of the first overall report that has them.
    virtual void threadsKnown(unsigned threads) = 0;
    // A calculation took a progress row: its caption ("'operation' of 'part'").
    virtual void calculationStarted(const QString& caption) = 0;
    // Every overall report of the run.
    virtual void overallProgress(int percent, int finishedJobs, int totalJobs) = 0;
};

} // namespace kelvora
