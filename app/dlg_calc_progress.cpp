/*
 * Splits each progress call in two: the public method may run on any thread and hands over to the
 * slot with the leading underscore, which touches the widgets on the GUI thread. Cancel, Escape
 * and the title bar's close button only raise an atomic flag that isCancelRequested reports; the
 * dialog stays open meanwhile. It ends once requestClose has set m_closeAllowed, which closeEvent,
 * reject and exec all consult. The fold state and a position chosen by the user outlive the dialog
 * in the user settings, written by the destructor and read back by the constructor and
 * placeBeside.
 */
#include "app/dlg_calc_progress.h"

#include "app/dialog_placement.h"
#include "app/time_left.h"

#include "foundation/settings/user_settings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QMetaType>
#include <QMoveEvent>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QSpacerItem>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct DlgCalcProgressText {
    Q_DECLARE_TR_FUNCTIONS(DlgCalcProgress)
};

// Each key is used for both reading and writing; renaming one loses the value users have stored.
const char* const expandedKey = "DlgCalcProgressExpanded";
const char* const positionKey = "DlgCalcProgressPosition";
// What a window frame adds to the dialog's own size, about: the frame is known only once shown.
constexpr QSize frameAllowance(8, 40);
constexpr int panelWidth = 300;
constexpr int rowLabelWidth = 180;
constexpr int rowBarMaxWidth = 100;
constexpr int captionElisionMargin = 5;
constexpr int maxRows = 8;

void setTextColour(QLabel* label, Qt::GlobalColor colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

// The clamp turns 0 into 1 row and 20 into 8. m_rows then fixes the length of both row vectors,
// which isRow relies on for its bounds check.
DlgCalcProgress::DlgCalcProgress(int rows, QWidget* parent) : QDialog(parent), m_rows(std::clamp(rows, 1, maxRows))
{
    // _setCoreInUse is invoked across threads with a std::string argument.
    qRegisterMetaType<std::string>("std::string");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_waitText = DlgCalcProgressText::tr("Please wait for calculations to terminate. This may take some time.");
    m_completedText = DlgCalcProgressText::tr(
        "Calculating Z-grids, toolpaths and/or simulation.\nCompleted %1 of %2 calculations...");
    m_threadsText = DlgCalcProgressText::tr("Calculating in %1 threads");
    m_oneThreadText = DlgCalcProgressText::tr("Calculating in 1 thread");
    m_moreText = DlgCalcProgressText::tr("and %1 more running calculations");
    m_timeLeftText = DlgCalcProgressText::tr("About %1 left");
    buildLayout();
    // Comes after buildLayout because it works on the panel, the labels and the arrow button
    // created there.
    setExpanded(UserLayoutSettings().value(expandedKey, false).toBool());
}

DlgCalcProgress::~DlgCalcProgress()
{
    UserLayoutSettings settings;
    settings.setValue(expandedKey, m_expanded);
    // An automatic position is not stored; otherwise it would count as the user's choice next time
    // and stop the dialog from avoiding the views.
    if (m_movedByUser)
        settings.setValue(positionKey, pos());
}

void DlgCalcProgress::placeBeside(const QRect& avoided)
{
    // The size is needed before the dialog has been shown, so the layout is made to settle it
    // first.
    adjustSize();
    const QSize frame = size() + frameAllowance;
    const QVariant saved = UserLayoutSettings().value(positionKey);
    // The whole frame has to fit into the free area of one screen. A position saved on a monitor
    // that is no longer connected therefore fails the test and falls through to automatic
    // placement.
    if (saved.canConvert<QPoint>() && saved.isValid()) {
        const QRect there(saved.toPoint(), frame);
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().contains(there)) {
                // Stored before the move, so that a moveEvent caused by it finds pos() equal to
                // m_placedAt and does not take it for the user's.
                m_placedAt = there.topLeft();
                move(there.topLeft());
                return;
            }
    }
    // No screen is found when the centre of the area lies outside all of them; the primary screen
    // then serves.
    const QScreen* screen = QGuiApplication::screenAt(avoided.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The qualification is needed: inside the class the member of the same name hides the free
    // function.
    m_placedAt = kelvora::placeBeside(frame, avoided, screen->availableGeometry());
    move(*m_placedAt);
}

void DlgCalcProgress::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // Moves before placement or while the dialog is hidden do not count. Once set, the flag stays,
    // even if the user drags the dialog back.
    if (m_placedAt && isVisible() && pos() != *m_placedAt)
        m_movedByUser = true;
}

void DlgCalcProgress::buildLayout()
{
    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(9, 9, 9, 9);
    mainLayout->setSpacing(6);
    // Ties the window to the layout's size hint: it shrinks and grows as the panel folds and
    // labels come and go, and the user cannot resize it.
    mainLayout->setSizeConstraint(QLayout::SetFixedSize);

    m_messageLabel = new QLabel(this);
    m_messageLabel->setFixedWidth(panelWidth);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    mainLayout->addWidget(m_messageLabel);

    m_overallBar = new QProgressBar(this);
    m_overallBar->setTextVisible(true);
    m_overallBar->setAlignment(Qt::AlignHCenter);
    mainLayout->addWidget(m_overallBar);

    m_timeLeftLabel = new QLabel(this);
    m_timeLeftLabel->setAlignment(Qt::AlignHCenter);
    m_timeLeftLabel->hide();
    mainLayout->addWidget(m_timeLeftLabel);

    m_memoryLabel = new QLabel(
        DlgCalcProgressText::tr("Due to memory limitations, not all CPU cores are utilized for calculations."), this);
    m_memoryLabel->setWordWrap(true);
    m_memoryLabel->hide();
    mainLayout->addWidget(m_memoryLabel);

    m_threadsLabel = new QLabel(this);
    m_threadsLabel->setAlignment(Qt::AlignHCenter);
    mainLayout->addWidget(m_threadsLabel);

    m_corePanel = new QWidget(this);
    m_corePanel->setContentsMargins(0, 2, 0, 2);
    auto* grid = new QGridLayout(m_corePanel);
    grid->setContentsMargins(0, 2, 0, 2);
    for (int i = 0; i < m_rows; ++i) {
        auto* bar = new QProgressBar(m_corePanel);
        bar->setTextVisible(true);
        bar->setAlignment(Qt::AlignHCenter);
        bar->setMaximumWidth(rowBarMaxWidth);
        auto* label = new QLabel(m_corePanel);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFixedWidth(rowLabelWidth);
        grid->addWidget(bar, 2 * i, 0);
        grid->addItem(new QSpacerItem(5, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 2 * i, 1);
        grid->addWidget(label, 2 * i, 2);
        m_rowBars.push_back(bar);
        m_rowLabels.push_back(label);
    }
    m_moreLabel = new QLabel(m_corePanel);
    grid->addWidget(m_moreLabel, 2 * m_rows, 0, 1, 3);
    m_corePanel->hide();
    mainLayout->addWidget(m_corePanel);

    auto* buttons = new QHBoxLayout;
    buttons->addSpacing(23);
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_cancelButton = new QPushButton(DlgCalcProgressText::tr("Cancel"), this);
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_cancelButton);
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_arrowButton = new QToolButton(this);
    m_arrowButton->setAutoRaise(true);
    buttons->addWidget(m_arrowButton);
    mainLayout->addLayout(buttons);

    connect(m_arrowButton, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    connect(m_cancelButton, &QPushButton::clicked, this, &DlgCalcProgress::onCancel);
}

void DlgCalcProgress::setExpanded(bool on)
{
    m_expanded = on;
    m_corePanel->setVisible(on);
    m_corePanel->setFixedWidth(panelWidth);
    m_arrowButton->setArrowType(on ? Qt::UpArrow : Qt::DownArrow);
    // Reads m_expanded, so the new state has to be stored before this call.
    updateThreadsEnding();
    if (on) {
        // Undoes the fixed width set while folded, as setFixedWidth pins both minimum and maximum;
        // the label can then use the width the open panel gives the dialog.
        m_messageLabel->setMinimumSize(0, 0);
        m_messageLabel->setMaximumSize(80000, 80000);
    } else {
        m_messageLabel->setFixedWidth(panelWidth);
    }
}

void DlgCalcProgress::updateThreadsEnding()
{
    QString text = m_threadsLabel->text();
    // "Calculating in 4 threads..." becomes "Calculating in 4 threads:" on opening and turns back
    // on folding. A text with neither ending, such as the empty one after Cancel, is left alone.
    if (m_expanded && text.endsWith(QLatin1String("...")))
        text = text.left(text.size() - 3) + QLatin1Char(':');
    else if (!m_expanded && text.endsWith(QLatin1Char(':')))
        text = text.left(text.size() - 1) + QLatin1String("...");
    m_threadsLabel->setText(text);
}

// Since the caller waits until fn has run, fn may refer to the caller's locals. The wait needs a
// GUI thread that processes events, so a caller must not hold a lock the GUI thread could be
// waiting for.
template <class Fn>
void DlgCalcProgress::onGuiThread(Fn fn)
{
    // The pool never calls from the GUI thread; a direct call there must not deadlock.
    if (QThread::currentThread() == thread())
        fn();
    else
        QMetaObject::invokeMethod(this, fn, Qt::BlockingQueuedConnection);
}

void DlgCalcProgress::start()
{
    onGuiThread([this] { _start(); });
}

void DlgCalcProgress::clearStarted()
{
    // Needs no hop to the GUI thread: the flag is atomic and no widget is touched.
    m_started = false;
}

void DlgCalcProgress::setOverallPercentage(unsigned runningJobs, unsigned threads, int percentage,
                                           int numTotalCalcItems, int numCompletedCalcItems)
{
    onGuiThread([=, this] {
        _setOverallPercentage(runningJobs, threads, percentage, numTotalCalcItems, numCompletedCalcItems);
    });
}

void DlgCalcProgress::setCoreInUse(unsigned core, const std::string& text)
{
    // Capturing by reference is sound only because onGuiThread blocks; with a plain queued call,
    // text could be gone before the slot runs.
    onGuiThread([&, this] { _setCoreInUse(core, text); });
}

void DlgCalcProgress::setCorePercentage(unsigned core, int pct)
{
    onGuiThread([=, this] { _setCorePercentage(core, pct); });
}

void DlgCalcProgress::setCoreIdle(unsigned core, bool finished)
{
    onGuiThread([=, this] { _setCoreIdle(core, finished); });
}

void DlgCalcProgress::showMemoryWarning(bool bShow)
{
    onGuiThread([=, this] { _showMemoryWarning(bShow); });
}

void DlgCalcProgress::_start()
{
    m_started = true;
    m_overallBar->setRange(0, 100);
    m_overallBar->setValue(0);
    // The time-left estimate counts from here, so start has to precede the percentages it is based
    // on.
    m_clock.start();
    m_timeLeftLabel->hide();
    for (int i = 0; i < m_rows; ++i)
        _setCoreIdle(unsigned(i), false);
}

// Refreshes everything that concerns the run as a whole. With 11 running jobs and 8 rows, the last
// label says that 3 more calculations are running.
void DlgCalcProgress::_setOverallPercentage(uint runningJobs, uint threads, int percentage, int numTotalCalcItems,
                                            int numCompletedCalcItems)
{
    // Updates may keep arriving after a cancel request; the check stops them from replacing the
    // waiting text with counts.
    m_messageLabel->setText(m_cancelRequested ? m_waitText
                                              : m_completedText.arg(numCompletedCalcItems).arg(numTotalCalcItems));
    m_overallBar->setValue(percentage);
    // A clock set through setElapsedClock takes precedence, then the timer; before _start the
    // timer is invalid and 0 is used.
    const long long elapsed = m_elapsedClock ? m_elapsedClock() : m_clock.isValid() ? m_clock.elapsed() : 0;
    const std::optional<long long> left = m_cancelRequested ? std::nullopt : secondsLeft(elapsed, percentage);
    if (left)
        m_timeLeftLabel->setText(m_timeLeftText.arg(clockText(*left)));
    m_timeLeftLabel->setVisible(left.has_value());
    if (m_report) {
        // The thread count is reported once per dialog, at the first update that has one. A count
        // of 0 does not use up that single report, because exchange is not reached.
        if (threads > 0 && !std::exchange(m_threadsReported, true))
            m_report->threadsKnown(threads);
        m_report->overallProgress(percentage, numCompletedCalcItems, numTotalCalcItems);
    }
    // isVisibleTo asks whether the panel would show if the dialog did, so the ending is right even
    // before the dialog is on screen.
    m_threadsLabel->setText((threads == 1 ? m_oneThreadText : m_threadsText.arg(threads))
                            + (m_corePanel->isVisibleTo(this) ? QStringLiteral(":") : QStringLiteral("...")));
    // The rows show running calculations: the ones beyond them are counted.
    m_moreLabel->setText(runningJobs > uint(m_rows) ? m_moreText.arg(runningJobs - uint(m_rows)) : QString());
}

void DlgCalcProgress::_setCoreInUse(uint core, std::string text)
{
    if (!isRow(core))
        return;
    // The report receives the full caption, while the row's label gets a shortened one. Workers
    // without a row have already returned above and are not reported.
    if (m_report)
        m_report->calculationStarted(QString::fromStdString(text));
    QLabel* label = m_rowLabels[core];
    m_rowBars[core]->setValue(0);
    // The label is 180 pixels wide, so a caption longer than 175 pixels ends in an ellipsis.
    label->setText(
        QFontMetrics(label->font())
            .elidedText(QString::fromStdString(text), Qt::ElideRight, label->width() - captionElisionMargin));
}

void DlgCalcProgress::_setCorePercentage(uint core, int pct)
{
    if (!isRow(core))
        return;
    QProgressBar* bar = m_rowBars[core];
    // The first progress above 0 wakes a row that _setCoreIdle greyed out; until then a newly
    // started job shows its caption in grey beside a disabled bar.
    if (pct > 0) {
        bar->setTextVisible(true);
        bar->setEnabled(true);
        setTextColour(m_rowLabels[core], Qt::black);
    }
    bar->setValue(pct);
}

void DlgCalcProgress::_setCoreIdle(uint core, bool finished)
{
    if (!isRow(core))
        return;
    QProgressBar* bar = m_rowBars[core];
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setEnabled(false);
    m_rowLabels[core]->setText(finished ? DlgCalcProgressText::tr("Completed") : DlgCalcProgressText::tr("Scheduled"));
    setTextColour(m_rowLabels[core], Qt::gray);
}

void DlgCalcProgress::_showMemoryWarning(bool bShow)
{
    m_memoryLabel->setVisible(bShow);
}

void DlgCalcProgress::onCancel()
{
    // Only asks for the end: the dialog remains open until requestClose. The labels are changed
    // here at once so that the user sees a reaction before the next progress update.
    m_cancelRequested = true;
    m_messageLabel->setText(m_waitText);
    m_threadsLabel->clear();
    m_moreLabel->clear();
    m_timeLeftLabel->hide();
}

int DlgCalcProgress::exec()
{
    if (m_closeAllowed)
        return QDialog::Rejected;
    return QDialog::exec();
}

void DlgCalcProgress::requestClose()
{
    // The flag must be set first, because close() runs closeEvent right away and that would
    // refuse. It is a plain bool, so this slot belongs on the GUI thread.
    m_closeAllowed = true;
    close();
}

void DlgCalcProgress::closeEvent(QCloseEvent* event)
{
    if (m_closeAllowed) {
        // QDialog::closeEvent calls the virtual reject() on a visible dialog, so reject has to let
        // an allowed close through as well.
        QDialog::closeEvent(event);
        return;
    }
    // Unlike onCancel this leaves the labels as they are; the next _setOverallPercentage brings
    // the waiting text.
    event->ignore();
    m_cancelRequested = true;
}

void DlgCalcProgress::reject()
{
    if (m_closeAllowed)
        QDialog::reject();
    else
        m_cancelRequested = true;
}

} // namespace kelvora
