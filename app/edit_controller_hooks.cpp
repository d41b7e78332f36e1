#include "app/edit_controller_hooks.h"

#include "app/calc_control.h"
#include "app/calc_messages.h"
#include "app/geo_support_tabs_editor.h"
#include "app/load/save_cad_data_control.h"
#include "app/load/vector_data_load_control.h"
#include "app/opengl_checks.h"
#include "dialogs/data/dlg_bitmap_contour_color_tolerance.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "toolpath/core/calculation_pool.h"
#include "vector/vector_data.h"

#include <QDialog>

namespace kelvora {

// The preview of an editor: the operation's parameter check, then its toolpath calculated
// behind the progress dialog, which reports a failed job itself.
bool AppViewsShell::calculatePreview(OperationBase& operation, QWidget* parent)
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
LoadResult AppViewsShell::loadVectorFile(QWidget* parent, std::unique_ptr<VectorData>* data)
{
    VectorDataLoadControl load(parent);
    if (!load.selectFile())
        return LoadResult::Cancelled;
    const LoadResult result = load.loadVectorData(data, false, nullptr, std::string());
    if (result != LoadResult::Loaded && result != LoadResult::Cancelled)
        load.showLoadResult();
    return result;
}

bool AppViewsShell::ensureFramebufferObjects(QWidget* parent)
{
    return kelvora::ensureFramebufferObjects(parent);
}

bool AppViewsShell::askBitmapContourColours(QWidget* parent, Part& part)
{
    DlgBitmapContourColorTolerance dialog(&part, parent);
    return dialog.exec() == QDialog::Accepted;
}

void AppViewsShell::saveVectorFile(QWidget*, VectorData* data, const QString& proposedName)
{
    exportVectorData(data, proposedName);
}

void AppViewsShell::reportNoToolpath(OperationBase& operation, QWidget* parent)
{
    // Result 3: the calculation left no toolpath.
    showCalculationError(parent, &operation, 3, true);
}

void AppViewsShell::runGeoTabsSyncDialog(EditGeoTabsController& controller, QWidget* parent)
{
    runSyncDialog(controller, parent);
}

void installEditControllerHooks()
{
    static AppViewsShell shell;
    setViewsShell(&shell);
}

} // namespace kelvora
