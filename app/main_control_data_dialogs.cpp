// The commands of the data dialogs: the export of an operation's Z-grid or of the part's
// simulation. The dialog asks this file for what only the application has: the calculation
// checks and pool, and the task worker with its progress dialog.

#include "app/calc_control.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/progress_handler.h"
#include "dialogs/data/dlg_export_grid.h"
#include "dialogs/data/grid_export_host.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "toolpath/core/calculation_pool.h"

namespace kelvora {

namespace {

// Runs the two export commands: each takes the active part, builds a host and opens the grid
// export dialog modally on it, with a flag telling the two apart. During the dialog, control comes
// back through the host, which calculates what is to be exported, runs jobs under a progress
// handler and refreshes the window's views. The host holds only a window pointer and the view
// index read when the command started.
class GridExportHost final : public IGridExportHost {
public:
    GridExportHost(KvMainWindow* window, int view) : m_window(window), m_view(view) {}

    // Without an operation the whole part is calculated for m_view. False means that the pool is
    // missing or a check refused, and then nothing was prepared or scheduled; true means that the
    // pool's pending calculations were finished.
    bool calculateGrid(Part& part, OperationBase* operation, QWidget* parent) override
    {
        KvProject* project = part.project();
        CalculationPool* pool = project ? project->calculationPool() : nullptr;
        if (!pool)
            return false;
        CalcControl calc(project, parent);
        if (operation) {
            if (!calc.checkOperation(operation, false))
                return false;
            part.prepareForCalculation();
            pool->scheduleZGridCalculation(operation);
        } else {
            if (!calc.checkPart(&part, false, false, m_view, false))
                return false;
            part.prepareForCalculation();
            pool->scheduleOperationsOfPart(&part, m_view, nullptr);
        }
        pool->finishPendingCalculations();
        return true;
    }

    int runWithProgress(const std::function<int(IProgress*)>& job, QWidget* parent) override
    {
        ProgressHandler handler(parent);
        // The handler is also the IProgress that the job receives, so both lambda and job must end
        // before it goes out of scope.
        return handler.run([&] { return job(&handler); }, true);
    }

    void refreshViews() override { m_window->applyActivePartLayout(); }

private:
    KvMainWindow* m_window;
    int m_view;
};

} // namespace

void MainControl::onExportZGrid()
{
    Part* part = m_project ? m_project->activePart() : nullptr;
    if (!part)
        return;
    // Declared before the dialog, so it is destroyed after it: the dialog keeps a pointer to this
    // local object.
    GridExportHost host(m_mainWindow, m_activeViewIndex);
    DlgExportGrid dialog(part, false, &host, m_mainWindow);
    dialog.exec();
}

void MainControl::onExportSimulation()
{
    Part* part = m_project ? m_project->activePart() : nullptr;
    if (!part)
        return;
    GridExportHost host(m_mainWindow, m_activeViewIndex);
    DlgExportGrid dialog(part, true, &host, m_mainWindow);
    dialog.exec();
}

} // namespace kelvora
