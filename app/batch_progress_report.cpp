/*
 * Turns the progress of a calculation and of the NC writing into text lines for a sink. The start
 * of a phase resets the time and percentage marks, and percentDue uses them to decide whether a
 * percentage becomes a line. BatchWriteProgress passes its caption and percentage on to the report
 * and still lets its base class handle them.
 */
#include "app/batch_progress_report.h"

#include "app/batch_output_text.h"
#include "ui/toolkit/txt.h"

#include <chrono>
#include <cstdio>

namespace kelvora {

namespace {

long long steadyMilliseconds()
{
    using namespace std::chrono;
    // A steady clock does not jump when the system time is set; only the difference of two
    // readings has a meaning.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void toErrorOutput(const QString& line)
{
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

BatchProgressReport::BatchProgressReport(Sink sink, Clock clock)
    : m_sink(sink ? std::move(sink) : Sink(&toErrorOutput)),
      m_clock(clock ? std::move(clock) : Clock(&steadyMilliseconds))
{
}

void BatchProgressReport::startPhase()
{
    m_phaseStart = m_clock();
    // The phase start counts as a line, so the first percentage has to wait too; -1 lets 0 % pass.
    m_lastLine = m_phaseStart;
    m_lastPercent = -1;
}

bool BatchProgressReport::percentDue(int percent)
{
    const long long now = m_clock();
    // With a phase started at 0 ms, 10 % at 3000 ms is refused, 12 % at 5000 ms is due, and 12 %
    // at 11000 ms is refused because it is no higher. A refusal leaves both marks unchanged.
    if (percent <= m_lastPercent || now - m_lastLine < kIntervalMs)
        return false;
    m_lastLine = now;
    m_lastPercent = percent;
    return true;
}

void BatchProgressReport::threadsKnown(unsigned threads)
{
    startPhase();
    m_started.clear();
    m_sink(threads == 1 ? BatchOutputText::tr("Calculating in 1 thread")
                        : BatchOutputText::tr("Calculating in %1 threads").arg(threads));
}

void BatchProgressReport::calculationStarted(const QString& caption)
{
    if (caption.isEmpty() || !m_started.insert(caption).second)
        return;
    m_sink(BatchOutputText::tr("Calculating %1").arg(caption));
}

void BatchProgressReport::overallProgress(int percent, int finishedJobs, int totalJobs)
{
    if (percentDue(percent))
        m_sink(BatchOutputText::tr("Calculated %1 % (%2 of %3 calculations done)")
                   .arg(percent)
                   .arg(finishedJobs)
                   .arg(totalJobs));
}

void BatchProgressReport::phaseStarted(const QString& caption)
{
    startPhase();
    m_phaseCaption = caption;
    if (!caption.isEmpty())
        m_sink(caption);
}

void BatchProgressReport::phaseProgress(int percent)
{
    if (percentDue(percent))
        m_sink(BatchOutputText::tr("%1 %2 %").arg(m_phaseCaption).arg(percent));
}

void BatchWriteProgress::setCaption(int progressId)
{
    ProgressHandler::setCaption(progressId);
    m_report.phaseStarted(QString::fromStdString(::Txt::getProgressCaption(progressId)));
}

bool BatchWriteProgress::setPercentage(int percentage)
{
    m_report.phaseProgress(percentage);
    // The return value is the base class's own; the report has no influence on it.
    return ProgressHandler::setPercentage(percentage);
}

} // namespace kelvora
