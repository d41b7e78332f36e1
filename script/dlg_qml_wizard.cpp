/*
 * Runs a wizard's QML page in a dialog and turns what happens in its scripts into message boxes
 * and a dialog result. The constructor prepares the engine, compile() checks the page without
 * creating it, and start() creates it, after which Finish asks the page for its consent. Page
 * errors arrive through the engine's warnings signal, are counted and collected, and are shown
 * together once control is back in the event loop. Stop, Cancel and the watchdog work through the
 * engine's interruption; after Stop or the watchdog, the stopped state leaves only Cancel.
 */
#include "script/dlg_qml_wizard.h"

#include "foundation/core/debug_log.h"
#include "foundation/text/path_utils_qt.h"
#include "script/qml_network_refusal.h"
#include "script/script_kelvora.h"
#include "script/script_watchdog.h"
#include "ui/toolkit/messenger.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace kvscript {

namespace {

constexpr std::chrono::milliseconds kDefaultTimeLimit{10000};

QStringList errorLines(const QList<QQmlError>& errors)
{
    QStringList lines;
    for (const QQmlError& error : errors)
        lines << DlgQmlWizard::errorLine(error);
    return lines;
}

} // namespace

DlgQmlWizard::DlgQmlWizard(const CustomWizardFile& file, ScriptKelvora* kelvora, QWidget* parent)
    : QDialog(parent), m_file(file), m_networkRefusal(std::make_unique<RefusingNetworkAccessFactory>())
{
    setObjectName(QStringLiteral("DlgQmlWizard"));
    setWindowTitle(file.title);
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildUi();
    QQmlEngine* engine = m_view->engine();
    // The errors reach the user through the warnings signal connected below, so they need not go
    // to the error stream as well.
    engine->setOutputWarningsToStandardError(false);
    engine->setNetworkAccessManagerFactory(m_networkRefusal.get());
    // The object stays the control's; the engine only wraps it.
    QQmlEngine::setObjectOwnership(kelvora, QQmlEngine::CppOwnership);
    // Set before a page is loaded, because the page's bindings and creation scripts may already
    // use the name.
    engine->rootContext()->setContextProperty(QStringLiteral("Kelvora"), kelvora);
    connect(engine, &QQmlEngine::warnings, this, &DlgQmlWizard::onWarnings);
    m_watchdog = new ScriptWatchdog(*engine, kDefaultTimeLimit, this);
    connect(m_watchdog, &ScriptWatchdog::fired, this, &DlgQmlWizard::onWatchdogFired);
    connect(kelvora, &ScriptKelvora::debugLoggingEnabled, this, &DlgQmlWizard::enableDebugLogging);
}

DlgQmlWizard::~DlgQmlWizard()
{
    // The watchdog's thread ends before the engine it watches, and the page's scripts before
    // the objects they reach.
    delete m_watchdog;
    m_watchdog = nullptr;
    // The engine goes with the view that created it. The network factory is a member, so it is
    // destroyed only after this body and outlives the engine.
    delete m_view;
    m_view = nullptr;
}

void DlgQmlWizard::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    m_view = new QQuickWidget(this);
    m_view->setObjectName(QStringLiteral("page"));
    // The page follows the window's size, so its own implicit size serves only as the minimum that
    // start() sets.
    m_view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    m_view->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_view, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->hide();
    layout->addWidget(m_status);
    auto* buttons = new QDialogButtonBox(this);
    m_stop = buttons->addButton(DlgQmlWizardText::tr("Stop"), QDialogButtonBox::ActionRole);
    m_stop->setObjectName(QStringLiteral("stopButton"));
    m_finish = buttons->addButton(DlgQmlWizardText::tr("Finish"), QDialogButtonBox::AcceptRole);
    m_finish->setObjectName(QStringLiteral("finishButton"));
    m_finish->setDefault(false);
    m_finish->setAutoDefault(false);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(m_stop, &QPushButton::clicked, this, &DlgQmlWizard::onStop);
    connect(m_finish, &QPushButton::clicked, this, &DlgQmlWizard::onFinish);
    connect(cancel, &QPushButton::clicked, this, &DlgQmlWizard::reject);
}

bool DlgQmlWizard::compile()
{
    // Only a check: the component is dropped at the end, no object is made from it, and start()
    // loads the file again through the view. Synchronous loading lets the error state be asked for
    // right away.
    QQmlComponent component(m_view->engine(), QUrl::fromLocalFile(m_file.qmlPath), QQmlComponent::PreferSynchronous);
    if (!component.isError())
        return true;
    Messenger::critical(parentWidget(), errorsMessage(errorLines(component.errors())));
    return false;
}

bool DlgQmlWizard::start()
{
    // onWarnings raises the count while setSource runs, so comparing it afterwards shows whether
    // creating the page caused errors, even though the page itself exists.
    const int errorsBefore = m_errorCount;
    m_view->setSource(QUrl::fromLocalFile(m_file.qmlPath));
    if (m_view->status() == QQuickWidget::Error || !m_view->rootObject()) {
        m_pendingErrors << errorLines(m_view->errors());
        // The same error can come both through the warnings signal and from the view's error list;
        // it is shown once.
        m_pendingErrors.removeDuplicates();
        showPendingErrors();
        return false;
    }
    if (QQuickItem* root = m_view->rootObject()) {
        const QSize size(int(root->implicitWidth()), int(root->implicitHeight()));
        // A size with either side zero or less counts as empty, so a page of 640 by 0 sets no
        // minimum.
        if (!size.isEmpty())
            m_view->setMinimumSize(size);
    }
    // An exception while the page was made: the page is not what it was written to be.
    if (m_errorCount != errorsBefore) {
        // Shown now instead of by the timer, because the caller is about to get false. The timer
        // that is still pending then finds an empty list and does nothing.
        showPendingErrors();
        return false;
    }
    return true;
}

void DlgQmlWizard::setScriptTimeLimit(std::chrono::milliseconds limit)
{
    m_watchdog->setLimit(limit);
}

void DlgQmlWizard::onFinish()
{
    if (m_stopped)
        return;
    QObject* root = m_view->rootObject();
    const int errorsBefore = m_errorCount;
    // Starts as true so that a page without a finish() function is accepted as it is.
    QVariant result(true);
    if (root && root->metaObject()->indexOfMethod("finish()") >= 0)
        QMetaObject::invokeMethod(root, "finish", Q_RETURN_ARG(QVariant, result));
    // Interrupted: the watchdog's box follows at once.
    if (m_watchdog->hasFired())
        return;
    if (m_errorCount != errorsBefore) {
        // The page's own error is shown; the wizard stays so that the user can mend it or cancel.
        showPendingErrors();
        return;
    }
    // Only a real boolean false keeps the wizard open. A finish() that returns nothing, or a
    // number such as 0, lets it close as accepted.
    if (result.metaType().id() == QMetaType::Bool && !result.toBool())
        return;
    accept();
}

void DlgQmlWizard::onStop()
{
    // Nothing in this class clears the interruption, so the page's later handlers are stopped as
    // well.
    m_view->engine()->setInterrupted(true);
    markStopped();
}

void DlgQmlWizard::markStopped()
{
    m_stopped = true;
    m_finish->setEnabled(false);
    m_stop->setEnabled(false);
    m_status->setText(stoppedText());
    m_status->show();
}

void DlgQmlWizard::onWarnings(const QList<QQmlError>& warnings)
{
    // What a stopped page still reports follows from its interruption.
    if (m_stopped)
        return;
    // The count only grows and is separate from the pending list, so start() and onFinish() can
    // still tell that an error occurred after the list has been shown and cleared.
    m_errorCount += int(warnings.size());
    m_pendingErrors << errorLines(warnings);
    // One timer serves a whole burst: three reports from one script end up in a single box.
    if (m_errorsScheduled)
        return;
    // Shown once the page's script has returned, never from inside it.
    m_errorsScheduled = true;
    QTimer::singleShot(0, this, &DlgQmlWizard::showPendingErrors);
}

void DlgQmlWizard::onWatchdogFired()
{
    // The engine reports no error for an interrupted script, and its page is dead from here on.
    m_pendingErrors.clear();
    // Marked before the box opens, so Finish and Stop are already disabled while the user reads
    // it.
    markStopped();
    // Whole seconds, rounded down: a limit of 10000 ms reads as 10, one of 1500 ms as 1.
    Messenger::critical(this, timeLimitMessage(int(m_watchdog->limit().count() / 1000)));
}

// Called by the timer and also directly, so an empty list is a normal case. After the watchdog has
// fired, its own message takes the place of these.
void DlgQmlWizard::showPendingErrors()
{
    m_errorsScheduled = false;
    if (m_pendingErrors.isEmpty() || m_watchdog->hasFired())
        return;
    // Copied and cleared before the box opens, so that errors reported meanwhile start a new list
    // and the shown ones do not come up again.
    const QStringList lines = m_pendingErrors;
    m_pendingErrors.clear();
    // Errors found before the dialog is on screen are attached to the parent window instead.
    Messenger::critical(isVisible() ? this : parentWidget(), errorsMessage(lines));
}

void DlgQmlWizard::enableDebugLogging()
{
    Messenger::information(this, debugLoggingMessage());
}

// The window's close button takes the same path as Cancel. The event is ignored because reject()
// hides the dialog itself.
void DlgQmlWizard::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reject();
}

void DlgQmlWizard::reject()
{
    // The page's scripts stop with the wizard.
    m_view->engine()->setInterrupted(true);
    QDialog::reject();
}

QString DlgQmlWizard::debugLoggingMessage()
{
    return DlgQmlWizardText::tr("Debug logging enabled!\n\nLog file location:") + '\n'
           + kelvora::toNativeAbsolutePath(kelvora::debugLogPath());
}

QString DlgQmlWizard::errorLine(const QQmlError& error)
{
    // A local file is shown as a path in the platform's style; any other address is shown
    // unchanged.
    const QString file =
        error.url().isLocalFile() ? QDir::toNativeSeparators(error.url().toLocalFile()) : error.url().toString();
    return DlgQmlWizardText::tr("%1, line %2: %3").arg(file).arg(error.line()).arg(error.description());
}

QString DlgQmlWizard::errorsMessage(const QStringList& lines)
{
    return DlgQmlWizardText::tr("The custom wizard has an error:") + "\n\n" + lines.join('\n');
}

QString DlgQmlWizard::timeLimitMessage(int seconds)
{
    return DlgQmlWizardText::tr("The custom wizard's script ran for more than %1 s without returning and was "
                                "stopped.")
        .arg(seconds);
}

QString DlgQmlWizard::stoppedText()
{
    return DlgQmlWizardText::tr("The page's script was stopped. Cancel the wizard to get the previous project back.");
}

} // namespace kvscript
