#include "app/load/load_shell.h"

#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"

namespace kelvora {

QWidget* loadMainWindow()
{
    const KvApp* app = kvApp();
    const MainControl* control = app ? app->mainControl() : nullptr;
    return control ? control->mainWindow() : nullptr;
}

bool loadDialogsDisabled()
{
    const KvApp* app = kvApp();
    return app && app->templateLoadCADdataDialogsDisabled();
}

bool loadQuestionsAllowed()
{
    const KvApp* app = kvApp();
    return !(app && (app->hasOutputFile() || app->userInteractionSuppressed()));
}

} // namespace kelvora
