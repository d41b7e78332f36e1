#pragma once
// The user-interface side of every calculation command, made on the current project for the
// length of one command: it checks the project, the machine, the part and the operations, asks
// what to calculate (the visible operations or all, whole chains or the current part), has the
// project's calculation pool queue and run the jobs behind DlgCalcProgress, and reports the
// failed jobs and the calculation warnings after the run. It is the pool's ICalcManager.
// It needs only the project, a view index and a parent widget, not the main window.

#include "model/project/item_warning.h"
#include "toolpath/core/calc_manager.h"

#include <QMessageBox>
#include <QObject>
#include <QString>

#include <functional>
#include <set>
#include <vector>

class QWidget;

namespace kelvora {

class DlgCalcProgress;
class ICalcProgressReport;
class KvProject;
class OperationBase;
class Part;
class ProjectItem;

// What the calculation controller asks of the NC writing controller linked to it: the output
// file, chosen before the calculation rather than after it. False stops the command.
class INcOutputFileQuestion {
public:
    virtual ~INcOutputFileQuestion() = default;
    virtual bool askFileName() = 0;
};

class CalcControl : public QObject, public ICalcManager {
    Q_OBJECT

public:
    // The start-up switches that silence calculation messages.
    struct Suppression {
        bool calculationWarnings = false; // part, operation and chain warnings count as accepted
        bool chainWarning = false;        // the chain question of NC output is answered Yes
        // Nobody answers (batch output): each part, operation and chain warning still shown
        // is reported and counts as accepted.
        bool warningsReportedOnly = false;
    };
    // Opens the machining time dialog of a part with its figures (count of operations, total
    // length in mm, time and corrected time in seconds).
    using MachiningTimeDialog = std::function<void(Part& part, int count, std::int64_t length, std::int64_t time,
                                                   std::int64_t correctedTime, QWidget* parent)>;

    // Registers with the project's pool unless it is the default project (which has none). A
    // null parent becomes the main window.
    CalcControl(KvProject* project, QWidget* parent);
    ~CalcControl() override;

    // ---- commands (view: a view of the active part) ----
    // True when the run ended with result 0 for every visible operation.
    bool calculateZGrids(int view);
    bool calculateAllZGrids(int view);
    // False also when nothing needed calculating.
    bool calculateToolpaths(int view, bool visibleOnly);
    // True also when nothing needed calculating and every visible operation has a toolpath.
    bool calculateToolpathsForOutput(int view, bool visibleOnly, bool withWarnings);
    bool calculateAllToolpaths(int view);
    // NC output: the whole chains of the active part, or its visible operations.
    bool ensureToolpaths(int view, bool visibleOnly, bool withWarnings, bool* usedChains, bool mayBeSuppressed);
    bool calculateForMachiningTime(int view);
    void showMachiningTime(int view, bool onlyWhenWanted);
    // The refresh after an edit: what the views show. True when something was queued.
    bool calculateVisibleItems(int* calculatedCount, int* notShownCount, bool simulationOnly);
    // The first non-zero result among the active part's visible operations, else 0.
    int visibleItemsResult() const;
    bool calculateChain(int view, OperationBase* first);
    bool calculateChainsOfActivePart(int view);
    void setWriteNcControl(INcOutputFileQuestion* writeNcControl) { m_writeNcControl = writeNcControl; }
    // Yes (whole chains), No (current part) or Cancel.
    QMessageBox::StandardButton chainQuestion(bool mayBeSuppressed);
    // The chains of the active part as the chain question lists them.
    QString chainsDescription() const;

    // ---- checks (false after showing the message when something is wrong) ----
    bool checkProject();
    bool checkMachine();
    bool checkActivePart(int view, bool withWarnings);
    bool checkPart(Part* part, bool inPartDialog, bool partOnly, int view, bool withWarnings);
    bool checkOperation(OperationBase* operation, bool errorsOnly);
    bool checkChain(OperationBase* first);
    bool checkChainsOfActivePart(bool withWarnings);
    // Part index -1: a project error; operation index -1: a part error; else an operation error.
    void showError(int code, int partIndex, int operationIndex);
    // One warning box; true to go on.
    bool showPartWarning(const ItemWarning& warning, int view);
    bool showOperationWarning(const ItemWarning& warning);

    // ---- ICalcManager ----
    ICalcProgress* createCalcProgress(int rows) override;
    void execCalcProgress() override;
    // From the dispatcher thread: a queued request, never a direct touch of the dialog.
    void closeCalcProgress() override;
    void deleteCalcProgress() override;
    void reportCalculationError(const ICalcItem* item, int result, bool isToolpath) override;
    void showCalculationWarnings(const ICalcItem* item) override;
    bool confirmSwapWarning(const ICalcItem* item, const MemoryStatus* status, std::uint64_t bytesNeeded,
                            bool* applyToAll) override;
    bool confirmMemoryWarning(const ICalcItem* item, const MemoryStatus* status, std::uint64_t bytesNeeded,
                              bool* applyToAll) override;

    // The user cancelled the last run of a command: its operations hold no new result.
    bool wasCancelled() const;

    // The open progress dialog, null outside a run.
    DlgCalcProgress* calcProgress() const { return m_progress; }
    QWidget* parentWidget() const { return m_parent; }
    const Suppression& suppression() const { return m_suppression; }
    void setSuppression(const Suppression& suppression) { m_suppression = suppression; }

    // The shell installs the machining time dialog; without one nothing is shown.
    static void setMachiningTimeDialog(MachiningTimeDialog dialog);
    // Told what each run's progress dialog shows (the batch output's lines); not owned.
    void setProgressReport(ICalcProgressReport* report) { m_progressReport = report; }

private:
    enum class Visible { Cancel, VisibleOnly, All };
    enum class Run { Stopped, NothingQueued, Succeeded, Failed };
    // The road of both toolpath commands of a view, up to the run of the pool; a cancelled run
    // counts as failed.
    Run calculateVisibleToolpaths(int view, bool visibleOnly, bool withWarnings);
    Visible askVisibleOperations(Part& part, int view);
    // The view's visible operations of the active part.
    std::vector<OperationBase*> visibleOperations(int view) const;
    // After a command that queued nothing: the no-toolpath box of each operation without
    // toolpath, then the calculation warnings. True when every one has a toolpath.
    bool reportCalculated(const std::vector<OperationBase*>& operations);
    bool runPool();
    bool showWarnings(const std::vector<ItemWarning>& warnings, int view);
    bool beginCommand();

    KvProject* m_project;
    QWidget* m_parent;
    DlgCalcProgress* m_progress = nullptr;
    ICalcProgressReport* m_progressReport = nullptr;
    bool m_usedChains = false;
    INcOutputFileQuestion* m_writeNcControl = nullptr;
    std::set<int> m_shownMessageKeys;
    Suppression m_suppression;
};

// What the running program knows of the current start-up switches and of its main window.
CalcControl::Suppression currentCalcSuppression();
QWidget* calcControlDefaultParent();

} // namespace kelvora
