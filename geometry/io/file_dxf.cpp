/*
 * Reads and writes triangle geometry as DXF text made of group code and value pairs. On reading,
 * File_DXF hands the work to a DXFFileReader3D, which sends 3DFACE and POLYLINE entities as facets
 * to the builder of the current block; an inserted block is copied facet by facet through its
 * matrix into the target block. On writing, the file type picks either one 3DFACE per facet or
 * polyface meshes with shared vertices. Lengths in inch files are multiplied by kInch on reading
 * and divided by it on writing.
 */
#include "geometry/io/file_dxf.h"

#include "foundation/core/observer_no_progress.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/text/numtext.h"
#include "foundation/text/path_utils.h"
#include "foundation/text/string_utils.h"
#include "geometry/dxf/dxf_writer.h"
#include "geometry/facet.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/inch_units.h"
#include "geometry/io/progress_report.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <vector>

namespace kelvora {

namespace {

// Polyface vertex numbers and the head's counts are 16-bit fields.
constexpr std::uint64_t kMaxPolyfaceCount = 32767;

// The records of the 3D DXF writer, lengths divided by unit (25.4 for inch files).
struct DxfRecords {
    DxfOutputFile& out;
    // Divisor for each coordinate: kInch for inch files, 1.0 otherwise.
    double unit;

    // The x, y and z codes of one point lie 10 apart, so base 11 writes codes 11, 21 and 31.
    void point(int base, const Point3D& p) const
    {
        out.writePair(base, p.x / unit);
        out.writePair(base + 10, p.y / unit);
        out.writePair(base + 20, p.z / unit);
    }
    // Both counts have to be known before the first vertex is written, which is why a split mesh
    // is collected in full before its head goes out. Flag 64 does not contain the 0x10 bit, so
    // readPolyline builds no grid from these counts.
    void polyfaceHead(std::uint64_t vertices, std::uint64_t faces) const
    {
        out.writePair(0, "POLYLINE");
        out.writePair(8, "0");
        out.writePair(66, "1");
        out.writePair(70, "64");
        out.writePair(71, numtext::toText(static_cast<unsigned long long>(vertices)));
        out.writePair(72, numtext::toText(static_cast<unsigned long long>(faces)));
    }
    // Flag 192 is 64 + 128. The 64 bit makes readPolyline store the record as a position, although
    // the 128 bit is set as well.
    void meshVertex(const Point3D& p) const
    {
        out.writePair(0, "VERTEX");
        out.writePair(8, "0");
        point(10, p);
        out.writePair(70, "192");
    }
    // numbers: 1-based vertex numbers of the mesh being written.
    void faceRecord(const std::array<std::uint64_t, 3>& numbers) const
    {
        // A face is also a VERTEX record, but with 128 alone in code 70. Its position is a dummy
        // zero; the corners are in codes 71 to 73.
        out.writePair(0, "VERTEX");
        out.writePair(8, "0");
        out.writePair(10, "0");
        out.writePair(20, "0");
        out.writePair(30, "0");
        out.writePair(70, "128");
        for (int k = 0; k < 3; ++k)
            out.writePair(71 + k, numtext::toText(static_cast<unsigned long long>(numbers[std::size_t(k)])));
    }
    void seqEnd() const
    {
        out.writePair(0, "SEQEND");
        out.writePair(8, "0");
    }
};

std::string upper(const std::string& line)
{
    return toUpperCopy(line);
}

} // namespace

// Facets in the block, capped at the largest int so that the narrowing cast cannot overflow.
int DXFBlock3D::itemCount() const
{
    return int(std::min<std::uint64_t>(receiver->getFacetCount(), 0x7FFFFFFF));
}

// Three points per facet, multiplied in 64 bits: the capped 2147483647 facets give 6442450941
// points, which no int could hold.
std::int64_t DXFBlock3D::pointCount() const
{
    return std::int64_t(std::min<std::uint64_t>(receiver->getFacetCount(), 0x7FFFFFFF)) * 3;
}

// Whole facets that fit into a number of points: 10 points give 3 facets. A negative number gives
// 0, and the result never exceeds itemCount().
int DXFBlock3D::itemsWithin(std::int64_t points) const
{
    return int(std::clamp<std::int64_t>(points / 3, 0, itemCount()));
}

DXFFileReader3D::DXFFileReader3D(File_DXF& format) : DXFFileReader(format) {}

LoadResult DXFFileReader3D::read(IProgress& progress, GeometryBuilder* builder, bool inch)
{
    // The reader is a member of File_DXF and can serve several loads, so blocks, counters and the
    // section flag of an earlier load must be cleared first.
    m_blocks.clear();
    m_droppedFaces = 0;
    m_unreadEntities.clear();
    m_entitiesEnded = false;
    // Entities outside block definitions go straight to the caller's builder, which has to stay
    // alive until the read ends.
    m_main.receiver = builder;
    setMainBlock(&m_main);
    return readFile(progress, inch, 100);
}

// The cast relies on every block being a DXFBlock3D: the main block and those from createBlock()
// are.
GeometryBuilder& DXFFileReader3D::currentBuilder() const
{
    return *static_cast<DXFBlock3D*>(currentBlock())->receiver;
}

// The reader keeps ownership; the returned pointer stays valid until the next read clears
// m_blocks.
DXFBlock* DXFFileReader3D::createBlock()
{
    m_blocks.push_back(std::make_unique<DXFBlock3D>());
    return m_blocks.back().get();
}

// Names are compared exactly, and with duplicate names the first block created wins. Returns null
// when none matches.
DXFBlock* DXFFileReader3D::findBlock(const std::string& name)
{
    for (const auto& block : m_blocks)
        if (block->name == name)
            return block.get();
    return nullptr;
}

// Returns false at group code 0, which starts the next entity. Its name is left unread, so the
// caller of the entity reader finds it as the next line. After true, the caller must consume the
// value line, with a read or skipLine(), or codes and values get out of step.
bool DXFFileReader3D::readGroupCode(int& code)
{
    code = readCode();
    return code != 0;
}

// Returns 1 to go on with the scan, or -1 when the user cancelled inside a polyline. Entity names
// that are not handled are counted by kind, in the order they first appear.
int DXFFileReader3D::readEntity(const std::string& line, IProgress& progress, std::uint64_t fileSize, int progressLimit)
{
    if (line == "3DFACE") {
        read3DFace();
        return 1;
    }
    if (line == "POLYLINE")
        return readPolyline(progress, fileSize, progressLimit);
    // The scan hands on what follows the ENTITIES section too (OBJECTS: dictionaries, layouts).
    if (line == "ENDSEC")
        m_entitiesEnded = true;
    else if (!m_entitiesEnded && line != "SEQEND" && line != "VERTEX") {
        const auto known = std::find_if(m_unreadEntities.begin(), m_unreadEntities.end(),
                                        [&](const auto& kind) { return kind.first == line; });
        if (known == m_unreadEntities.end())
            m_unreadEntities.emplace_back(line, 1);
        else
            ++known->second;
    }
    return 1;
}

// An empty source block adds nothing; otherwise its facets are transformed and appended to the
// target, with count passed on to the builder.
void DXFFileReader3D::insertBlock(const InsertRecord&, const DXFBlock& source, const Matrix4x4& matrix,
                                  DXFBlock& target, int count)
{
    const GeometryBuilder& from = *static_cast<const DXFBlock3D&>(source).receiver;
    if (from.getFacetCount() > 0)
        from.copyFacetsTransformedTo(*static_cast<DXFBlock3D&>(target).receiver, matrix, std::uint64_t(count));
}

void DXFFileReader3D::read3DFace()
{
    Point3D corner[4];
    int groups = 0;
    // Counts the z values seen: a face with fewer than three adds no facet, three give one
    // triangle, four may give two.
    int zCodes = 0;
    int code = 0;
    while (readGroupCode(code)) {
        ++groups;
        if (code >= 10 && code <= 13) {
            corner[code - 10].x = readDouble();
        } else if (code >= 20 && code <= 23) {
            corner[code - 20].y = readDouble();
        } else if (code >= 30 && code <= 33) {
            corner[code - 30].z = readDouble();
            ++zCodes;
        } else {
            skipLine();
        }
    }
    if (groups == 0 || zCodes < 3)
        return;
    // Scaling comes before the facets are added, so builders hold millimetres for inch files too.
    if (inch())
        for (Point3D& p : corner)
            p *= kInch;
    GeometryBuilder& target = currentBuilder();
    target.addFacet(corner[0], corner[1], corner[2], Point3D());
    // A quad is split along the diagonal from corner 0 to corner 2, giving (0,1,2) and (2,3,0)
    // with the same winding. A fourth corner equal to another one marks a triangle; write()
    // repeats the third corner this way, so its files load with one facet per 3DFACE.
    if (zCodes == 4 && !(corner[3] == corner[2]) && !(corner[3] == corner[1]) && !(corner[3] == corner[0]))
        target.addFacet(corner[2], corner[3], corner[0], Point3D());
}

// Adds one or two triangles from 1-based vertex numbers; fewer than three numbers add nothing.
// Each triangle is checked separately: with 8 vertices, the face 1, 2, 3, 9 adds (1,2,3) and
// counts (3,9,1) in m_droppedFaces.
void DXFFileReader3D::addFace(const std::vector<Point3D>& vertices, const int* numbers, int count)
{
    if (count < 3)
        return;
    const auto valid = [&](int n) { return n >= 1 && std::size_t(n) <= vertices.size(); };
    const auto add = [&](int a, int b, int c) {
        if (!valid(a) || !valid(b) || !valid(c)) {
            ++m_droppedFaces;
            return;
        }
        currentBuilder().addFacet(Facet::fromVertices(vertices[std::size_t(a - 1)], vertices[std::size_t(b - 1)],
                                                      vertices[std::size_t(c - 1)]));
    };
    add(numbers[0], numbers[1], numbers[2]);
    if (count == 4 && numbers[3] != numbers[2] && numbers[3] != numbers[1] && numbers[3] != numbers[0])
        add(numbers[2], numbers[3], numbers[0]);
}

// Handles both kinds of mesh. Polyface records become facets as they are read, so they can only
// refer to vertices that came before them; a grid is built after its last vertex. Returns 1, or -1
// when cancelled, with the facets added so far left in the builder.
int DXFFileReader3D::readPolyline(IProgress& progress, std::uint64_t fileSize, int progressLimit)
{
    int flags = 0;
    long long m = 0;
    long long n = 0;
    int code = 0;
    while (readGroupCode(code)) {
        if (code == 70)
            flags = readInt();
        else if (code == 71)
            m = readInt();
        else if (code == 72)
            n = readInt();
        else
            skipLine();
    }

    std::vector<Point3D> vertices;
    long long lineCount = 0;
    // A file cut off inside the mesh ends it with what was read. Each line read here names an
    // entity: the VERTEX reader below stops right after a group code 0.
    while (!eof()) {
        const std::string line = upper(readLine());
        if (line == "SEQEND")
            break;
        if (line != "VERTEX") {
            // The mesh ended without SEQEND: the scan goes on with this entity.
            resumeAtEntity(line);
            break;
        }
        Point3D position;
        int vertexFlags = 0;
        int numbers[4] = {0, 0, 0, 0};
        int count = 0;
        int groups = 0;
        while (readGroupCode(code)) {
            ++groups;
            if (code == 10)
                position.x = readDouble();
            else if (code == 20)
                position.y = readDouble();
            else if (code == 30)
                position.z = readDouble();
            else if (code == 70)
                vertexFlags = readInt();
            else if (code >= 71 && code <= 74) {
                // Negative numbers mark invisible edges; 0 means no vertex. The smallest int
                // has no positive counterpart: it becomes a number beyond every mesh.
                const int raw = readInt();
                const int number =
                    raw == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(raw);
                // Zeros are skipped and the rest moves up: 5, -6, 7, 0 becomes 5, 6, 7 with count
                // 3, which is one triangle.
                if (number != 0 && count < 4)
                    numbers[count++] = number;
            } else
                skipLine();
        }
        if (groups > 0) {
            // The position bit is tested first because a polyface vertex carries 0x80 too; the
            // other way round, it would be taken for a face.
            if (vertexFlags & 0x40)
                vertices.push_back(inch() ? position * kInch : position);
            else if (vertexFlags & 0x80)
                addFace(vertices, numbers, count);
        }
        // Progress is reported on every tenth record only; an empty or unknown file size skips it
        // and avoids a division by zero.
        if (++lineCount % 10 == 0 && fileSize > 0
            && !progress.setPercentage(int(progressPosition() * progressLimit / std::int64_t(fileSize))))
            return -1;
    }

    if ((flags & 0x10) && m > 0 && n > 0) {
        // Only rows that were read completely: m and n come from the file.
        const long long count = static_cast<long long>(vertices.size());
        // With m = 4, n = 5 and 17 vertices read, m becomes 3 and the last two vertices are not
        // used. Without vertices both become 0 and no quad is made.
        n = std::min(n, count);
        m = std::min(m, n > 0 ? count / n : 0);
        auto quad = [&](long long a, long long b, long long c, long long d) {
            const int numbers[4] = {int(a), int(b), int(c), int(d)};
            addFace(vertices, numbers, 4);
        };
        for (long long r = 1; r < m; ++r)
            for (long long c = 1; c < n; ++c) {
                // Vertices are numbered row by row from 1. With n = 4, the first cell has v = 1
                // and uses 1, 5, 6, 2.
                const long long v = (r - 1) * n + c;
                quad(v, v + n, v + n + 1, v + 1);
            }
        if ((flags & 0x01) && n > 1) {
            // Joins the last row to the first. With m = 3 and n = 4, b is 8 and the first quad is
            // 9, 1, 2, 10.
            const long long b = (m - 1) * n;
            for (long long k = 1; k < n; ++k)
                quad(b + k, k, k + 1, b + k + 1);
        }
        // Joins the last column to the first within each pair of rows. With n = 4, the first quad
        // is 4, 8, 5, 1.
        if ((flags & 0x20) && m > 1)
            for (long long r = 1; r < m; ++r)
                quad(r * n, (r + 1) * n, r * n + 1, (r - 1) * n + 1);
    }
    return 1;
}

File_DXF::File_DXF(std::filesystem::path path, int type) : File_Geometry(std::move(path))
{
    m_fileType = type;
    m_defaultExtension = "dxf";
}

File_DXF::~File_DXF() = default;

// Looks for the text "SECTION" only, so a match does not prove that the entities can be read. A
// file that cannot be opened gives false, and supported may be null.
bool File_DXF::isFileOfType(bool* supported)
{
    FileReader in(*this);
    const bool found = in.isOpen() && in.containsText("SECTION");
    if (supported)
        *supported = found;
    return found;
}

LoadResult File_DXF::read(IProgress* progress, GeometryBuilder* builder, bool inch)
{
    m_errorPosition = 0;
    m_errorText.clear();
    progresstext::start(progress, progresstext::ReadingGeometry, toUtf8String(m_path));
    // Stands in for a missing progress, since the reader takes a reference. It has to outlive the
    // read call below.
    Observer_NoProgress silent;
    return m_reader.read(progress ? *progress : silent, builder, inch);
}

// Returns true when cancelled, false when the file was written to its end.
bool File_DXF::write(IProgress* progress, const GeometryCollection* geometries, bool inch)
{
    DxfOutputFile out(m_path);
    out.setInch(inch);
    progresstext::start(progress, progresstext::WritingGeometry, toUtf8String(m_path));
    // percentage() returns true to continue. On cancel the output is closed before the file is
    // removed, so no partial file is left. A total of 0 reports 100 instead of dividing by zero.
    auto cancelled = [&](std::uint64_t done, std::uint64_t total) {
        if (progresstext::percentage(progress, total ? int(done * 100 / total) : 100))
            return false;
        out.close();
        remove();
        return true;
    };
    const DxfRecords records{out, inch ? kInch : 1.0};

    out.writeDxfHeader(geometries->getBounds());
    out.writeDxfSectionStart("ENTITIES");
    if (m_fileType == geometryfile::Dxf3DFace) {
        const std::uint64_t facets = geometries->facetTotal();
        for (std::uint64_t i = 0; i < facets; ++i) {
            Facet f;
            geometries->getFacetTransformed(i, f);
            out.writePair(0, "3DFACE");
            out.writePair(8, "KV20obj");
            records.point(10, f.vertex0);
            records.point(11, f.vertex1);
            records.point(12, f.vertex2);
            records.point(13, f.vertex2);
            if (cancelled(i, facets))
                return true;
        }
    } else if (geometries->vertexTotal() <= kMaxPolyfaceCount && geometries->facetTotal() <= kMaxPolyfaceCount) {
        // The whole mesh fits into one polyface. Vertices go out before faces, and progress runs
        // over both together.
        const std::uint64_t vertices = geometries->vertexTotal();
        const std::uint64_t facets = geometries->facetTotal();
        records.polyfaceHead(vertices, facets);
        for (std::uint64_t i = 0; i < vertices; ++i) {
            Point3D p;
            geometries->getVertexPositionTransformed(i, p);
            records.meshVertex(p);
            if (cancelled(i, vertices + facets))
                return true;
        }
        for (std::uint64_t i = 0; i < facets; ++i) {
            const FacetVertexIndices f = geometries->getFacetVertexIndices(i);
            // Collection indices start at 0, DXF vertex numbers at 1.
            records.faceRecord({f.vertices[0] + 1, f.vertices[1] + 1, f.vertices[2] + 1});
            if (cancelled(vertices + i, vertices + facets))
                return true;
        }
        records.seqEnd();
    } else {
        // Vertex numbers and counts are 16-bit fields: a larger mesh is written as several
        // polyface meshes, each numbering its own vertices from 1.
        const std::uint64_t facets = geometries->facetTotal();
        std::vector<std::uint64_t> partVertices; // collection vertex of each part vertex
        // Maps a collection vertex to its number in the current part. A vertex used by several
        // parts is written again in each of them.
        std::unordered_map<std::uint64_t, std::uint64_t> partNumber;
        std::vector<std::array<std::uint64_t, 3>> partFaces;
        const auto flush = [&] {
            records.polyfaceHead(partVertices.size(), partFaces.size());
            for (const std::uint64_t v : partVertices) {
                Point3D p;
                geometries->getVertexPositionTransformed(v, p);
                records.meshVertex(p);
            }
            for (const auto& face : partFaces)
                records.faceRecord(face);
            records.seqEnd();
            partVertices.clear();
            partNumber.clear();
            partFaces.clear();
        };
        for (std::uint64_t i = 0; i < facets; ++i) {
            const FacetVertexIndices f = geometries->getFacetVertexIndices(i);
            std::uint64_t added = 0;
            for (const std::uint64_t v : f.vertices)
                added += partNumber.count(v) == 0 ? 1 : 0;
            // The check must come before the facet is numbered, because flush() clears the
            // numbering. With 32766 vertices in the part and two new ones, the sum 32768 is over
            // the limit: the part is written and this facet starts the next one with 1, 2, 3.
            if (partVertices.size() + added > kMaxPolyfaceCount || partFaces.size() + 1 > kMaxPolyfaceCount)
                flush();
            std::array<std::uint64_t, 3> face{};
            for (std::size_t k = 0; k < 3; ++k) {
                // A vertex already in the part keeps its number; a new one gets the next, which
                // matches its place in partVertices because it is appended right after.
                const auto [at, inserted] = partNumber.try_emplace(f.vertices[k], partVertices.size() + 1);
                if (inserted)
                    partVertices.push_back(f.vertices[k]);
                face[k] = at->second;
            }
            partFaces.push_back(face);
            if (cancelled(i, facets))
                return true;
        }
        // Writes the last part, which no further facet would push out.
        if (!partFaces.empty())
            flush();
    }
    out.writeDxfSectionEnd();
    out.writeDxfEof();
    out.close();
    progresstext::percentage(progress, 100);
    return false;
}

} // namespace kelvora
