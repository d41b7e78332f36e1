#include "app/edit_controller_hooks.h"

#include "app/calc_control.h"
#include "app/calc_messages.h"
#include "dialogs/operation/dlg_operation_segment_page.h"
#include "dialogs/part/dlg_part_segment.h"
#include "model/kv_project.h"
#include "model/operation_base.h"
#include "toolpath/core/calculation_pool.h"
#include "views/edit/edit_calculation_hooks.h"
#include "views/edit/edit_curve_selection_control.h"
#include "views/edit/edit_segment_control.h"

namespace kelvora {

namespace {

// The preview of an editor: the operation's parameter check, then its toolpath calculated
// behind the progress dialog, which reports a failed job itself.
bool calculatePreview(OperationBase& operation, QWidget* parent)
{
    KvProject* project = operation.project();
    CalculationPool* pool = project ? project->calculationPool() : nullptr;
    if (!pool)
        return false;
    CalcControl control(project, parent);
    if (!control.checkOperation(&operation, true))
        return false;
    pool->scheduleToolpathCalculation(&operation);
    pool->finishPendingCalculations();
    return operation.isToolpathCalculated();
}

} // namespace

void installEditControllerHooks()
{
    installCurveSelectionEditor();
    setMaterialBlockEditor(&editMaterialBlockGraphically);
    setOperationAreaEditor(&editOperationAreaGraphically);
    EditCalculationHooks hooks;
    hooks.calculate = calculatePreview;
    hooks.reportNoToolpath = [](OperationBase& operation, QWidget* parent) {
        // Result 3: the calculation left no toolpath.
        showCalculationError(parent, &operation, 3, true);
    };
    setEditCalculationHooks(std::move(hooks));
}

} // namespace kelvora
