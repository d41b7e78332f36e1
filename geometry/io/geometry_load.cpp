/*
 * Turns a CAD file into a Geometry in two stages that share m_file and m_result. loadFile picks a
 * reader by extension, probes the content and fills a builder; load runs it on a fresh builder,
 * then orients, places and hands over the mesh. The second stage runs only for Loaded or
 * UnreadablePartialKept, and it still needs the reader for the file type.
 */
#include "geometry/io/geometry_load.h"

#include "foundation/core/file.h"
#include "foundation/text/path_utils.h"
#include "geometry/cad_io_controller.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/file_3mf.h"
#include "geometry/io/file_dxf.h"
#include "geometry/io/file_stl.h"
#include "geometry/io/progress_report.h"
#include "geometry/transform_set.h"
#include "geometry/vrml/file_vrml.h"

#include <new>

namespace kelvora {

namespace {

// The reader for a lower-cased extension.
std::unique_ptr<File_Geometry> createReader(const std::string& extension, const std::filesystem::path& path)
{
    // Compared exactly, so the extension must already be lower case; no match gives null, which
    // loadFile reports as UnknownExtension.
    if (extension == "stl")
        return std::make_unique<File_STL>(path);
    if (extension == "dxf")
        return std::make_unique<File_DXF>(path, geometryfile::Dxf);
    if (extension == "3mf")
        return std::make_unique<File_3MF>(path);
    if (extension == "wrl" || extension == "vrml")
        return std::make_unique<File_VRML>(path);
    return nullptr;
}

} // namespace

GeometryLoad::GeometryLoad() = default;

GeometryLoad::GeometryLoad(std::string fileName) : CadFileLoad(std::move(fileName)) {}

GeometryLoad::~GeometryLoad() = default;

LoadResult GeometryLoad::loadFile(IProgress& progress, GeometryBuilder* builder)
{
    // The lambda lets each early return end up in m_result, which load reads afterwards instead of
    // the return value.
    m_result = [&] {
        if (hasNoFileName())
            return LoadResult::NoFileName;
        const std::filesystem::path path = toPath(m_fileName);
        m_file = createReader(File(path).getExtensionLower(), path);
        if (!m_file)
            return LoadResult::UnknownExtension;
        if (!m_file->exists())
            return LoadResult::FileMissing;
        progresstext::start(&progress, progresstext::ReadingGeometry, m_fileName);
        bool supported = true;
        if (!m_file->isFileOfType(&supported))
            return LoadResult::WrongContent;
        if (!supported)
            return LoadResult::UnsupportedVariant;
        LoadResult result = LoadResult::Unreadable;
        // bad_alloc is itself a std::exception, so its handler has to come first. Anything not
        // derived from std::exception passes through here and is caught in load.
        try {
            result = m_file->read(&progress, builder, m_inch);
        } catch (const std::bad_alloc&) {
            result = LoadResult::OutOfMemory;
        } catch (const std::exception&) {
            result = LoadResult::Unreadable;
        }
        // The facet count goes along because the code alone does not tell whether a failed read
        // left anything in the builder.
        return judgeReadResult(result, builder->getFacetCount() > 0);
    }();
    return m_result;
}

LoadResult GeometryLoad::load(IProgress& progress, std::unique_ptr<Geometry>* out, const TransformSet* transform)
{
    m_builder = std::make_unique<GeometryBuilder>();
    // Cleared up front, so a load that fails does not report what an earlier one turned.
    m_orientation = MeshOrientation();
    try {
        loadFile(progress, m_builder.get());
    } catch (...) {
        m_result = LoadResult::ExceptionWhileLoading;
    }
    out->reset();
    if (m_result != LoadResult::Loaded && m_result != LoadResult::UnreadablePartialKept)
        return m_result;

    progress.setStatus(progresstext::SendingGeometry, "", "");
    progress.setBusy(true);
    try {
        // Before the placement: the builder's index order still tells the file's corner order.
        if (m_orientOutward)
            m_orientation = orientOutward(*m_builder);
        if (transform)
            m_builder->transform(transform->toMatrix());
        std::unique_ptr<Geometry> geometry =
            m_cadIO ? m_cadIO->loadGeoToGraphicsCard(m_builder.get()) : m_builder->createGeometry();
        if (geometry) {
            if (transform)
                geometry->setTransformSet(*transform);
            geometry->setFilePath(m_fileName);
            geometry->setFileType(m_file->getFileType());
            if (geometry->getName().empty())
                geometry->setName(File(toPath(m_fileName)).getFileTitle());
        }
        *out = std::move(geometry);
    } catch (...) {
        out->reset();
        m_result = LoadResult::ExceptionWhileHandingOver;
    }
    // Reached on success and after an exception alike, since the catch swallows everything;
    // otherwise the busy state would stay on.
    progress.setBusy(false);
    return m_result;
}

} // namespace kelvora
