// The data file keys and sections (geometry, vector and bitmap files) and the loading of
// the files they name: a path is completed, searched for in known folders when it is
// missing, confirmed or browsed for through the load control, then loaded by its load job.

#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preference_folders.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/settings/isettings.h"
#include "foundation/text/path_utils.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/geometry_load.h"
#include "geometry/transform_set.h"
#include "model/project/kv_project.h"
#include "model/project/project_settings.h"
#include "projectfile/group_scope.h"
#include "projectfile/project_file_names.h"
#include "projectfile/project_load_control.h"
#include "projectfile/project_section_keys.h"
#include "projectfile/stored_counts.h"
#include "vector/io/vector_data_load.h"
#include "vector/vector_data.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace kelvora {

namespace {

constexpr const char* kNoFile = "<none>";
// Longer paths are not searched: the dialog that names them could not show them whole.
constexpr std::size_t kMaxSearchedPathBytes = 256;

// Load results that end silently: cancelled, and file not found (the user was asked already).
bool loadFailedSilently(LoadResult result)
{
    return result == LoadResult::Cancelled || result == LoadResult::FileMissing;
}

bool pathExists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool samePath(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error))
        return true;
    return a.lexically_normal() == b.lexically_normal();
}

} // namespace

// ---- writing ----

void ProjectFileWriter::writeGeometryFiles(bool flagsOnly)
{
    ISettings& store = *m_state.settings;
    if (!flagsOnly) {
        const GeometryCollection& geometries = m_state.project->geometryCollection();
        ProjectKeys keys;
        keys.geometryFiles = geometries.count();
        writeStoredKeys(store, geometryFileCountKeys(), keys);
        for (int i = 0; i < geometries.count(); ++i) {
            const Geometry* geometry = geometries.get(i);
            GroupScope section(store, geometryFileSectionName(i));
            writeStoredKeys(store, dataFilePathKeys(), DataFileKeys{geometry->getFilePath(), std::string()});
            geometry->getTransformSet().write(store);
        }
    }
    writeGeometryDataFlags(*m_state.project, store);
}

void ProjectFileWriter::writeVectorFiles(bool flagsOnly)
{
    ISettings& store = *m_state.settings;
    if (!flagsOnly) {
        const VectorDataCollection& vectors = m_state.project->vectorDataCollection();
        ProjectKeys keys;
        keys.vectorFiles = vectors.count();
        writeStoredKeys(store, vectorFileCountKeys(), keys);
        for (int i = 0; i < vectors.count(); ++i) {
            const VectorData* data = vectors.at(i);
            GroupScope section(store, vectorFileSectionName(i));
            const DataFileKeys file{data->getFilePath(), std::to_string(data->getId())};
            writeStoredKeys(store, dataFilePathKeys(), file);
            writeStoredKeys(store, dataFileIdKeys(), file);
            data->getTransformSet().write(store);
        }
    }
    writeVectorDataFlags(*m_state.project, store);
}

void ProjectFileWriter::writeBitmapFiles(bool flagsOnly)
{
    if (flagsOnly)
        return;
    ISettings& store = *m_state.settings;
    const BitmapData* bitmap = m_state.project->bitmapData();
    ProjectKeys keys;
    keys.bitmapFiles = bitmap ? 1 : 0;
    writeStoredKeys(store, bitmapFileCountKeys(), keys);
    if (bitmap) {
        GroupScope section(store, bitmapFileSectionName());
        writeStoredKeys(store, dataFilePathKeys(), DataFileKeys{bitmap->fileName(), std::string()});
    }
}

// ---- reading the sections ----

void ProjectFileReader::readGeometryFiles(IProgress& progress, bool flagsOnly)
{
    ISettings& store = *m_state.settings;
    readGeometryDataFlags(*m_state.project, store);
    if (flagsOnly)
        return;
    if (m_state.olderThan7_0) {
        const std::string path = store.getString("CADFile", kNoFile);
        if (path.empty() || path == kNoFile)
            askForMissingOlderGeometry(progress);
        else
            loadGeometryFile(progress, path, nullptr);
        return;
    }
    ProjectKeys keys;
    readStoredKeys(store, geometryFileCountKeys(), keys, ProjectKeys());
    const int count = boundedBySections(store, keys.geometryFiles);
    for (int i = 0; i < count; ++i) {
        GroupScope section(store, geometryFileSectionName(i));
        DataFileKeys file;
        readStoredKeys(store, dataFilePathKeys(), file, DataFileKeys());
        const std::string& path = file.path;
        if (path.empty())
            continue;
        m_state.geometryFileListed = true;
        TransformSet placement;
        placement.read(store);
        loadGeometryFile(progress, path, &placement);
    }
}

void ProjectFileReader::readBitmapFiles(IProgress& progress, bool flagsOnly)
{
    if (flagsOnly)
        return;
    ISettings& store = *m_state.settings;
    std::string path;
    {
        GroupScope section(store, bitmapFileSectionName());
        DataFileKeys file;
        readStoredKeys(store, dataFilePathKeys(), file, DataFileKeys());
        path = file.path;
    }
    if (path.empty())
        return;
    m_state.bitmapFileListed = true;
    loadBitmapFile(progress, path);
}

void ProjectFileReader::readVectorFiles(IProgress& progress, bool flagsOnly)
{
    ISettings& store = *m_state.settings;
    m_state.zValuesAsked = false;
    readVectorDataFlags(*m_state.project, store);
    if (flagsOnly)
        return;
    ProjectKeys keys;
    readStoredKeys(store, vectorFileCountKeys(), keys, ProjectKeys());
    const int count = boundedBySections(store, keys.vectorFiles);
    for (int i = 0; i < count; ++i) {
        GroupScope section(store, vectorFileSectionName(i));
        DataFileKeys file;
        readStoredKeys(store, dataFilePathKeys(), file, DataFileKeys());
        readStoredKeys(store, dataFileIdKeys(), file, DataFileKeys());
        const std::string& path = file.path;
        if (path.empty())
            continue;
        m_state.vectorFileListed = true;
        const std::string& id = file.id;
        TransformSet placement;
        placement.read(store);
        loadVectorFile(progress, path, id, &placement);
    }
}

void ProjectFileReader::askForMissingProjectData(IProgress& progress)
{
    IProjectLoadControl* control = m_state.loadControl;
    if (m_state.olderThan7_0 || !control || control->templateLoadCADdataDialogsDisabled())
        return;
    ISettings& store = *m_state.settings;
    int type = 1;
    {
        GroupScope section(store, operationSectionName(0, 0));
        type = store.getInt("OperationType", 1);
    }
    if (type == 0 && !m_state.vectorFileListed) {
        const std::string path = control->browseVectorData();
        if (!path.empty())
            loadVectorFile(progress, path, std::string(), nullptr);
    } else if (type == 1 && !m_state.geometryFileListed) {
        const std::string path = control->browseGeometry();
        if (!path.empty())
            loadGeometryFile(progress, path, nullptr);
    } else if (type == 2 && !m_state.bitmapFileListed) {
        const std::string path = control->browseBitmapData();
        if (!path.empty())
            loadBitmapFile(progress, path);
    }
}

void ProjectFileReader::askForMissingOlderGeometry(IProgress& progress)
{
    IProjectLoadControl* control = m_state.loadControl;
    auto* ini = dynamic_cast<IniSettings*>(m_state.settings);
    if (!ini || !control || control->templateLoadCADdataDialogsDisabled())
        return;
    bool geometryOperation = false;
    for (const std::string& name : ini->sectionNames()) {
        GroupScope section(*ini, name);
        if (!ini->contains("OperationType"))
            continue;
        const std::string value = ini->getString("OperationType", std::string());
        char* end = nullptr;
        if (std::strtol(value.c_str(), &end, 10) == 1 && end != value.c_str()) {
            geometryOperation = true;
            break;
        }
    }
    if (!geometryOperation)
        return;
    const std::string path = control->browseGeometry();
    if (!path.empty())
        loadGeometryFile(progress, path, nullptr);
}

// ---- loading one file ----

bool ProjectFileReader::loadGeometryFile(IProgress& progress, const std::string& path, const TransformSet* placement)
{
    GeometryLoad job;
    if (!resolveDataFilePath(path, job, CadType::Geometry))
        return false;
    IProjectLoadControl* control = m_state.loadControl;
    job.setCadIOController(control ? control->cadIOController() : nullptr);
    job.setInch(usesInchForData());
    // A project that turns its meshes inside out itself keeps them as the file winds them.
    job.setOrientOutward(!m_state.project->flipNormals());
    std::unique_ptr<Geometry> geometry;
    const LoadResult result = job.load(progress, &geometry, placement);
    if (result == LoadResult::Loaded && geometry) {
        m_state.project->addGeometry(std::move(geometry));
        if (job.orientation().changed() && control)
            control->warningMeshTurned(job.orientation(), job.getFileName());
        return true;
    }
    if (!loadFailedSilently(result) && control)
        control->errorCadFileLoad(result, CadType::Geometry, job.getFileName(), job.getFile());
    return false;
}

BitmapData* ProjectFileReader::loadBitmapFile(IProgress& progress, const std::string& path)
{
    BitmapDataLoad job;
    if (!resolveDataFilePath(path, job, CadType::Bitmap))
        return nullptr;
    IProjectLoadControl* control = m_state.loadControl;
    job.setCadIOController(control ? control->cadIOController() : nullptr);
    std::unique_ptr<BitmapData> bitmap;
    const LoadResult result = job.load(progress, &bitmap);
    if (result == LoadResult::Loaded && bitmap) {
        BitmapData* loaded = bitmap.get();
        m_state.project->setBitmapData(std::move(bitmap));
        return loaded;
    }
    if (!loadFailedSilently(result) && control)
        control->errorCadFileLoad(result, CadType::Bitmap, job.getFileName(), nullptr);
    return nullptr;
}

VectorData* ProjectFileReader::loadVectorFile(IProgress& progress, const std::string& path, const std::string& fileId,
                                              const TransformSet* placement)
{
    VectorDataLoad job;
    if (!resolveDataFilePath(path, job, CadType::Vector))
        return nullptr;
    KvProject& project = *m_state.project;
    IProjectLoadControl* control = m_state.loadControl;
    job.setInch(usesInchForData());
    std::unique_ptr<VectorData> data;
    const LoadResult result =
        job.load(progress, &data, project.preserveCurveDirection(), &project.vectorDataCollection(), fileId);
    if (result != LoadResult::Loaded || !data) {
        if (!loadFailedSilently(result) && control)
            control->errorCadFileLoad(result, CadType::Vector, job.getFileName(), nullptr);
        return nullptr;
    }
    if (placement) {
        data->setTransformSet(*placement);
        data->transform(data->getMatrix());
    }
    const bool zValues = data->hasNonZeroZ();
    if (m_state.olderThan6_1 && zValues && !m_state.zValuesAsked) {
        const bool use = control ? control->promptUseZValues(job.getFileName()) : true;
        project.setUseVectorDataZValues(use);
        project.setIsUseVectorDataZValuesSet(true);
        m_state.zValuesAsked = true;
    }
    if (zValues && !project.useVectorDataZValues())
        data->setAllZ(0.0);
    VectorData* loaded = data.get();
    project.addVectorData(std::move(data), true);
    return loaded;
}

bool ProjectFileReader::usesInchForData() const
{
    const Preferences* preferences = activePreferences();
    return preferences && preferences->distanceUnitIndex() == 1;
}

// ---- finding a data file ----

bool ProjectFileReader::resolveDataFilePath(const std::string& storedPath, CadFileLoad& job, CadType kind)
{
    if (storedPath.empty() || storedPath == kNoFile)
        return false;
    std::filesystem::path path = toPath(storedPath);
    const std::filesystem::path fileName = path.filename();
    if (!path.has_parent_path())
        path = toPath(m_state.project->filePath()).parent_path() / fileName;
    const std::filesystem::path original = path;
    IProjectLoadControl* control = m_state.loadControl;

    if (!pathExists(path)) {
        if (toUtf8String(path).size() < kMaxSearchedPathBytes) {
            if (!m_state.searchListPrepared)
                buildSearchDirectories();
            std::filesystem::path alternative;
            for (const std::filesystem::path& folder : m_state.dataFileSearchList) {
                if (!fileName.empty() && pathExists(folder / fileName)) {
                    alternative = folder / fileName;
                    break;
                }
            }
            const bool found = !alternative.empty();
            if (found && m_state.applyToAll) {
                path = alternative;
            } else if (control) {
                if (found && !m_state.applyToAllInitialised) {
                    m_state.applyToAllInitialised = true;
                    m_state.applyToAll = true;
                }
                switch (control->promptCadFileNotFound(toUtf8String(path), found, toUtf8String(alternative),
                                                       &m_state.applyToAll)) {
                case CadFileNotFoundResult::UseAlternative:
                    if (found)
                        path = alternative;
                    break;
                case CadFileNotFoundResult::Browse: path = toPath(browseFor(kind)); break;
                case CadFileNotFoundResult::Cancel: break;
                }
            }
        } else if (control) {
            control->promptCadFilePathTooLong(toUtf8String(path));
        }
    }
    if (path != original)
        m_state.dataFilePathsChanged = true;
    if (!path.empty()) {
        job.setFileName(toUtf8String(path));
        moveSearchDirectoryToFront(path.parent_path());
    }
    return true;
}

std::string ProjectFileReader::browseFor(CadType kind)
{
    IProjectLoadControl& control = *m_state.loadControl;
    switch (kind) {
    case CadType::Geometry: return control.browseGeometry();
    case CadType::Bitmap: return control.browseBitmapData();
    case CadType::Vector: return control.browseVectorData();
    }
    return std::string();
}

void ProjectFileReader::buildSearchDirectories()
{
    m_state.searchListPrepared = true;
    auto append = [this](const std::filesystem::path& folder) {
        if (folder.empty())
            return;
        const bool listed = std::any_of(m_state.dataFileSearchList.begin(), m_state.dataFileSearchList.end(),
                                        [&folder](const std::filesystem::path& p) { return samePath(p, folder); });
        if (!listed)
            m_state.dataFileSearchList.push_back(folder);
    };
    append(toPath(m_state.project->filePath()).parent_path());
    if (Preferences* preferences = activePreferences()) {
        append(preferences->dataLocation());
        const QStringList& history = preferences->dataFolderHistory().entries();
        for (auto it = history.crbegin(); it != history.crend(); ++it)
            append(toPath(it->toStdString()));
    }
    append(samplesLocation());
}

void ProjectFileReader::moveSearchDirectoryToFront(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path>& list = m_state.dataFileSearchList;
    const auto listed = std::find_if(list.begin(), list.end(),
                                     [&folder](const std::filesystem::path& p) { return samePath(p, folder); });
    if (listed != list.end())
        list.erase(listed);
    list.insert(list.begin(), folder);
}

} // namespace kelvora
