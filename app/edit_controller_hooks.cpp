#include "app/edit_controller_hooks.h"

#include "app/calc_control.h"
#include "app/calc_messages.h"
#include "app/curve_support_editors.h"
#include "app/geo_support_tabs_editor.h"
#include "app/load/save_cad_data_control.h"
#include "app/load/vector_data_load_control.h"
#include "app/opengl_checks.h"
#include "dialogs/data/dlg_bitmap_contour_color_tolerance.h"
#include "dialogs/operation/dlg_operation_segment_page.h"
#include "dialogs/part/dlg_part_segment.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "toolpath/core/calculation_pool.h"
#include "vector/vector_data.h"
#include "views/edit/edit_calculation_hooks.h"
#include "views/edit/edit_curve_selection_control.h"
#include "views/edit/edit_freeform_hooks.h"
#include "views/edit/edit_freeform_segment_control.h"
#include "views/edit/edit_segment_control.h"

#include <QDialog>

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

// The freeform editor's import: the vector file dialog, the load behind the progress dialog and
// the loader's own message for a file it could not read.
LoadResult loadVectorFile(QWidget* parent, std::unique_ptr<VectorData>* data)
{
    VectorDataLoadControl load(parent);
    if (!load.selectFile())
        return LoadResult::Cancelled;
    const LoadResult result = load.loadVectorData(data, false, nullptr, std::string());
    if (result != LoadResult::Loaded && result != LoadResult::Cancelled)
        load.showLoadResult();
    return result;
}

bool askBitmapContourColours(QWidget* parent, Part& part)
{
    DlgBitmapContourColorTolerance dialog(&part, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void installEditControllerHooks()
{
    installCurveSelectionEditor();
    installCurveSupportEditors();
    installGeoSupportTabsEditor();
    setMaterialBlockEditor(&editMaterialBlockGraphically);
    setOperationAreaEditor(&editOperationAreaGraphically);
    setOperationFreeformEditor(&editOperationFreeformArea);
    EditFreeformHooks freeform;
    freeform.loadVectorFile = loadVectorFile;
    freeform.ensureFramebufferObjects = &ensureFramebufferObjects;
    freeform.askBitmapContourColours = askBitmapContourColours;
    freeform.saveVectorFile = [](QWidget*, VectorData* data, const QString& name) { exportVectorData(data, name); };
    setEditFreeformHooks(freeform);
    EditCalculationHooks hooks;
    hooks.calculate = calculatePreview;
    hooks.reportNoToolpath = [](OperationBase& operation, QWidget* parent) {
        // Result 3: the calculation left no toolpath.
        showCalculationError(parent, &operation, 3, true);
    };
    setEditCalculationHooks(std::move(hooks));
}

} // namespace kelvora
