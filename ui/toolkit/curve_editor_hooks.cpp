/*
 * Passes each request to the application shell, which is looked up anew on every call, so no
 * pointer to it is kept here.
 */
#include "ui/toolkit/curve_editor_hooks.h"

#include "ui/toolkit/i_app_shell.h"

bool runCustomTabsEditor(QWidget* parent, kelvora::VectorOperation& operation)
{
    kelvora::IAppShell* shell = kelvora::appShell();
    return shell && shell->editCustomTabs(parent, operation);
}

bool runCustomDogBonesEditor(QWidget* parent, kelvora::VectorOperation& operation)
{
    kelvora::IAppShell* shell = kelvora::appShell();
    return shell && shell->editCustomDogBones(parent, operation);
}

// Without a shell, choice keeps what the caller filled in.
bool runCurveSelectionEditor(QWidget* parent, kelvora::VectorOperation& operation, int kind,
                             CurveSelectionChoice& choice)
{
    kelvora::IAppShell* shell = kelvora::appShell();
    return shell && shell->editCurveSelection(parent, operation, kind, choice);
}
