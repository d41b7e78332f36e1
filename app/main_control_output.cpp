// The calculation and NC output commands of the menus, handed to their controllers.

#include "app/commands/calculation_commands.h"
#include "app/commands/output_commands.h"
#include "app/main_control.h"

namespace kelvora {

void MainControl::onCalculateToolpaths(bool justOnlyVisible)
{
    using Calculation = CalculationCommands::Calculation;
    m_calculation->run(justOnlyVisible ? Calculation::VisibleToolpaths : Calculation::Toolpaths);
}

void MainControl::onCalculateAllToolpaths()
{
    m_calculation->run(CalculationCommands::Calculation::AllToolpaths);
}

void MainControl::onCalculateZGrids()
{
    m_calculation->run(CalculationCommands::Calculation::ZGrids);
}

void MainControl::onCalculateAllZGrids()
{
    m_calculation->run(CalculationCommands::Calculation::AllZGrids);
}

void MainControl::onCalculateMillingTime()
{
    m_calculation->run(CalculationCommands::Calculation::MachiningTime);
}

void MainControl::onWriteNcFile()
{
    m_output->writeNcFile(std::string());
}

void MainControl::onSendNcProgram()
{
    m_output->sendNcProgram();
}

void MainControl::onSendToolpaths(bool skipVisibilityAndChainChecks)
{
    m_output->sendToolpaths(skipVisibilityAndChainChecks);
}

} // namespace kelvora
