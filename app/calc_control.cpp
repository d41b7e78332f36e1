/*
 * Runs the calculation commands for a project: a command checks the project or part, queues work
 * in the project's calculation pool, lets the pool finish and reports what failed. The controller
 * registers as the pool's manager and so supplies the progress dialog, the error messages and the
 * answers to memory questions. A command has to begin with beginCommand, which clears earlier
 * memory answers, and has to ask for the outcome only after the pool has run. ensureToolpaths
 * chooses between whole chains and the current part, and m_usedChains carries that choice from
 * calculateForMachiningTime to showMachiningTime.
 */
#include "app/calc_control.h"

#include "app/calc_control_text.h"
#include "app/calc_messages.h"
#include "app/dlg_calc_progress.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "toolpath/core/calculation_pool.h"
#include "ui/toolkit/messenger.h"
#include "views/kv_draw_view_set.h"
#include "app/hook_slot.h"

#include <algorithm>

#include <QCoreApplication>

namespace kelvora {

namespace {

// One slot serves all controllers. It may be empty, which showMachiningTime tests before calling
// the dialog.
kelvora::HookSlot<CalcControl::MachiningTimeDialog> machiningTimeSlot("CalcControl::setMachiningTimeDialog");

const CalcControl::MachiningTimeDialog& machiningTimeDialog()
{
    return machiningTimeSlot.get();
}

const ProjectItem* asProjectItem(const ICalcItem* item)
{
    // The result is null for a null item and also for an item that is no ProjectItem; the message
    // functions are then given null.
    return dynamic_cast<const ProjectItem*>(item);
}

// How many operations of each chain the chain question lists, and how many chains.
constexpr int listedChainOperations = 6;
constexpr std::size_t describedChains = 3;

} // namespace

CalcControl::CalcControl(KvProject* project, QWidget* parent)
    : m_project(project), m_parent(parent ? parent : calcControlDefaultParent()),
      m_suppression(currentCalcSuppression())
{
    if (m_project && !m_project->isDefaultProject())
        if (CalculationPool* pool = m_project->calculationPool()) {
            pool->setManager(this);
            // These are %s placeholders, not Qt's %1, so a translation must keep their number and
            // order.
            pool->setCaptionFormats(CalcControlText::tr("'%s' of '%s'").toStdString(),
                                    CalcControlText::tr("Simulation of '%s'").toStdString());
        }
}

CalcControl::~CalcControl()
{
    // The same condition as in the constructor. The pool belongs to the project, not to this
    // object, and would otherwise keep a pointer to a destroyed manager. The project must
    // therefore still exist at this point.
    if (m_project && !m_project->isDefaultProject())
        if (CalculationPool* pool = m_project->calculationPool())
            pool->clearManager();
    delete m_progress;
}

void CalcControl::setMachiningTimeDialog(MachiningTimeDialog dialog)
{
    machiningTimeSlot.exchange(std::move(dialog));
}

// ---- ICalcManager ----

ICalcProgress* CalcControl::createCalcProgress(int rows)
{
    // The controller keeps ownership of the dialog it returns. An earlier dialog goes first, so a
    // pointer from a previous call is invalid from here on.
    delete m_progress;
    m_progress = new DlgCalcProgress(rows, m_parent);
    m_progress->setReport(m_progressReport);
    return m_progress;
}

void CalcControl::execCalcProgress()
{
    if (!m_progress)
        return;
    // The part stays visible while it is calculated.
    if (QWidget* window = m_parent ? m_parent->window() : nullptr)
        if (const auto* views = window->findChild<KvDrawViewSet*>(); views && views->isVisible())
            m_progress->placeBeside(QRect(views->mapToGlobal(QPoint(0, 0)), views->size()));
    m_progress->exec();
}

void CalcControl::closeCalcProgress()
{
    // The queued call runs later in the dialog's own thread, so this method may be called from
    // another one. The method is looked up by name at run time, so renaming requestClose breaks
    // this without a compile error.
    if (m_progress)
        QMetaObject::invokeMethod(m_progress, "requestClose", Qt::QueuedConnection);
}

void CalcControl::deleteCalcProgress()
{
    delete m_progress;
    // Set to null so that execCalcProgress and closeCalcProgress do nothing and the destructor
    // does not delete the dialog twice.
    m_progress = nullptr;
}

void CalcControl::reportCalculationError(const ICalcItem* item, int result, bool isToolpath)
{
    showCalculationError(m_parent, asProjectItem(item), result, isToolpath);
}

void CalcControl::showCalculationWarnings(const ICalcItem* item)
{
    kelvora::showCalculationWarnings(m_parent, asProjectItem(item));
}

bool CalcControl::confirmSwapWarning(const ICalcItem* item, const MemoryStatus* status, std::uint64_t bytesNeeded,
                                     bool* applyToAll)
{
    // Nobody answers a batch output: it goes on, only slower, and says so.
    if (m_suppression.warningsReportedOnly) {
        reportSwapping(m_parent, asProjectItem(item), status, bytesNeeded);
        // True lets the calculation go on; applyToAll stays as the caller set it.
        return true;
    }
    return confirmMemoryCritical(m_parent, 1, asProjectItem(item), status, bytesNeeded, applyToAll);
}

bool CalcControl::confirmMemoryWarning(const ICalcItem* item, const MemoryStatus* status, std::uint64_t bytesNeeded,
                                       bool* applyToAll)
{
    // Nobody takes the risk of a crash in a batch output: the calculation is declined with the
    // out-of-memory message, which says what would fit. The answer holds for the rest of the
    // command, so the message comes once.
    if (m_suppression.warningsReportedOnly) {
        reportCalculationError(item, CalcResult::OutOfMemory, true);
        return false;
    }
    return confirmMemoryCritical(m_parent, 2, asProjectItem(item), status, bytesNeeded, applyToAll);
}

// ---- commands ----

bool CalcControl::beginCommand()
{
    // False without a project or a pool. After true, the commands use both without testing them
    // again.
    CalculationPool* pool = m_project ? m_project->calculationPool() : nullptr;
    if (!pool)
        return false;
    pool->resetMemoryAnswers();
    return true;
}

bool CalcControl::wasCancelled() const
{
    // The flag describes the pool's last run, so it says something about the current command only
    // once that command has run the pool.
    const CalculationPool* pool = m_project ? m_project->calculationPool() : nullptr;
    return pool && pool->lastRunCancelled();
}

bool CalcControl::runPool()
{
    CalculationPool* pool = m_project->calculationPool();
    // Needs a project with a pool. False means that the scheduling before it left nothing to
    // calculate, which is not an error in itself: callers decide what it means for them.
    if (!pool->isBusy())
        return false;
    pool->finishPendingCalculations();
    return true;
}

CalcControl::Visible CalcControl::askVisibleOperations(Part& part, int view)
{
    if (part.numberOfOperations() == 0 || part.areAllOperationDrawingsVisible(view))
        return Visible::All;
    // With nothing visible there is no choice to offer, so the question is skipped and everything
    // is shown.
    if (!part.areNoOperationDrawingsVisible(view)) {
        const QMessageBox::StandardButton answer = Messenger::questionYesNoCancelOptional(
            m_parent, QStringLiteral("UseSelectedOperationsQuestion"),
            CalcControlText::tr("Do you want to calculate the visible operations only?"));
        if (answer == QMessageBox::Cancel)
            return Visible::Cancel;
        if (answer == QMessageBox::Yes)
            return Visible::VisibleOnly;
    }
    // Reached after a No or when nothing was visible. The scheduling goes by what the view shows,
    // so "all" has to be made visible first. With one of three operations visible, Yes keeps that
    // one and No shows all three.
    part.showOperationDrawings(true, view, nullptr);
    return Visible::All;
}

std::vector<OperationBase*> CalcControl::visibleOperations(int view) const
{
    const Part* part = m_project->activePart();
    return part ? part->operationsShownInView(view) : std::vector<OperationBase*>{};
}

// Judges operations by the toolpaths they already have, for the case that the pool had nothing to
// run. The result is true only when each one has a toolpath that is not empty; an empty list also
// gives true.
bool CalcControl::reportCalculated(const std::vector<OperationBase*>& operations)
{
    bool allHaveToolpaths = true;
    const CalculationPool* pool = m_project->calculationPool();
    for (OperationBase* operation : operations) {
        // Tested first, because a declined operation without a toolpath would otherwise take the
        // next branch, and its out-of-memory result would not be recorded.
        if (pool && pool->declinedForMemory(operation)) {
            // Declined for its memory: the calculation ended as out of memory, as the user
            // answered or the batch output's message said.
            allHaveToolpaths = false;
            operation->setLastCalculationResult(CalcResult::OutOfMemory);
        } else if (!operation->isToolpathCalculated()) {
            // Left out at a memory question: the answer was the user's own, but the part has
            // no toolpath to write.
            allHaveToolpaths = false;
        } else if (operation->isToolpathEmpty()) {
            allHaveToolpaths = false;
            reportCalculationError(operation, CalcResult::NoToolpath, true);
        }
    }
    // Warnings follow in a second pass, after all the errors, and do not change the result.
    for (OperationBase* operation : operations)
        if (operation->hasCalculationWarnings())
            showCalculationWarnings(operation);
    return allHaveToolpaths;
}

bool CalcControl::calculateZGrids(int view)
{
    if (!beginCommand())
        return false;
    Part* part = m_project->activePart();
    // The order matters: the question may make more operations visible, and the check takes the
    // view, so it has to come afterwards.
    if (!part || askVisibleOperations(*part, view) == Visible::Cancel || !checkActivePart(view, false))
        return false;
    part->showZGridDrawings(view);
    part->prepareForCalculation();
    m_project->calculationPool()->scheduleVisibleZGrids(part, view);
    // An empty queue counts as false here, even if the grids were calculated before.
    return runPool() && !wasCancelled() && part->lastResultOfShownOperation(nullptr) == 0;
}

bool CalcControl::calculateAllZGrids(int view)
{
    if (!beginCommand() || !checkProject())
        return false;
    return m_project->queueAllZGrids(view) == 0 && !wasCancelled();
}

// The common part of calculateToolpaths and calculateToolpathsForOutput. Stopped means that it
// ended before scheduling: no pool or part, a Cancel, a failed check or no file name.
// NothingQueued means that the checks passed but the pool had no work; the callers treat that case
// differently. Failed covers a cancelled run and a result other than 0.
CalcControl::Run CalcControl::calculateVisibleToolpaths(int view, bool visibleOnly, bool withWarnings)
{
    Part* part = m_project ? m_project->activePart() : nullptr;
    if (!beginCommand() || !part)
        return Run::Stopped;
    // With visibleOnly set, the view is taken as it is and no question is asked.
    if (!visibleOnly && askVisibleOperations(*part, view) == Visible::Cancel)
        return Run::Stopped;
    if (!checkActivePart(view, withWarnings))
        return Run::Stopped;
    // The user chooses the output file before the calculation, not after it.
    if (m_writeNcControl && !m_writeNcControl->askFileName())
        return Run::Stopped;
    part->showToolpathDrawings(true, view, true, nullptr);
    part->prepareForCalculation();
    m_project->calculationPool()->scheduleVisibleToolpaths(part, view);
    if (!runPool())
        return Run::NothingQueued;
    if (wasCancelled())
        return Run::Failed;
    return part->lastResultOfShownOperation(nullptr) == 0 ? Run::Succeeded : Run::Failed;
}

bool CalcControl::calculateToolpaths(int view, bool visibleOnly)
{
    const Run run = calculateVisibleToolpaths(view, visibleOnly, false);
    // Called only for its messages: with nothing queued this method returns false even when all
    // toolpaths exist. calculateToolpathsForOutput returns true in that case.
    if (run == Run::NothingQueued)
        reportCalculated(visibleOperations(view));
    return run == Run::Succeeded;
}

bool CalcControl::calculateToolpathsForOutput(int view, bool visibleOnly, bool withWarnings)
{
    const Run run = calculateVisibleToolpaths(view, visibleOnly, withWarnings);
    // Toolpaths from an earlier calculation are enough for output, so here the verdict of
    // reportCalculated is the result.
    if (run == Run::NothingQueued)
        return reportCalculated(visibleOperations(view));
    return run == Run::Succeeded;
}

bool CalcControl::calculateAllToolpaths(int view)
{
    if (!beginCommand() || !checkProject())
        return false;
    std::vector<OperationBase*> withoutToolpath;
    std::vector<OperationBase*> withWarnings;
    const int result = m_project->queueAllToolpaths(view, &withoutToolpath, &withWarnings);
    // Any value but -1 is taken as the result of a run, with 0 for success. For -1 the two lists
    // are reported instead, and the command answers false.
    if (result != -1)
        return result == 0 && !wasCancelled();
    for (OperationBase* operation : withoutToolpath)
        reportCalculationError(operation, CalcResult::NoToolpath, true);
    for (OperationBase* operation : withWarnings)
        showCalculationWarnings(operation);
    return false;
}

bool CalcControl::calculateVisibleItems(int* calculatedCount, int* notShownCount, bool simulationOnly)
{
    if (!beginCommand())
        return false;
    if (Part* part = m_project->activePart())
        part->prepareForCalculation();
    // The return value says whether there was work, not whether it succeeded; visibleItemsResult
    // gives the outcome afterwards. An active part is not required here.
    const bool busy = m_project->queueForViews(calculatedCount, notShownCount, simulationOnly);
    m_project->calculationPool()->finishPendingCalculations();
    return busy;
}

int CalcControl::visibleItemsResult() const
{
    const Part* part = m_project ? m_project->activePart() : nullptr;
    // Without a project or an active part the result is 0, the same as for success.
    return part ? part->lastResultOfShownOperation(nullptr) : 0;
}

// Neither checks the chain nor calls beginCommand: the caller has to do both first, as
// ensureToolpaths does.
bool CalcControl::calculateChain(int view, OperationBase* first)
{
    CalculationPool* pool = m_project ? m_project->calculationPool() : nullptr;
    if (!pool || !first)
        return false;
    std::vector<OperationBase*> chain;
    m_project->appendChain(first, chain);
    for (OperationBase* operation : chain)
        pool->scheduleToolpathCalculation(operation);
    // After a run, the last result of each operation in the chain decides. With nothing queued,
    // the existing toolpaths decide through reportCalculated.
    bool ok = true;
    if (runPool())
        ok = !wasCancelled() && std::none_of(chain.begin(), chain.end(), [](const OperationBase* o) {
            return o->lastCalculationResult() != 0;
        });
    else
        ok = reportCalculated(chain);
    if (ok)
        m_project->showChainToolpaths(view, first);
    return ok;
}

bool CalcControl::calculateChainsOfActivePart(int view)
{
    const Part* part = m_project ? m_project->activePart() : nullptr;
    if (!part)
        return false;
    // The first chain that fails ends the loop, so later ones stay uncalculated. A part without
    // chains gives true.
    for (OperationBase* head : part->chainHeads())
        if (!calculateChain(view, head))
            return false;
    return true;
}

QString CalcControl::chainsDescription() const
{
    const Part* part = m_project ? m_project->activePart() : nullptr;
    if (!part)
        return {};
    const std::vector<OperationBase*> heads = part->chainHeads();
    // This return also keeps the division below from dividing by zero.
    if (heads.empty())
        return {};
    // The chains share the line limit: two chains get 6 / 2 = 3 operations each, three get 2, and
    // four get 1, of which only the first three chains are described.
    const std::size_t perChain = std::size_t(listedChainOperations) / heads.size();
    QString description;
    for (std::size_t i = 0; i < std::min(heads.size(), describedChains); ++i) {
        // The lines of the previous chain already end in a line break, so this one leaves a blank
        // line between two chains.
        if (i > 0)
            description += QLatin1Char('\n');
        std::vector<OperationBase*> chain;
        m_project->appendChain(heads[i], chain);
        for (std::size_t k = 0; k < std::min(perChain, chain.size()); ++k) {
            const Part* owner = chain[k]->part();
            description += QStringLiteral("%1 -> %2\n")
                               .arg(QString::fromStdString(owner ? owner->name() : std::string()),
                                    QString::fromStdString(chain[k]->name()));
        }
        if (chain.size() > perChain)
            description += QStringLiteral("...\n");
    }
    if (heads.size() > describedChains)
        description += QStringLiteral("\n...");
    return description;
}

QMessageBox::StandardButton CalcControl::chainQuestion(bool mayBeSuppressed)
{
    // A suppressed question counts as Yes, the entire chains, which matches the wording of the
    // check box below.
    if (mayBeSuppressed && (m_suppression.calculationWarnings || m_suppression.chainWarning))
        return QMessageBox::Yes;
    const QString text =
        CalcControlText::tr(
            "The current part contains one or more operations that belong to a chain.\nDo you wish to use only the "
            "entire chain(s) or only the current part?\n\nPress Yes to only use the entire chain(s).\nPress No to "
            "only use the current part.\n\nThis concerns the following chain(s):\n\n")
        + chainsDescription();
    return Messenger::questionYesNoCancelOptionalForProject(
        m_parent, *m_project, "UseChainQuestion", text, {}, {},
        CalcControlText::tr("Always show this message for this project, otherwise always use chain(s)"));
}

bool CalcControl::ensureToolpaths(int view, bool visibleOnly, bool withWarnings, bool* usedChains, bool mayBeSuppressed)
{
    // Cleared first, so that each early return leaves false; it becomes true only after all chains
    // have been calculated.
    if (usedChains)
        *usedChains = false;
    Part* part = m_project ? m_project->activePart() : nullptr;
    if (part && part->singleChainHead(nullptr, nullptr)) {
        switch (chainQuestion(mayBeSuppressed)) {
        case QMessageBox::Yes:
            // Memory answers of an earlier command must not carry over into this one.
            if (!beginCommand() || !checkChainsOfActivePart(withWarnings))
                return false;
            // This branch bypasses calculateVisibleToolpaths, which asks for the file name on the
            // other path, so the name is asked for once per command either way.
            if (m_writeNcControl && !m_writeNcControl->askFileName())
                return false;
            if (!calculateChainsOfActivePart(view))
                return false;
            if (usedChains)
                *usedChains = true;
            return true;
        // Goes on below as for a part without chains.
        case QMessageBox::No: break;
        default: return false;
        }
    }
    return calculateToolpathsForOutput(view, visibleOnly, withWarnings);
}

bool CalcControl::calculateForMachiningTime(int view)
{
    // Check warnings are off, and the chain question is asked even where the suppression settings
    // would skip it. m_usedChains keeps the choice for showMachiningTime.
    return ensureToolpaths(view, false, false, &m_usedChains, false);
}

void CalcControl::showMachiningTime(int view, bool onlyWhenWanted)
{
    Part* part = m_project ? m_project->activePart() : nullptr;
    if (!part)
        return;
    int count = 0;
    std::int64_t length = 0, time = 0, correctedTime = 0;
    part->millingTimeTotals(view, count, length, time, correctedTime, m_usedChains);
    // The choice is used up by the totals above. Clearing it before the next return keeps it from
    // reaching a later call when the dialog is not wanted.
    m_usedChains = false;
    if (onlyWhenWanted && !Messenger::readAlwaysShowFlag(QStringLiteral("ShowMachiningTimeOnCalculate")))
        return;
    if (machiningTimeDialog())
        machiningTimeDialog()(*part, count, length, time, correctedTime, m_parent);
}

} // namespace kelvora
