// The project dialog's data pages read and save files through the application's load and save
// controls, which lie above the dialogs.

#include "app/app_shell.h"
#include "app/commands/data_file_commands.h"
#include "app/kv_app.h"
#include "app/load/bitmap_data_load_control.h"
#include "app/load/geometry_load_control.h"
#include "app/load/save_cad_data_control.h"
#include "app/load/vector_data_load_control.h"
#include "app/main_control.h"

#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "ui/toolkit/messenger.h"
#include "vector/vector_data.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Null when the application object is not a KvApp or has no main control; the refresh below then
// does nothing.
MainControl* mainControl()
{
    auto* app = qobject_cast<KvApp*>(QCoreApplication::instance());
    return app ? app->mainControl() : nullptr;
}

// The path given, or the one the open dialog chose (empty when cancelled).
template <typename Control>
bool choosePath(Control& control, const std::string& path, std::string* chosenPath)
{
    // A given path is used without opening a dialog. A cancelled dialog returns before chosenPath
    // is written, so the empty string it stands for has to come from the caller's clear().
    if (!path.empty())
        control.setFilePath(path);
    else if (!control.selectFile())
        return false;
    // Read back from the control, so both ways report the path the control will load.
    if (chosenPath)
        *chosenPath = control.filePath();
    return true;
}

// Results above the described ones have no text of the load control's own.
void reportFailure(QWidget* parent, char kind, LoadResult result, const std::string& path)
{
    Messenger::error(parent, DataFileCommands::loadErrorMessage(kind, loadResultCode(result), path));
}

} // namespace

std::unique_ptr<Geometry> AppShell::loadGeometryFile(const std::string& path, const KvProject& project,
                                                     const TransformSet* transform, QWidget* parent,
                                                     std::string* chosenPath)
{
    // Cleared before the first return, or a cancel would leave the caller's old path looking like
    // a fresh choice.
    if (chosenPath)
        chosenPath->clear();
    GeometryLoadControl control(parent);
    // The two flags are opposites: a project that flips normals gives false here. It has to be set
    // before loadGeometry runs.
    control.setOrientOutward(!project.flipNormals());
    if (!choosePath(control, path, chosenPath))
        return nullptr;
    std::unique_ptr<Geometry> geometry;
    // This start value survives when loadGeometry throws, because the assignment then never
    // happens, and so the exception reaches the report below as an ordinary result.
    LoadResult result = LoadResult::ExceptionInLoadControl;
    try {
        result = control.loadGeometry(&geometry, transform);
    } catch (const std::exception&) {
        // A throw may come after the pointer was filled; the caller must not get a half-loaded
        // geometry.
        geometry.reset();
    }
    // A cancel and a complete load stay silent. A partial load shows its result and still returns
    // the geometry; any other result is shown when no geometry came.
    if (isLoadException(result))
        reportFailure(parent, 'G', result, control.filePath());
    else if (result != LoadResult::Cancelled && (result == LoadResult::UnreadablePartialKept || !geometry))
        control.showLoadResult();
    return geometry;
}

// The project is only read here: the loaded data belong to the caller until addVectorDataToProject
// hands them over.
std::unique_ptr<VectorData> AppShell::loadVectorFile(const std::string& path, const KvProject& project,
                                                     const std::string& idText, bool preserveCurveDirection,
                                                     QWidget* parent, std::string* chosenPath)
{
    if (chosenPath)
        chosenPath->clear();
    VectorDataLoadControl control(parent);
    if (!choosePath(control, path, chosenPath))
        return nullptr;
    std::unique_ptr<VectorData> data;
    LoadResult result = LoadResult::ExceptionInLoadControl;
    try {
        // The curve direction setting is the caller's argument, not the project's own as in the
        // batch load.
        result = control.loadVectorData(&data, preserveCurveDirection, &project.vectorDataCollection(), idText);
    } catch (const std::exception&) {
        data.reset();
    }
    // Same order as for a geometry: exceptions first, then silence for a cancel, then the
    // control's text for partial or absent data.
    if (isLoadException(result))
        reportFailure(parent, 'V', result, control.filePath());
    else if (result != LoadResult::Cancelled && (result == LoadResult::UnreadablePartialKept || !data))
        control.showLoadResult();
    return data;
}

std::unique_ptr<BitmapData> AppShell::loadBitmapFile(const std::string& path, QWidget* parent, std::string* chosenPath)
{
    if (chosenPath)
        chosenPath->clear();
    BitmapDataLoadControl control(parent);
    if (!choosePath(control, path, chosenPath))
        return nullptr;
    std::unique_ptr<BitmapData> bitmap;
    LoadResult result = LoadResult::ExceptionInLoadControl;
    try {
        result = control.loadBitmapData(&bitmap);
    } catch (const std::exception&) {
        bitmap.reset();
    }
    // Unlike the other two loads there is no partial case: a bitmap that arrived is returned
    // without a message.
    if (isLoadException(result))
        reportFailure(parent, 'B', result, control.filePath());
    else if (result != LoadResult::Cancelled && !bitmap)
        control.showLoadError();
    return bitmap;
}

void AppShell::addVectorDataToProject(KvProject& project, std::unique_ptr<VectorData> data, QWidget* parent)
{
    // Null, as a cancelled or failed load returns it, adds nothing.
    if (!data)
        return;
    VectorDataLoadControl control(parent);
    // This control has loaded nothing itself, so it is told the file's path. That must come before
    // the move below, which leaves data empty.
    control.setFilePath(data->getFilePath());
    DataFileCommands::addVectorData(project, std::move(data), control, false);
}

void AppShell::saveDataFile(KvProject& project, int dataKind, int index, QWidget*)
{
    SaveCadDataControl control(&project);
    // An index outside the collection saves nothing and shows no message: with two geometries, 0
    // and 1 are saved, -1 and 2 are ignored. The project has a single bitmap, so its branch does
    // not look at the index.
    if (dataKind == OperationBase::kGeometry && index >= 0 && index < project.geometryCollection().count())
        control.saveSingleGeometry(project.geometryCollection().get(index));
    else if (dataKind == OperationBase::kVector && index >= 0 && index < project.vectorDataCollection().count())
        control.saveSingleVectorData(project.vectorDataCollection().at(index));
    else if (dataKind == OperationBase::kBitmap && project.bitmapData())
        control.saveBitmapData(project.bitmapData());
}

bool AppShell::placesAddedDataFiles() const
{
    // As after a file the load command adds.
    return transformationDialogsAllowed();
}

void AppShell::refreshAfterDataEdit()
{
    if (MainControl* control = mainControl()) {
        control->refreshAfterEdit();
        control->refreshLayout();
        control->updatePartInformation();
    }
}

} // namespace kelvora
