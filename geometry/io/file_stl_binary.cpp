#include "foundation/core/process_exception.h"
#include "foundation/core/product_version.h"
#include "foundation/platform/row_parallel.h"
#include "foundation/platform/thread_budget.h"
#include "foundation/text/path_utils.h"
#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/file_stl.h"
#include "geometry/io/inch_units.h"
#include "geometry/io/progress_report.h"
#include "geometry/mesh_chunk.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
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

// Records read and converted by one thread at a time: two blocks, so that a mesh of a hundred
// thousand facets is spread over several threads.
constexpr std::uint64_t kSliceRecords = 2 * kRecordsPerBlock;

// Writes what the mesh stores for the record (three vertex records, index entries from 0) and
// says whether it is kept: dropped when invalid or out of range, refused by the mesh when its
// corners give no normal.
bool convertRecord(const char* record, bool inch, float* records, std::uint32_t* entries)
{
    float v[12];
    std::memcpy(v, record, sizeof v);
    Facet facet;
    facet.normal.set(v[0], v[1], v[2]);
    facet.vertex0.set(v[3], v[4], v[5]);
    facet.vertex1.set(v[6], v[7], v[8]);
    facet.vertex2.set(v[9], v[10], v[11]);
    if (inch)
        facet.scale(kInch);
    if (!facet.isValid() || !cornersInRange(v + 3))
        return false;
    return MeshChunk::writeTriangle(facet.vertex0, facet.vertex1, facet.vertex2, facet.normal, records, 0, entries);
}

// A run of records read on one thread: its bytes, how many whole records were read and how
// many of those give facets.
struct Slice {
    std::unique_ptr<char[]> bytes;
    std::uint64_t records = 0;
    std::uint64_t kept = 0;
    bool whole = false; // every record asked for was there

    // Takes only the first `records`: the rest stays unstored.
    void keep(std::uint64_t count, bool inch)
    {
        records = count;
        float scratch[3 * MeshChunk::kFloatsPerVertex];
        std::uint32_t entries[3];
        // counted here, not in the slice: the slices beside it are counted on other threads
        std::uint64_t facets = 0;
        for (std::uint64_t r = 0; r < records; ++r)
            facets += convertRecord(bytes.get() + r * kRecordBytes, inch, scratch, entries) ? 1 : 0;
        kept = facets;
    }

    // Its facets into the builder's places from triangle t on.
    void store(GeometryBuilder& builder, std::uint64_t t, bool inch) const
    {
        float scratch[3 * MeshChunk::kFloatsPerVertex];
        std::uint32_t entries[3];
        for (std::uint64_t r = 0; r < records; ++r) {
            if (!convertRecord(bytes.get() + r * kRecordBytes, inch, scratch, entries))
                continue;
            // through the scratch records: a refused record must not touch the next slice's place
            const GeometryBuilder::TriangleSlot slot = builder.triangleSlot(t++);
            std::memcpy(slot.chunk->record(slot.first), scratch, sizeof scratch);
            for (int k = 0; k < 3; ++k)
                slot.chunk->indices[slot.first + std::uint32_t(k)] = slot.first + entries[k];
        }
    }
};

// Reads `count` records from record `first` on, block by block; a block the file no longer
// holds whole ends the slice (the file shrank while read: an early end like any other).
void readSlice(const std::filesystem::path& path, std::uint64_t first, std::uint64_t count, bool inch, Slice& slice)
{
    // written here, so that this thread faults its pages in
    slice.bytes = std::make_unique_for_overwrite<char[]>(std::size_t(count * kRecordBytes));
    std::ifstream in;
    in.exceptions(std::ios_base::badbit);
    in.open(path, std::ios_base::in | std::ios_base::binary);
    if (!in.is_open())
        return;
    in.seekg(std::streamoff(kHeaderBytes + 4 + first * kRecordBytes));
    for (std::uint64_t r = 0; r < count; r += kRecordsPerBlock) {
        const std::uint64_t records = std::min(count - r, kRecordsPerBlock);
        in.read(slice.bytes.get() + r * kRecordBytes, std::streamsize(records * kRecordBytes));
        if (std::uint64_t(in.gcount()) != records * kRecordBytes)
            break;
        slice.records = r + records;
    }
    slice.whole = slice.records == count;
    slice.keep(slice.records, inch);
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
    if (n == 0 && fileSize < kHeaderBytes + 4 + kRecordBytes)
        return LoadResult::Empty;
    in.close();
    progresstext::start(progress, progresstext::ReadingGeometry, toUtf8String(m_path));

    // The count is checked against the bytes present, so a hostile header costs no memory.
    // Where the two disagree, every whole record the file holds is read and the mismatch is
    // reported: a missing rest as an early end, records beyond the count (a writer that did
    // not update the header) as a formatting error with the facets kept.
    const std::uint64_t present = fileSize < kHeaderBytes + 4 ? 0 : (fileSize - kHeaderBytes - 4) / kRecordBytes;
    if ((present + kSliceRecords - 1) / kSliceRecords > std::uint64_t(std::numeric_limits<int>::max()))
        throw std::bad_alloc();
    const int sliceCount = int((present + kSliceRecords - 1) / kSliceRecords);
    const int threads = platform::calculationThreads();

    // First the slices are read and their facets counted on the worker threads, then each
    // slice's facets go to their places after the earlier slices': the mesh's chunks are filled
    // in order, so a slice's place is known only once the slices before it are counted.
    std::vector<Slice> slices(static_cast<std::size_t>(sliceCount));
    const auto done = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(sliceCount));
    // Percentages go out on the calling thread for the records of the slices read so far, in
    // record order, as one pass over the file would give them: every tenth record.
    int reportedSlices = 0;
    bool ended = false;
    std::uint64_t cancelledAt = UINT64_MAX; // the last record taken when cancelled
    auto report = [&] {
        while (!ended && reportedSlices < sliceCount
               && done[std::size_t(reportedSlices)].load(std::memory_order_acquire)) {
            const Slice& slice = slices[std::size_t(reportedSlices)];
            const std::uint64_t first = std::uint64_t(reportedSlices) * kSliceRecords;
            for (std::uint64_t i = (first + 10) / 10 * 10 - 1; i < first + slice.records; i += 10)
                if (!progresstext::percentage(progress, int(i * 100 / std::max<std::uint64_t>(present - 1, 1)))) {
                    cancelledAt = i;
                    return false;
                }
            ended = !slice.whole;
            ++reportedSlices;
        }
        return true;
    };
    try {
        forEachChunk(
            sliceCount, 1, threads,
            [&](int first, int last) {
                for (int k = first; k <= last; ++k) {
                    const std::uint64_t from = std::uint64_t(k) * kSliceRecords;
                    readSlice(m_path, from, std::min(present - from, kSliceRecords), inch, slices[std::size_t(k)]);
                    done[std::size_t(k)].store(true, std::memory_order_release);
                }
            },
            progress ? ChunkProgress([&](int) { return report(); }) : ChunkProgress());
    } catch (const ProcessException&) {
        if (cancelledAt == UINT64_MAX)
            throw;
    }
    if (progress && cancelledAt == UINT64_MAX)
        report();

    // The records taken: up to the first slice the file ended in, or to the one cancelled at.
    const std::uint64_t taken = cancelledAt != UINT64_MAX ? cancelledAt + 1 : [&] {
        std::uint64_t records = 0;
        for (const Slice& slice : slices) {
            records += slice.records;
            if (!slice.whole)
                break;
        }
        return records;
    }();
    std::vector<std::uint64_t> place(slices.size() + 1, 0);
    for (std::size_t k = 0; k < slices.size(); ++k) {
        Slice& slice = slices[k];
        const std::uint64_t from = std::uint64_t(k) * kSliceRecords;
        const std::uint64_t stored = from >= taken ? 0 : std::min(slice.records, taken - from);
        if (stored < slice.records)
            slice.keep(stored, inch);
        place[k + 1] = place[k] + slice.kept;
    }
    builder->reserveTriangles(place.back());
    const std::uint64_t base = builder->getFacetCount() - place.back();
    forEachChunk(sliceCount, 1, threads, [&](int first, int last) {
        for (int k = first; k <= last; ++k)
            slices[std::size_t(k)].store(*builder, base + place[std::size_t(k)], inch);
    });

    LoadResult result = cancelledAt != UINT64_MAX ? LoadResult::Cancelled : LoadResult::Loaded;
    if (result == LoadResult::Loaded && taken != n) {
        if (taken < n)
            m_errorPosition = std::int64_t(fileSize);
        m_countMismatch = {n, taken};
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
