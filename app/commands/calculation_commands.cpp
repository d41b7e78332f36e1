#include "app/commands/calculation_commands.h"

#include "app/calc_control.h"
#include "app/commands/i_command_host.h"
#include "model/project/kv_project.h"

namespace kelvora {

CalculationCommands::CalculationCommands(ICommandHost& host) : m_host(host) {}

void CalculationCommands::run(Calculation command)
{
    KvProject* project = m_host.project();
    if (!project)
        return;
    CalcControl control(project, nullptr);
    const int view = m_host.activeViewIndex();
    bool done = false;
    switch (command) {
    case Calculation::Toolpaths: done = control.calculateToolpaths(view, false); break;
    case Calculation::VisibleToolpaths: done = control.calculateToolpaths(view, true); break;
    case Calculation::AllToolpaths: done = control.calculateAllToolpaths(view); break;
    case Calculation::ZGrids: control.calculateZGrids(view); break;
    case Calculation::AllZGrids: control.calculateAllZGrids(view); break;
    case Calculation::MachiningTime: done = control.calculateForMachiningTime(view); break;
    }
    m_host.refreshAfterCalculation();
    // The machining time is shown only after the refresh; the estimate command shows it
    // whatever the always-show flag says.
    const Calculation kind = command;
    if (done && kind != Calculation::ZGrids && kind != Calculation::AllZGrids)
        control.showMachiningTime(view, kind != Calculation::MachiningTime);
}

ViewCalculation CalculationCommands::runViewCalculations(bool simulationOnly)
{
    KvProject* project = m_host.project();
    if (!project)
        return {};
    if (m_viewCalculator)
        return m_viewCalculator(*project, simulationOnly);
    CalcControl calculation(project, nullptr);
    ViewCalculation run;
    run.anyQueued = calculation.calculateVisibleItems(&run.queued, &run.errors, simulationOnly);
    run.cancelled = run.anyQueued && calculation.wasCancelled();
    return run;
}

void CalculationCommands::offerMachiningTime()
{
    if (KvProject* project = m_host.project())
        CalcControl(project, nullptr).showMachiningTime(m_host.activeViewIndex(), true);
}

void CalculationCommands::checkViewItems(int viewIndex)
{
    KvProject* project = m_host.project();
    if (!project)
        return;
    CalcControl calculation(project, m_host.dialogParent());
    if (calculation.checkMachine())
        calculation.checkActivePart(viewIndex, false);
}

} // namespace kelvora
