#include "foundation/core/product_version.h"
#include "foundation/text/path_utils.h"
#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/file_stl.h"
#include "geometry/io/inch_units.h"
#include "geometry/io/progress_report.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <vector>

namespace kelvora {

namespace {

static_assert(std::endian::native == std::endian::little, "STL records are read and written as they lie in memory");

constexpr std::size_t kHeaderBytes = 80;
constexpr std::size_t kRecordBytes = 50;
constexpr std::uint64_t kRecordsPerBlock = 8192;
// Values beyond it are taken for garbage; NaN fails the test as well.
constexpr double kCoordinateLimit = 1e25;

// The nine corner values of a record. The stored normal is not checked: the mesh computes its
// own from the corners, so a facet with a garbage normal keeps its triangle.
bool cornersInRange(const float* corners)
{
    for (int i = 0; i < 9; ++i)
        if (!(corners[i] > -kCoordinateLimit && corners[i] < kCoordinateLimit))
            return false;
    return true;
}

void putFloats(char* out, const Point3D& p)
{
    const float v[3] = {float(p.x), float(p.y), float(p.z)};
    std::memcpy(out, v, sizeof v);
}

} // namespace

File_STLBinary::File_STLBinary(std::filesystem::path path) : File_Geometry(std::move(path))
{
    m_fileType = geometryfile::StlBinary;
    m_defaultExtension = "stl";
}

File_STLBinary::~File_STLBinary() = default;

bool File_STLBinary::isFileOfType(bool*)
{
    return true;
}

LoadResult File_STLBinary::read(IProgress* progress, GeometryBuilder* builder, bool inch)
{
    std::ifstream in;
    in.exceptions(std::ios_base::badbit);
    in.open(m_path, std::ios_base::in | std::ios_base::binary);
    if (!in.is_open())
        return LoadResult::CannotOpen;
    std::error_code ec;
    const std::uint64_t fileSize = std::filesystem::file_size(m_path, ec);
    if (ec)
        return LoadResult::CannotOpen;

    m_countMismatch = {};
    std::uint32_t n = 0;
    in.seekg(std::streamoff(kHeaderBytes));
    in.read(reinterpret_cast<char*>(&n), sizeof n);
    if (!in) {
        m_errorPosition = std::int64_t(fileSize);
        return LoadResult::Unreadable;
    }
    if (n == 0)
        return LoadResult::Empty;
    progresstext::start(progress, progresstext::ReadingGeometry, toUtf8String(m_path));

    // The count is checked against the bytes present, so a hostile header costs no memory.
    // Where the two disagree, every whole record the file holds is read and the mismatch is
    // reported: a missing rest as an early end, records beyond the count (a writer that did
    // not update the header) as a formatting error with the facets kept.
    const std::uint64_t present = fileSize < kHeaderBytes + 4 ? 0 : (fileSize - kHeaderBytes - 4) / kRecordBytes;
    const std::uint64_t available = present;
    std::vector<char> block(std::size_t(std::min(available, kRecordsPerBlock)) * kRecordBytes);

    LoadResult result = LoadResult::Loaded;
    std::uint64_t i = 0;
    while (i < available && result == LoadResult::Loaded) {
        const std::uint64_t records = std::min(available - i, kRecordsPerBlock);
        in.read(block.data(), std::streamsize(records * kRecordBytes));
        if (std::uint64_t(in.gcount()) != records * kRecordBytes)
            break; // the file shrank while read: an early end like any other
        for (std::uint64_t r = 0; r < records && result == LoadResult::Loaded; ++r, ++i) {
            float v[12];
            std::memcpy(v, block.data() + r * kRecordBytes, sizeof v);
            Facet facet;
            facet.normal.set(v[0], v[1], v[2]);
            facet.vertex0.set(v[3], v[4], v[5]);
            facet.vertex1.set(v[6], v[7], v[8]);
            facet.vertex2.set(v[9], v[10], v[11]);
            if (inch)
                facet.scale(kInch);
            if (facet.isValid() && cornersInRange(v + 3))
                builder->addFacet(facet);
            if ((i + 1) % 10 == 0 &&
                !progresstext::percentage(progress, int(i * 100 / std::max<std::uint64_t>(available - 1, 1))))
                result = LoadResult::Cancelled;
        }
    }
    if (result == LoadResult::Loaded && i != n) {
        if (i < n)
            m_errorPosition = std::int64_t(fileSize);
        m_countMismatch = {n, i};
        result = LoadResult::Unreadable;
    }
    progresstext::percentage(progress, 100);
    return result;
}

bool File_STLBinary::write(IProgress* progress, const GeometryCollection* geometries, bool inch)
{
    std::ofstream out;
    out.exceptions(std::ios_base::failbit | std::ios_base::badbit);
    out.open(m_path, std::ios_base::out | std::ios_base::binary | std::ios_base::trunc);
    progresstext::start(progress, progresstext::WritingGeometry, toUtf8String(m_path));

    std::string header = "Binary STL-file, by " + productNameWithVersion() + "\n" + stlSolidName(*geometries);
    header.resize(kHeaderBytes, ' ');
    out.write(header.data(), std::streamsize(kHeaderBytes));
    const std::uint32_t n = geometries->getFacetTotal();
    out.write(reinterpret_cast<const char*>(&n), sizeof n);

    char record[kRecordBytes] = {};
    for (std::uint32_t i = 0; i < n; ++i) {
        Facet facet;
        geometries->getFacetTransformed(i, facet);
        if (inch)
            facet.scale(kPerInch);
        putFloats(record, facet.normal);
        putFloats(record + 12, facet.vertex0);
        putFloats(record + 24, facet.vertex1);
        putFloats(record + 36, facet.vertex2);
        out.write(record, std::streamsize(kRecordBytes)); // the attribute word stays 0
        if (!progresstext::percentage(progress, int(std::uint64_t(i) * 100 / n))) {
            out.close();
            remove();
            return true;
        }
    }
    out.close();
    progresstext::percentage(progress, 100);
    return false;
}

} // namespace kelvora
