#pragma once
// The modal dialog shown while the project's calculation pool runs its jobs: completed and total
// calculations, an overall bar, the time left once it can be told, the number of threads and, in a panel that folds
// away, one row per busy worker (at most eight) with its job's caption and progress. The pool's
// dispatcher thread drives it through ICalcProgress; every call that changes a widget
// is a blocking queued invocation of the matching slot on the GUI thread.

#include "app/calc_progress_report.h"
#include "toolpath/core/calc_manager.h"

#include <QDialog>
#include <QElapsedTimer>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace kelvora {

class DlgCalcProgress : public QDialog, public ICalcProgress {
    Q_OBJECT

public:
    // rows: 1 to 8.
    DlgCalcProgress(int rows, QWidget* parent);
    // Remembers whether the row panel was shown, for the next calculation.
    ~DlgCalcProgress() override;

    // ICalcProgress. All but clearStarted, isStarted and isCancelRequested come from
    // a thread other than the GUI thread (and are carried out directly on the GUI thread).
    void start() override;
    void clearStarted() override;
    void setOverallPercentage(unsigned runningJobs, unsigned threads, int percentage, int numTotalCalcItems,
                              int numCompletedCalcItems) override;
    void setCoreInUse(unsigned core, const std::string& text) override;
    void setCorePercentage(unsigned core, int pct) override;
    void setCoreIdle(unsigned core, bool finished) override;
    bool isStarted() override { return m_started.load(); }
    bool isCancelRequested() override { return m_cancelRequested.load(); }
    void showMemoryWarning(bool bShow) override;

    // Read by tests and screenshots.
    int rows() const { return m_rows; }
    bool isExpanded() const { return m_expanded; }
    QLabel* messageLabel() const { return m_messageLabel; }
    QLabel* threadsLabel() const { return m_threadsLabel; }
    QLabel* moreLabel() const { return m_moreLabel; }
    QLabel* memoryLabel() const { return m_memoryLabel; }
    QLabel* timeLeftLabel() const { return m_timeLeftLabel; }
    // The milliseconds since the calculation started, for tests (a steady clock by default).
    void setElapsedClock(std::function<long long()> clock) { m_elapsedClock = std::move(clock); }
    // Told on the GUI thread what the dialog shows; not owned, null for none.
    void setReport(ICalcProgressReport* report) { m_report = report; }
    QProgressBar* overallBar() const { return m_overallBar; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QToolButton* arrowButton() const { return m_arrowButton; }
    QProgressBar* rowBar(int row) const { return m_rowBars[std::size_t(row)]; }
    QLabel* rowLabel(int row) const { return m_rowLabels[std::size_t(row)]; }

    // Opens where the user last moved it, when that is on a screen, else beside the area given
    // (the views it reports on, in global coordinates), so that they stay visible.
    void placeBeside(const QRect& avoided);

    // Returns at once when the pool's close came before the modal loop: closing a hidden
    // dialog does nothing, so the loop would wait for a close that never comes again.
    int exec() override;

public slots:
    void _start();
    void _setOverallPercentage(uint runningJobs, uint threads, int percentage, int numTotalCalcItems,
                               int numCompletedCalcItems);
    void _setCoreInUse(uint core, std::string text);
    void _setCorePercentage(uint core, int pct);
    void _setCoreIdle(uint core, bool finished);
    void _showMemoryWarning(bool bShow);
    void requestClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // The pool ends the modal loop through requestClose only: Escape asks to cancel instead.
    void reject() override;

private:
    void buildLayout();
    void setExpanded(bool on);
    void onCancel();
    // Turns the threads label's ending to ":" while the panel shows, "..." while it is folded.
    void updateThreadsEnding();
    // Runs fn on the GUI thread and waits for it.
    template <class Fn>
    void onGuiThread(Fn fn);
    bool isRow(unsigned core) const { return core < unsigned(m_rows); }

    int m_rows;
    std::atomic<bool> m_started{false};
    bool m_closeAllowed = false;
    std::atomic<bool> m_cancelRequested{false};
    QLabel* m_messageLabel = nullptr;
    QLabel* m_threadsLabel = nullptr;
    QProgressBar* m_overallBar = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QToolButton* m_arrowButton = nullptr;
    bool m_expanded = false;
    QWidget* m_corePanel = nullptr;
    std::vector<QProgressBar*> m_rowBars;
    std::vector<QLabel*> m_rowLabels;
    QLabel* m_moreLabel = nullptr;
    QLabel* m_memoryLabel = nullptr;
    QLabel* m_timeLeftLabel = nullptr;
    QElapsedTimer m_clock;
    // Where placeBeside put it; a move elsewhere is the user's and is remembered.
    std::optional<QPoint> m_placedAt;
    bool m_movedByUser = false;
    std::function<long long()> m_elapsedClock;
    ICalcProgressReport* m_report = nullptr;
    bool m_threadsReported = false;
    QString m_waitText;
    QString m_completedText;
    QString m_threadsText;
    QString m_oneThreadText;
    QString m_moreText;
    QString m_timeLeftText;
};

} // namespace kelvora
