/*
 * Turns one vector file into curves in two stages: loadFile picks a reader, checks the content and
 * fills a shape list, then load has that list build the curves of a new VectorData. Both stages
 * report through m_result, which load inspects once loadFile has set it. The reader is kept in
 * m_file, so that warnings, stopElement and stopLine can be asked after the read.
 */
#include "vector/io/vector_data_load.h"

#include "foundation/core/file.h"
#include "foundation/core/progress.h"
#include "foundation/core/txt.h"
#include "foundation/text/path_utils.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/file_geometry.h"
#include "vector/io/file_dxf2d.h"
#include "vector/io/file_eps.h"
#include "vector/io/file_svg.h"
#include "vector/shape_list.h"
#include "vector/vector_data.h"

#include <new>

namespace kelvora {

namespace {

// The share of the progress the reader reports; the curve building takes the rest.
constexpr int kReadProgressSpan = 10;

std::unique_ptr<File_VectorData> createReader(int type, const std::filesystem::path& path)
{
    switch (type) {
    case vectorfile::Dxf: return std::make_unique<File_DXF2D>(path);
    case vectorfile::Svg: return std::make_unique<File_SVG>(path);
    case vectorfile::Eps: return std::make_unique<File_EPS>(path);
    default: return nullptr;
    }
}

// List entries can be null, so a count above zero does not prove that anything was read.
bool holdsShapes(const VectorDataShapeList& shapes)
{
    for (int i = 0; i < shapes.count(); ++i) {
        if (shapes.at(i))
            return true;
    }
    return false;
}

} // namespace

VectorDataLoad::VectorDataLoad() = default;

VectorDataLoad::VectorDataLoad(std::string fileName) : CadFileLoad(std::move(fileName)) {}

// Defined here because the header only forward-declares File_VectorData, and unique_ptr needs the
// complete type to delete it.
VectorDataLoad::~VectorDataLoad() = default;

LoadResult VectorDataLoad::loadFile(IProgress& progress, VectorDataShapeList& shapes)
{
    // The lambda gathers the early returns: whichever check ends the load, its code lands in
    // m_result.
    m_result = [&] {
        if (hasNoFileName())
            return LoadResult::NoFileName;
        const std::filesystem::path path = toPath(m_fileName);
        m_file = createReader(vectorFileTypeOfExtension(path), path);
        if (!m_file)
            return LoadResult::UnknownExtension;
        if (!m_file->exists())
            return LoadResult::FileMissing;
        progress.setCaption(Txt::ReadingVectorFile);
        progress.setStatus(Txt::ReadingVectorFile, m_fileName, "");
        bool supported = true;
        if (!m_file->isFileOfType(supported))
            return LoadResult::WrongContent;
        if (!supported)
            return LoadResult::UnsupportedVariant;
        LoadResult result = LoadResult::Unreadable;
        // bad_alloc derives from std::exception, so it has to be caught first to keep its own
        // code. Shapes still in the list after a throw count in the judgement below.
        try {
            result = m_file->read(progress, shapes, m_inch, kReadProgressSpan);
        } catch (const std::bad_alloc&) {
            result = LoadResult::OutOfMemory;
        } catch (const std::exception&) {
            result = LoadResult::Unreadable;
        }
        return judgeReadResult(result, holdsShapes(shapes));
    }();
    return m_result;
}

std::vector<std::string> VectorDataLoad::warnings() const
{
    std::vector<std::string> out;
    // Casting a null m_file gives null, so asking before a load yields no reader warnings; an EPS
    // reader adds none either.
    if (const auto* dxf = dynamic_cast<const File_DXF2D*>(m_file.get()))
        out = dxf->warnings();
    else if (const auto* svg = dynamic_cast<const File_SVG*>(m_file.get()))
        out = svg->warnings();
    out.insert(out.end(), m_buildWarnings.begin(), m_buildWarnings.end());
    return out;
}

std::string VectorDataLoad::stopElement() const
{
    const auto* svg = dynamic_cast<const File_SVG*>(m_file.get());
    return svg ? svg->stopElement() : std::string();
}

int VectorDataLoad::stopLine() const
{
    const auto* svg = dynamic_cast<const File_SVG*>(m_file.get());
    return svg ? svg->stopLine() : 0;
}

LoadResult VectorDataLoad::load(IProgress& progress, std::unique_ptr<VectorData>* out, bool preserveCurveDirection,
                                const VectorDataCollection* collection, const std::string& idText)
{
    // Emptied first, so that the early return below leaves null.
    out->reset();
    m_buildWarnings.clear();
    try {
        auto data = std::make_unique<VectorData>();
        if (!hasNoFileName()) {
            data->setFilePath(m_fileName);
            // The id seeds the curve ids that saved selections refer to: a reload with the
            // project's id text finds them again.
            const bool idFromText = !idText.empty() && data->setIdFromText(idText);
            if (!idFromText && collection && !data->getFileName().empty())
                collection->assignUniqueId(*data);
        }
        // The list works on *data, so it is declared after it and destroyed before it.
        VectorDataShapeList shapes(*data);
        loadFile(progress, shapes);
        if (m_result != LoadResult::Loaded && m_result != LoadResult::UnreadablePartialKept)
            return m_result;
        const bool isSvg = File(toPath(m_fileName)).getExtensionLower() == "svg";
        const LoadResult built = shapes.buildCurves(progress, preserveCurveDirection, isSvg);
        m_buildWarnings = shapes.warnings();
        // Only a failed build overwrites the code: after a partly read file, a successful build
        // must leave UnreadablePartialKept standing.
        if (built != LoadResult::Loaded)
            m_result = built;
        if (m_result == LoadResult::Loaded || m_result == LoadResult::UnreadablePartialKept)
            *out = std::move(data);
    } catch (...) {
        // Also reached by what loadFile lets through, such as a throw from isFileOfType, which
        // runs outside its try block.
        out->reset();
        m_result = LoadResult::ExceptionWhileLoading;
    }
    return m_result;
}

} // namespace kelvora
