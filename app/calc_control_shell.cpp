// What the calculation controller takes from the running program: the start-up switches that
// silence calculation messages, and the main window as the default parent of its boxes.
// Without the application object (tests, batch tools) nothing is silenced and boxes have no
// parent.

#include "app/calc_control.h"

#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"

namespace kelvora {

CalcControl::Suppression currentCalcSuppression()
{
    const KvApp* app = kvApp();
    if (!app)
        return {};
    return {app->calculationWarningsDisabled(), app->chainWarningDisabled()};
}

QWidget* calcControlDefaultParent()
{
    const KvApp* app = kvApp();
    const MainControl* control = app ? app->mainControl() : nullptr;
    return control ? control->mainWindow() : nullptr;
}

} // namespace kelvora
