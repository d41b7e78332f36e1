/*
 * Routes the virtual editor methods to the dialog functions and keeps one global pointer through
 * which another implementation can take their place.
 */
#include "dialogs/vector_operation/vector_operation_editors.h"

#include "dialogs/vector_operation/curve_support_editors.h"
#include "views/edit/edit_curve_selection_control.h"

#include <utility>

namespace kelvora {

namespace {

// Null selects the built-in editors. An installed object must be replaced here before it is
// destroyed.
VectorOperationEditors* g_installedEditors = nullptr;

} // namespace

bool VectorOperationEditors::editCustomTabs(QWidget* parent, VectorOperation& operation)
{
    return runCustomTabsDialog(parent, operation);
}

bool VectorOperationEditors::editCustomDogBones(QWidget* parent, VectorOperation& operation)
{
    return runCustomDogBonesDialog(parent, operation);
}

bool VectorOperationEditors::editCurveSelection(QWidget* parent, VectorOperation& operation, CurveSelectionKind kind,
                                                CurveSelectionChoice& choice)
{
    // The qualified name is needed: unqualified, it would find this method first and recurse
    // without end.
    return kelvora::editCurveSelection(parent, operation, kind, choice);
}

VectorOperationEditors& vectorOperationEditors()
{
    static VectorOperationEditors familysOwn;
    return g_installedEditors ? *g_installedEditors : familysOwn;
}

VectorOperationEditors* setVectorOperationEditors(VectorOperationEditors* editors)
{
    // Returns the old pointer while storing the new one, so a caller can pass the result back
    // later to restore it.
    return std::exchange(g_installedEditors, editors);
}

} // namespace kelvora
