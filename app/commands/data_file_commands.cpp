// The data file commands: loading geometry, vector data and bitmaps into the current project,
// saving them in other formats, and the question that protects a calculated simulation.

#include "app/commands/data_file_commands.h"

#include "app/commands/i_command_host.h"
#include "app/kv_app.h"
#include "app/load/bitmap_data_load_control.h"
#include "app/load/geometry_load_control.h"
#include "app/load/save_cad_data_control.h"
#include "app/load/vector_data_load_control.h"
#include "app/main_control_text.h"
#include "dialogs/data/dlg_transform_geometry.h"
#include "dialogs/data/dlg_transform_vector_data.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"
#include "vector/vector_data.h"

#include <QApplication>
#include <QCoreApplication>

#include <exception>

namespace kelvora {

namespace {

QWidget* activeWindowOr(QWidget* fallback)
{
    QWidget* active = QApplication::activeWindow();
    return active ? active : fallback;
}

// A load exception's message shows its number less this: "code G1" to "G3".
constexpr int kDescribedLimit = 1000;

} // namespace

DataFileCommands::DataFileCommands(ICommandHost& host) : m_host(host) {}

KvProject* DataFileCommands::project() const
{
    return m_host.project();
}

// The road every data load shares: the path (or the question for one), the simulation
// question, then the load, where an exception counts as an undescribed failure. Empty when not
// started: no file chosen, or the user kept the simulation.
template <typename Control, typename Load>
std::optional<LoadResult> DataFileCommands::runDataLoad(Control& control, const std::string& path, Load load)
{
    if (!path.empty())
        control.setFilePath(path);
    else if (!control.selectFile())
        return std::nullopt;
    if (!project() || !confirmResetSimulation(m_host.dialogParent(), project()))
        return std::nullopt;
    try {
        return load();
    } catch (const std::exception&) {
        return LoadResult::ExceptionInLoadControl;
    }
}

QString DataFileCommands::loadErrorMessage(char kind, int code, const std::string& path)
{
    const QString text = MainControlText::tr("Unable to load file.")
                         + MainControlText::tr("\n(code %1%2)").arg(QLatin1Char(kind)).arg(code - kDescribedLimit);
    return ::Txt::getNamedFileText(QString::fromStdString(path), text);
}

void DataFileCommands::reportLoadError(char kind, int code, const std::string& path)
{
    Messenger::error(m_host.dialogParent(), loadErrorMessage(kind, code, path));
}

bool DataFileCommands::confirmResetSimulation(QWidget* parent, KvProject* project)
{
    KvProject* p = project ? project : m_host.project();
    if (!p || !p->anyPartHasSimulation())
        return true;
    return Messenger::confirmOptional(
        parent ? parent : m_host.dialogParent(), QStringLiteral("ResetSimulationOnEditProject"),
        MainControlText::tr("Changes that apply to a simulation will cause the simulation to be reset."));
}

bool DataFileCommands::loadGeometryFile(const std::string& path, bool replace)
{
    GeometryLoadControl control(activeWindowOr(m_host.dialogParent()));
    control.setOrientOutward(!project()->flipNormals());
    std::unique_ptr<Geometry> geometry;
    const std::optional<LoadResult> started =
        runDataLoad(control, path, [&] { return control.loadGeometry(&geometry, nullptr); });
    if (!started)
        return false;
    const LoadResult result = *started;
    if (keepsLoadedData(result)) {
        if (!geometry)
            return false;
        if (replace)
            project()->removeAllGeometries(false);
        Geometry* added = geometry.get();
        project()->addGeometry(std::move(geometry));
        m_host.refreshAfterDataChange();
        if (result == LoadResult::UnreadablePartialKept)
            control.showLoadResult();
        // A further geometry file is placed relative to the others before it stays; a
        // cancelled placement takes it out again.
        if (transformationDialogsAllowed() && project()->geometryCollection().count() > 1 && project()->activePart()) {
            DlgTransformGeometry dialog(project(), added, m_host.dialogParent());
            QObject::connect(&dialog, &DlgTransformGeometry::previewUpdated, m_host.dialogParent(),
                             [this] { m_host.applyActivePartLayout(); });
            if (dialog.exec() != QDialog::Accepted)
                project()->removeGeometry(added, false);
        }
        m_host.refreshViews();
        return true;
    }
    m_host.refreshLayout();
    if (isLoadException(result))
        reportLoadError('G', loadResultCode(result), control.filePath());
    else if (result != LoadResult::Cancelled)
        control.showLoadResult();
    return false;
}

void DataFileCommands::addVectorData(KvProject& project, std::unique_ptr<VectorData> data,
                                     VectorDataLoadControl& control, bool ignoreZValues)
{
    if (!project.isUseVectorDataZValuesSet() && data->hasNonZeroZ()) {
        if (ignoreZValues) {
            control.warnNotUseZValues();
            project.setUseVectorDataZValues(false);
        } else {
            bool noWrap = false;
            project.setUseVectorDataZValues(control.promptUseZValues(&noWrap));
            project.setUsesPrewrappedVectorDataForRotational(noWrap);
            project.setIsUseVectorDataZValuesSet(true);
        }
    }
    project.addVectorData(std::move(data), false);
}

bool DataFileCommands::loadVectorFile(const std::string& path, bool replace, bool ignoreZValues)
{
    VectorDataLoadControl control(activeWindowOr(m_host.dialogParent()));
    std::unique_ptr<VectorData> data;
    const std::optional<LoadResult> started = runDataLoad(control, path, [&] {
        return control.loadVectorData(&data, project()->preserveCurveDirection(), &project()->vectorDataCollection(),
                                      std::string());
    });
    if (!started)
        return false;
    const LoadResult result = *started;
    if (keepsLoadedData(result) && data) {
        if (replace)
            project()->removeAllVectorData(false);
        VectorData* added = data.get();
        addVectorData(*project(), std::move(data), control, ignoreZValues);
        m_host.refreshAfterDataChange();
        if (result == LoadResult::UnreadablePartialKept)
            control.showLoadResult();
        // A further vector file is placed relative to the others before it stays; a cancelled
        // placement takes it out again.
        if (transformationDialogsAllowed() && project()->vectorDataCollection().count() > 1
            && project()->activePart()) {
            DlgTransformVectorData dialog(project(), added, activeWindowOr(m_host.dialogParent()));
            QObject::connect(&dialog, &DlgTransformVectorData::previewUpdated, m_host.dialogParent(),
                             [this] { m_host.applyActivePartLayout(); });
            if (dialog.exec() != QDialog::Accepted)
                project()->removeVectorData(added, false);
        }
        m_host.refreshViews();
        return true;
    }
    if (isLoadException(result))
        reportLoadError('V', loadResultCode(result), control.filePath());
    else if (result != LoadResult::Cancelled && !keepsLoadedData(result))
        control.showLoadResult();
    return false;
}

bool DataFileCommands::loadBitmapFile(const std::string& path)
{
    BitmapDataLoadControl control(activeWindowOr(m_host.dialogParent()));
    std::unique_ptr<BitmapData> bitmap;
    const std::optional<LoadResult> started =
        runDataLoad(control, path, [&] { return control.loadBitmapData(&bitmap); });
    if (!started)
        return false;
    const LoadResult result = *started;
    if (result == LoadResult::Loaded && bitmap) {
        project()->setBitmapData(std::move(bitmap));
        m_host.refreshAfterDataChange();
        m_host.refreshViews();
        return true;
    }
    if (isLoadException(result))
        reportLoadError('B', loadResultCode(result), control.filePath());
    else if (result != LoadResult::Cancelled)
        control.showLoadError();
    return false;
}

bool DataFileCommands::loadData(int dataType)
{
    switch (dataType) {
    case 0: return loadVectorFile(std::string(), false, false);
    case 1: return loadGeometryFile(std::string(), false);
    case 2: return loadBitmapFile(std::string());
    default: return false;
    }
}

void DataFileCommands::chooseGeometryFile()
{
    loadGeometryFile(std::string(), false);
}

void DataFileCommands::chooseVectorFile()
{
    loadVectorFile(std::string(), false, false);
}

void DataFileCommands::chooseBitmapFile()
{
    loadBitmapFile(std::string());
}

void DataFileCommands::saveGeometryData()
{
    if (project() && project()->isGeometryDataPresent())
        SaveCadDataControl(project()).saveGeometry(project()->geometryCollection());
}

void DataFileCommands::saveVectorData()
{
    if (project() && project()->isVectorDataPresent())
        SaveCadDataControl(project()).saveVectorData(project()->vectorDataCollection());
}

void DataFileCommands::saveBitmapData()
{
    if (project() && project()->isBitmapDataPresent())
        SaveCadDataControl(project()).saveBitmapData(project()->bitmapData());
}

} // namespace kelvora
