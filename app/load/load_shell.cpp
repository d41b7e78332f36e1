/*
 * Asks the application object anew at each call for its main window and silencing switches, with a
 * fixed answer for each when there is no such object.
 */
#include "app/load/load_shell.h"

#include "app/kv_app.h"

namespace kelvora {

QWidget* loadMainWindow()
{
    const KvApp* app = kvApp();
    return app ? app->mainWindowWidget() : nullptr;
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
