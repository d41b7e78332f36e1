/*
 * Shows help pages in a separate Qt Assistant process that is started on demand and steered by
 * text commands on its standard input. showPage checks the help files, has ensureRunning start or
 * reuse the viewer, then sends one command. The process and the collection it was started with are
 * kept together: a different collection means a restart, and stop clears both.
 */
#include "help/help_assistant.h"

#include "foundation/preferences/preference_folders.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/application_context.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QUrl>

namespace kelvora {

namespace {

// The viewer opens its window before it reads commands; a start that takes longer than this
// counts as failed rather than freezing the program.
constexpr int kStartTimeoutMs = 10000;
// Limits each wait while stopping, and also the wait for a command to be written.
constexpr int kStopTimeoutMs = 3000;

const QString& homeTopic()
{
    static const QString home = QStringLiteral("HOME");
    return home;
}

} // namespace

HelpAssistant::HelpAssistant(const QString& helpNamespace) : m_namespace(helpNamespace), m_program(assistantPath()) {}

HelpAssistant::~HelpAssistant()
{
    stop();
}

// A copy beside the program wins over the one in the Qt installation; the latter path is returned
// without a check, which ensureRunning makes before starting.
QString HelpAssistant::assistantPath()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/assistant");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/assistant");
}

// A source set on the object comes first, then the preferences of the running application, and the
// default language's files when there is no application context.
HelpFiles HelpAssistant::files() const
{
    if (m_filesSource)
        return m_filesSource();
    if (const ApplicationContext* context = ApplicationContext::instance()) {
        const Preferences& preferences = context->preferences();
        return {preferences.helpCollectionFile(), preferences.helpFile()};
    }
    const QString english = QString::fromStdString(Preferences::defaultLanguage());
    return {languageFile(english, QStringLiteral(".qhc")), languageFile(english, QStringLiteral(".qch"))};
}

QByteArray HelpAssistant::pageAddress(const QString& topic) const
{
    // Only the first hash sign splits the topic. "milling/rough cut.html#step 2" gives the page
    // "milling/rough%20cut.html" and the anchor "step%202"; slashes in the page stay, as they
    // separate folders.
    const qsizetype hash = topic.indexOf(u'#');
    const QString page = hash < 0 ? topic : topic.left(hash);
    QByteArray address =
        "qthelp://" + QUrl::toPercentEncoding(m_namespace, "/") + '/' + QUrl::toPercentEncoding(page, "/");
    if (hash >= 0)
        address += '#' + QUrl::toPercentEncoding(topic.mid(hash + 1));
    return address;
}

// A process that is still starting does not count as running.
bool HelpAssistant::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

HelpPageResult HelpAssistant::showPage(const QString& topic)
{
    // The files are looked up on every call, so a changed help language takes effect with the next
    // page.
    const HelpFiles helpFiles = files();
    if (!QFileInfo::exists(helpFiles.collection))
        return HelpPageResult::CollectionNotFound;
    if (!QFileInfo::exists(helpFiles.helpFile))
        return HelpPageResult::HelpFileNotFound;
    if (!ensureRunning(helpFiles.collection))
        return HelpPageResult::ViewerNotStarted;
    if (topic == homeTopic() || topic.isEmpty())
        sendCommand("show contents");
    else
        sendCommand("setSource " + pageAddress(topic));
    return HelpPageResult::Shown;
}

bool HelpAssistant::ensureRunning(const QString& collection)
{
    if (isRunning() && m_runningCollection == collection)
        return true;
    // Also clears away a viewer the user has closed. From here on a failure leaves no process and
    // no remembered collection, so the next call starts afresh.
    stop();
    if (!QFileInfo(m_program).isExecutable())
        return false;
    m_process = std::make_unique<QProcess>();
    // Its messages are its own; they must not fill the program's output.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->start(m_program,
                     {QStringLiteral("-collectionFile"), collection, QStringLiteral("-enableRemoteControl")});
    if (!m_process->waitForStarted(kStartTimeoutMs)) {
        m_process.reset();
        return false;
    }
    // Remembered only after a successful start, because the reuse test above relies on it.
    m_runningCollection = collection;
    return true;
}

void HelpAssistant::sendCommand(const QByteArray& command)
{
    // The newline ends the command. Waiting for the write pushes it out at once rather than when
    // the event loop next runs.
    m_process->write(command + '\n');
    m_process->waitForBytesWritten(kStopTimeoutMs);
}

void HelpAssistant::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // The viewer is first asked to quit and killed only if it has not finished in time, so
        // this can block for up to two timeouts.
        m_process->closeWriteChannel();
        m_process->terminate();
        if (!m_process->waitForFinished(kStopTimeoutMs)) {
            m_process->kill();
            m_process->waitForFinished(kStopTimeoutMs);
        }
    }
    m_process.reset();
    m_runningCollection.clear();
}

} // namespace kelvora
