#pragma once
// The progress of a batch output on the error output, for whoever waits for a long run: a line
// per phase (each calculation as it starts, the NC writing) and, while one phase runs long, its
// percentage at most every few seconds. A run of a few seconds says no more than its phases.

#include "app/calc_progress_report.h"
#include "app/progress_handler.h"

#include <QString>

#include <functional>
#include <set>

namespace kelvora {

class BatchProgressReport final : public ICalcProgressReport {
public:
    // Milliseconds of a steady clock.
    using Clock = std::function<long long()>;
    using Sink = std::function<void(const QString& line)>;
    // The least time between two percentage lines, and before the first of a phase.
    static constexpr long long kIntervalMs = 5000;

    // Without a sink the lines go to the error output; without a clock a steady one counts.
    explicit BatchProgressReport(Sink sink = {}, Clock clock = {});

    // "Calculating in N threads"; a new run of the calculation starts.
    void threadsKnown(unsigned threads) override;
    // "Calculating 'operation' of 'part'", once per caption and run.
    void calculationStarted(const QString& caption) override;
    // "Calculated N % (M of T calculations done)" when due.
    void overallProgress(int percent, int finishedJobs, int totalJobs) override;
    // A phase of another task (its progress caption), and its percentage when due.
    void phaseStarted(const QString& caption);
    void phaseProgress(int percent);

private:
    void startPhase();
    bool percentDue(int percent);

    Sink m_sink;
    Clock m_clock;
    std::set<QString> m_started;
    long long m_phaseStart = 0;
    long long m_lastLine = 0;
    int m_lastPercent = -1;
    QString m_phaseCaption;
};

// The NC writing's progress handler of a batch output: its dialog (over parent where a window
// runs the batch), and its caption and percentage told to the report.
class BatchWriteProgress final : public ProgressHandler {
public:
    BatchWriteProgress(BatchProgressReport& report, QWidget* parent) : ProgressHandler(parent), m_report(report) {}
    void setCaption(int progressId) override;
    bool setPercentage(int percentage) override;

private:
    BatchProgressReport& m_report;
};

} // namespace kelvora
