/*
 * Passes the requests for custom tabs, custom dog bones and curve selections on to free functions
 * and returns their answers unchanged.
 */
#include "app/app_shell.h"

#include "app/curve_support_editors.h"
#include "views/edit/edit_curve_selection_control.h"

namespace kelvora {

bool AppShell::editCustomTabs(QWidget* parent, VectorOperation& operation)
{
    return runCustomTabsDialog(parent, operation);
}

bool AppShell::editCustomDogBones(QWidget* parent, VectorOperation& operation)
{
    return runCustomDogBonesDialog(parent, operation);
}

bool AppShell::editCurveSelection(QWidget* parent, VectorOperation& operation, int kind,
                                  CurveSelectionChoice& choice)
{
    // The qualifier is needed: a plain name would find this member first and call itself without
    // end.
    return kelvora::editCurveSelection(parent, operation, kind, choice);
}

} // namespace kelvora
