// The data file commands: loading geometry, vector data and bitmaps into the current project,
// saving them in other formats, and the question that protects a calculated simulation.

#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/load/bitmap_data_load_control.h"
#include "app/load/geometry_load_control.h"
#include "app/load/save_cad_data_control.h"
#include "app/load/vector_data_load_control.h"
#include "app/main_control.h"
#include "app/main_control_text.h"
#include "dialogs/data/dlg_transform_geometry.h"
#include "dialogs/data/dlg_transform_vector_data.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "vector/vector_data.h"
#include "ui/toolkit/messenger.h"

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

// The road every data load shares: the path (or the question for one), the simulation
// question, then the load, where an exception counts as an undescribed failure. Empty when not
// started: no file chosen, or the user kept the simulation.
template <typename Control, typename Load>
std::optional<LoadResult> MainControl::runDataLoad(Control& control, const std::string& path, Load load)
{
    if (!path.empty())
        control.setFilePath(path);
    else if (!control.selectFile())
        return std::nullopt;
    if (!m_project || !confirmResetSimulation(m_mainWindow, m_project.get()))
        return std::nullopt;
    try {
        return load();
    } catch (const std::exception&) {
        return LoadResult::ExceptionInLoadControl;
    }
}

QString MainControl::loadErrorMessage(char kind, int code)
{
    return MainControlText::tr("Unable to load file.")
        + MainControlText::tr("\n(code %1%2)").arg(QLatin1Char(kind)).arg(code - kDescribedLimit);
}

void MainControl::reportLoadError(char kind, int code)
{
    Messenger::error(m_mainWindow, loadErrorMessage(kind, code));
}

bool MainControl::confirmResetSimulation(QWidget* parent, KvProject* project)
{
    KvProject* p = project ? project : m_project.get();
    if (!p || !p->anyPartHasSimulation())
        return true;
    return Messenger::confirmOptional(
        parent ? parent : m_mainWindow, QStringLiteral("ResetSimulationOnEditProject"),
        MainControlText::tr("Changes that apply to a simulation will cause the simulation to be reset."));
}

bool MainControl::loadGeometryFile(const std::string& path, bool replace)
{
    GeometryLoadControl control(activeWindowOr(m_mainWindow));
    control.setOrientOutward(!m_project->flipNormals());
    std::unique_ptr<Geometry> geometry;
    const std::optional<LoadResult> started = runDataLoad(control, path, [&] { return control.loadGeometry(&geometry, nullptr); });
    if (!started)
        return false;
    const LoadResult result = *started;
    if (keepsLoadedData(result)) {
        if (!geometry)
            return false;
        if (replace)
            m_project->removeAllGeometries(false);
        Geometry* added = geometry.get();
        m_project->addGeometry(std::move(geometry));
        refreshAfterDataChange();
        if (result == LoadResult::UnreadablePartialKept)
            control.showLoadResult();
        // A further geometry file is placed relative to the others before it stays; a
        // cancelled placement takes it out again.
        if (transformationDialogsAllowed() && m_project->geometryCollection().count() > 1 && m_project->activePart()) {
            DlgTransformGeometry dialog(m_project.get(), added, m_mainWindow);
            connect(&dialog, &DlgTransformGeometry::previewUpdated, m_mainWindow,
                    [this] { m_mainWindow->applyActivePartLayout(); });
            if (dialog.exec() != QDialog::Accepted)
                m_project->removeGeometry(added, false);
        }
        refreshViews(false, false);
        return true;
    }
    refreshLayout();
    if (isLoadException(result))
        reportLoadError('G', loadResultCode(result));
    else if (result != LoadResult::Cancelled)
        control.showLoadResult();
    return false;
}

void MainControl::addVectorData(KvProject& project, std::unique_ptr<VectorData> data, VectorDataLoadControl& control,
                                bool ignoreZValues)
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

bool MainControl::loadVectorFile(const std::string& path, bool replace, bool ignoreZValues)
{
    VectorDataLoadControl control(activeWindowOr(m_mainWindow));
    std::unique_ptr<VectorData> data;
    const std::optional<LoadResult> started = runDataLoad(control, path, [&] {
        return control.loadVectorData(&data, m_project->preserveCurveDirection(), &m_project->vectorDataCollection(),
                                      std::string());
    });
    if (!started)
        return false;
    const LoadResult result = *started;
    if (keepsLoadedData(result) && data) {
        if (replace)
            m_project->removeAllVectorData(false);
        VectorData* added = data.get();
        addVectorData(*m_project, std::move(data), control, ignoreZValues);
        refreshAfterDataChange();
        if (result == LoadResult::UnreadablePartialKept)
            control.showLoadResult();
        // A further vector file is placed relative to the others before it stays; a cancelled
        // placement takes it out again.
        if (transformationDialogsAllowed() && m_project->vectorDataCollection().count() > 1
            && m_project->activePart()) {
            DlgTransformVectorData dialog(m_project.get(), added, activeWindowOr(m_mainWindow));
            connect(&dialog, &DlgTransformVectorData::previewUpdated, m_mainWindow,
                    [this] { m_mainWindow->applyActivePartLayout(); });
            if (dialog.exec() != QDialog::Accepted)
                m_project->removeVectorData(added, false);
        }
        refreshViews(false, false);
        return true;
    }
    if (isLoadException(result))
        reportLoadError('V', loadResultCode(result));
    else if (result != LoadResult::Cancelled && !keepsLoadedData(result))
        control.showLoadResult();
    return false;
}

bool MainControl::loadBitmapFile(const std::string& path)
{
    BitmapDataLoadControl control(activeWindowOr(m_mainWindow));
    std::unique_ptr<BitmapData> bitmap;
    const std::optional<LoadResult> started = runDataLoad(control, path, [&] { return control.loadBitmapData(&bitmap); });
    if (!started)
        return false;
    const LoadResult result = *started;
    if (result == LoadResult::Loaded && bitmap) {
        m_project->setBitmapData(std::move(bitmap));
        refreshAfterDataChange();
        refreshViews(false, false);
        return true;
    }
    if (isLoadException(result))
        reportLoadError('B', loadResultCode(result));
    else if (result != LoadResult::Cancelled)
        control.showLoadError();
    return false;
}

bool MainControl::loadData(int dataType)
{
    switch (dataType) {
    case 0:
        return loadVectorFile(std::string(), false, false);
    case 1:
        return loadGeometryFile(std::string(), false);
    case 2:
        return loadBitmapFile(std::string());
    default:
        return false;
    }
}

void MainControl::onLoadGeometryFile()
{
    loadGeometryFile(std::string(), false);
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onLoadVectorFile()
{
    loadVectorFile(std::string(), false, false);
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onLoadBitmapFile()
{
    loadBitmapFile(std::string());
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onSaveGeometryData()
{
    if (m_project && m_project->isGeometryDataPresent())
        SaveCadDataControl(m_project.get()).saveGeometry(m_project->geometryCollection());
}

void MainControl::onSaveVectorData()
{
    if (m_project && m_project->isVectorDataPresent())
        SaveCadDataControl(m_project.get()).saveVectorData(m_project->vectorDataCollection());
}

void MainControl::onSaveBitmapData()
{
    if (m_project && m_project->isBitmapDataPresent())
        SaveCadDataControl(m_project.get()).saveBitmapData(m_project->bitmapData());
}

} // namespace kelvora
