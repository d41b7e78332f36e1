// The Run Script command.

#include "app/main_control.h"
#include "app/script_shell.h"
#include "script/run_script_control.h"

namespace kelvora {

// Runs a picked script against this controller's shell, then updates the title whatever came of
// the run.
void MainControl::onRunScript()
{
    kvscript::RunScriptControl runner(scriptShellOf(*this), this);
    runner.pickAndRun(m_mainWindow);
    checkMarkTitleBarProjectUnsaved();
}

} // namespace kelvora
