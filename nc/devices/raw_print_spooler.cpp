/*
 * Runs two command line programs for a job: opening asks lpstat about the queue and starts lp,
 * writing feeds lp's standard input, and closing ends that input and judges lp by how it exits.
 * The process object exists from a successful open until the close, and both writing and closing
 * test for it.
 */
#include "nc/devices/raw_print_spooler.h"

#include "foundation/platform/cancel_token.h"

#include <QProcess>

#include <stdexcept>

namespace kelvora {

namespace {

// Milliseconds a program may take to start; the limit below is for its end.
constexpr int startMs = 10000;
constexpr int finishMs = 60000;

std::string processText(QProcess& p)
{
    return QString::fromLocal8Bit(p.readAllStandardError()).trimmed().toStdString();
}

} // namespace

RawPrintSpooler::RawPrintSpooler(std::string printerName, platform::CancelToken* cancel)
    : m_printer(std::move(printerName)), m_cancel(cancel)
{
}

RawPrintSpooler::~RawPrintSpooler()
{
    // Reached with a running lp when the job was not closed: lp is killed, so that a partly
    // written job is not ended as if it were whole.
    if (m_lp && m_lp->state() != QProcess::NotRunning) {
        m_lp->kill();
        m_lp->waitForFinished(finishMs);
    }
}

int RawPrintSpooler::open()
{
    m_error.clear();
    // A name that starts with "-" would reach lpstat as an option.
    if (m_printer.empty() || m_printer.front() == '-') {
        m_error = "no printer \"" + m_printer + "\"";
        return 138;
    }
    const QString name = QString::fromStdString(m_printer);
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-p"), name});
    // A failed start, a timeout, a crash and a nonzero exit code all count as a missing printer.
    if (!lpstat.waitForStarted(startMs) || !lpstat.waitForFinished(finishMs)
        || lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0) {
        m_error = "printer \"" + m_printer + "\" not found";
        const std::string why = processText(lpstat);
        if (!why.empty())
            m_error += " (" + why + ")";
        return 138;
    }
    m_lp = std::make_unique<QProcess>();
    m_lp->start(QStringLiteral("lp"), {QStringLiteral("-d"), name, QStringLiteral("-o"), QStringLiteral("raw"),
                                       QStringLiteral("-t"), QStringLiteral("Kelvora Toolpath")});
    if (!m_lp->waitForStarted(startMs)) {
        m_error = "could not start lp (" + m_lp->errorString().toStdString() + ")";
        m_lp.reset();
        return 138;
    }
    return 0;
}

int RawPrintSpooler::write(const std::string& bytes)
{
    if (!m_lp || m_lp->state() != QProcess::Running)
        throw std::runtime_error("could not write to printer driver");
    m_lp->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // QProcess buffers what it is given, so the loop waits until the pipe has taken it. Waits of
    // at most 100 ms let a cancel be noticed soon.
    while (m_lp->bytesToWrite() > 0) {
        if (m_cancel && m_cancel->isCancelled()) {
            m_lp->kill();
            throw std::runtime_error("could not write to printer driver (cancelled)");
        }
        // A wait that times out is no failure by itself, as lp may be slow. The write is given up
        // when lp has ended as well.
        if (!m_lp->waitForBytesWritten(100) && m_lp->state() != QProcess::Running)
            throw std::runtime_error("could not write to printer driver (" + processText(*m_lp) + ")");
    }
    return 1;
}

int RawPrintSpooler::close()
{
    if (!m_lp)
        return 0;
    // The end of input is what tells lp that the job is complete; without it the wait below would
    // run into its limit.
    m_lp->closeWriteChannel();
    const bool finished = m_lp->waitForFinished(finishMs);
    int result = 0;
    if (!finished || m_lp->exitStatus() != QProcess::NormalExit || m_lp->exitCode() != 0) {
        // Reported, not swallowed: the job may not have reached the queue.
        m_error = "could not write to printer driver";
        const std::string why = processText(*m_lp);
        if (!why.empty())
            m_error += " (" + why + ")";
        if (!finished)
            m_lp->kill();
        result = -1;
    }
    // Dropped after success and failure alike, so a second close returns 0 and a later write
    // throws.
    m_lp.reset();
    return result;
}

} // namespace kelvora
