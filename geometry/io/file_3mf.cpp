#include "geometry/io/file_3mf.h"

#include "foundation/math/matrix4x4.h"
#include "foundation/platform/memory_info.h"
#include "foundation/text/encoding.h"
#include "foundation/text/numtext.h"
#include "foundation/text/path_utils.h"
#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/inch_units.h"
#include "geometry/io/progress_report.h"
#include "geometry/zip/file_handle.h"
#include "geometry/zip/unzip_entries.h"
#include "geometry/zip/zip_writer.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kelvora {

namespace {

// ---- Writing ---------------------------------------------------------------------------

const char* const kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// One private folder per call: nothing another process put into the shared temporary folder
// is read, followed or removed.
std::unique_ptr<QTemporaryDir> makePrivateFolder()
{
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kelvora-3mf-XXXXXX"));
    if (!folder->isValid())
        return nullptr;
    return folder;
}

// Removes the private folder by its bytes at the end of a read, whatever the read left in it:
// the temporary folder's own removal goes through file names as text.
class FolderRemoval {
public:
    explicit FolderRemoval(std::string path) : m_path(std::move(path)) {}
    ~FolderRemoval()
    {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(m_path), ec);
    }
    FolderRemoval(const FolderRemoval&) = delete;
    FolderRemoval& operator=(const FolderRemoval&) = delete;

private:
    std::string m_path;
};

std::ofstream openPart(const std::string& path)
{
    std::ofstream out;
    out.exceptions(std::ios_base::failbit | std::ios_base::badbit);
    out.open(toPath(path), std::ios_base::out | std::ios_base::binary | std::ios_base::trunc);
    return out;
}

// The writer's vertex table: open addressing over one slot per collection vertex, keyed by
// the "%f%f%f" text of the position, so equal points printed alike share one slot chain.
class VertexTable {
public:
    explicit VertexTable(std::uint64_t slotCount)
        : m_points(static_cast<std::size_t>(slotCount)), m_indices(static_cast<std::size_t>(slotCount), -1)
    {
    }

    // The index of an equal point already present, or -1 after storing p with index.
    std::int64_t insert(const Point3D& p, std::int64_t index)
    {
        const std::size_t n = m_indices.size();
        std::size_t slot = home(p);
        for (std::size_t probe = 0; probe < n; ++probe, slot = (slot + 1) % n) {
            if (m_indices[slot] < 0) {
                m_points[slot] = p;
                m_indices[slot] = index;
                return -1;
            }
            if (m_points[slot] == p)
                return m_indices[slot];
        }
        return -1;
    }
    std::int64_t find(const Point3D& p) const
    {
        const std::size_t n = m_indices.size();
        std::size_t slot = home(p);
        for (std::size_t probe = 0; probe < n; ++probe, slot = (slot + 1) % n) {
            if (m_indices[slot] < 0)
                break;
            if (m_points[slot] == p)
                return m_indices[slot];
        }
        return -1;
    }

private:
    std::size_t home(const Point3D& p) const
    {
        if (m_indices.empty())
            return 0;
        const std::string key = numtext::fixed(p.x, 6) + numtext::fixed(p.y, 6) + numtext::fixed(p.z, 6);
        std::uint64_t hash = 0;
        for (const char c : key)
            hash ^= std::uint64_t(static_cast<unsigned char>(c)) + 0x9E3779B9ull + (hash << 6) + (hash >> 2);
        return static_cast<std::size_t>(hash % m_indices.size());
    }

    std::vector<Point3D> m_points;
    std::vector<std::int64_t> m_indices; // -1: empty slot
};

// Steps to percentages of [start, end].
class StepPercent {
public:
    StepPercent(IProgress* progress, double start, double end, double steps)
        : m_progress(progress), m_start(start), m_end(end), m_steps(steps > 0 ? steps : 1)
    {
    }
    bool set(double step)
    {
        return progresstext::percentage(m_progress, int(m_start + (m_end - m_start) * step / m_steps));
    }

private:
    IProgress* m_progress;
    double m_start;
    double m_end;
    double m_steps;
};

std::string vertexLine(Point3D p, bool inch)
{
    if (inch)
        p *= kPerInch;
    return "\t\t\t\t\t<vertex x=\"" + numtext::fixed(p.x, 6) + "\" y=\"" + numtext::fixed(p.y, 6) + "\" z=\""
           + numtext::fixed(p.z, 6) + "\" />\n";
}

// Returns false when cancelled.
bool writeModel(const std::string& path, const GeometryCollection& geometries, bool inch, IProgress* progress)
{
    std::ofstream out = openPart(path);
    out << kXmlDeclaration;
    out << "<model unit=\"" << (inch ? "inch" : "millimeter") << "\""
        << " xml:lang=\"en-US\""
        << " xmlns:m=\"http://schemas.microsoft.com/3dmanufacturing/material/2015/02\""
        << " xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n";
    out << "\t<resources>\n\t\t<object id=\"1\" type=\"model\">\n\t\t\t<mesh>\n\t\t\t\t<vertices>\n";

    const std::uint64_t vertexCount = geometries.vertexTotal();
    const std::uint64_t facetCount = geometries.facetTotal();
    StepPercent percent(progress, 0.0, 90.0, 4.0 * double(facetCount));
    VertexTable table(vertexCount);
    std::int64_t duplicates = 0;
    std::uint64_t step = 0;
    for (std::uint64_t v = 0; v < vertexCount; ++v) {
        Point3D p;
        geometries.getVertexPositionTransformed(v, p);
        if (table.insert(p, std::int64_t(v) - duplicates) >= 0)
            ++duplicates;
        else
            out << vertexLine(p, inch);
        if (!percent.set(double(++step)))
            return false;
    }
    out << "\t\t\t\t</vertices>\n\t\t\t\t<triangles>\n";
    for (std::uint64_t f = 0; f < facetCount; ++f) {
        Facet facet;
        geometries.getFacetTransformed(f, facet);
        std::string line = "\t\t\t\t\t<triangle";
        for (int k = 0; k < 3; ++k) {
            const std::int64_t index = table.find(facet.vertex(k));
            if (index < 0)
                throw std::ios_base::failure("3MF vertex table is missing a facet corner");
            line += k == 0 ? " v1=\"" : k == 1 ? " v2=\"" : " v3=\"";
            line += numtext::toText(static_cast<long long>(index));
            line += '"';
        }
        line += " />\n";
        out << line;
        if (!percent.set(double(++step)))
            return false;
    }
    out << "\t\t\t\t</triangles>\n\t\t\t</mesh>\n\t\t</object>\n\t</resources>\n"
        << "\t<build>\n\t\t<item objectid=\"1\"/>\n\t</build>\n</model>\n";
    out.close();
    return true;
}

void writeRelationships(const std::string& path)
{
    std::ofstream out = openPart(path);
    out << kXmlDeclaration << "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
        << "\t<Relationship Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\""
        << " Target=\"/3D/3dmodel.model\" Id=\"rel0\" />\n"
        << "</Relationships>\n";
    out.close();
}

void writeContentTypes(const std::string& path)
{
    std::ofstream out = openPart(path);
    out << kXmlDeclaration << "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
        << "\t<Default Extension=\"model\" ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\" />\n"
        << "\t<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\" />\n"
        << "</Types>\n";
    out.close();
}

// ---- Reading ---------------------------------------------------------------------------

// The extracted model part, read through a block buffer for searches and in tag-sized chunks.
// Chunks come from a window of the file kept in memory, so the tag-by-tag scan of a mesh costs
// no file call per tag.
class ModelText {
public:
    explicit ModelText(std::FILE* file) : m_file(file) {}

    // Offset of the first occurrence of pattern at or after from, or -1.
    std::int64_t find(std::string_view pattern, std::int64_t from)
    {
        constexpr std::size_t kBlock = 16383;
        std::string block(kBlock, '\0');
        const std::int64_t back = std::int64_t(pattern.size()) - 1;
        for (std::int64_t at = from;;) {
            if (fseeko(m_file, at, SEEK_SET) != 0)
                return -1;
            const std::size_t n = std::fread(block.data(), 1, kBlock, m_file);
            const std::size_t hit = std::string_view(block.data(), n).find(pattern);
            if (hit != std::string_view::npos)
                return at + std::int64_t(hit);
            if (n < kBlock || std::int64_t(n) <= back)
                return -1;
            at += std::int64_t(n) - back;
        }
    }
    // From offset up to and including the first ">" within 511 bytes; empty at the end. The
    // text stays valid until the next call.
    std::string_view chunk(std::int64_t offset)
    {
        constexpr std::size_t kChunk = 511;
        const bool inside = offset >= m_windowStart && offset <= m_windowStart + std::int64_t(m_windowSize);
        const bool reachesEnd = m_windowSize < m_window.size(); // the window holds the file's end
        if (!inside || (!reachesEnd && offset + std::int64_t(kChunk) > m_windowStart + std::int64_t(m_windowSize))) {
            if (m_window.empty())
                m_window.resize(kWindow);
            m_windowStart = offset;
            m_windowSize = 0;
            if (fseeko(m_file, offset, SEEK_SET) == 0)
                m_windowSize = std::fread(m_window.data(), 1, m_window.size(), m_file);
        }
        const std::size_t at = std::size_t(offset - m_windowStart);
        std::string_view text(m_window.data() + at, std::min(kChunk, m_windowSize - at));
        const std::size_t close = text.find('>');
        if (close != std::string_view::npos)
            text = text.substr(0, close + 1);
        return text;
    }

private:
    static constexpr std::size_t kWindow = 1 << 20;

    std::FILE* m_file;
    std::vector<char> m_window;
    std::int64_t m_windowStart = 0;
    std::size_t m_windowSize = 0;
};

bool contains(std::string_view text, std::string_view pattern)
{
    return text.find(pattern) != std::string_view::npos;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of an attribute of a tag chunk (name="value" or name='value'), or nothing.
std::optional<std::string_view> attribute(std::string_view chunk, std::string_view name)
{
    for (std::size_t at = chunk.find(name); at != std::string_view::npos; at = chunk.find(name, at + 1)) {
        if (at == 0 || !isSpace(chunk[at - 1]))
            continue;
        std::size_t i = at + name.size();
        while (i < chunk.size() && isSpace(chunk[i]))
            ++i;
        if (i >= chunk.size() || chunk[i] != '=')
            continue;
        ++i;
        while (i < chunk.size() && isSpace(chunk[i]))
            ++i;
        if (i >= chunk.size() || (chunk[i] != '"' && chunk[i] != '\''))
            continue;
        const char quote = chunk[i];
        const std::size_t end = chunk.find(quote, i + 1);
        if (end == std::string_view::npos)
            return std::nullopt;
        return chunk.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

bool isNumberChar(char c)
{
    return c == '-' || c == '.' || c == 'e' || (c >= '0' && c <= '9');
}

// The next run of number characters from at, as stod reads it; at moves past it. Nothing
// when the text holds no further run.
std::optional<double> nextNumber(std::string_view text, std::size_t& at)
{
    while (at < text.size() && !isNumberChar(text[at]))
        ++at;
    if (at >= text.size())
        return std::nullopt;
    std::size_t end = at;
    while (end < text.size() && isNumberChar(text[end]))
        ++end;
    double value = 0.0;
    const numtext::PrefixResult r = numtext::parseDoublePrefix(text.substr(at, end - at), value);
    at = end;
    if (r.status == numtext::ParseStatus::Invalid)
        throw std::invalid_argument("invalid stod argument");
    if (r.status == numtext::ParseStatus::OutOfRange)
        throw std::out_of_range("stod argument out of range");
    return value;
}

double numberAttribute(std::string_view chunk, std::string_view name)
{
    const auto value = attribute(chunk, name);
    std::size_t at = 0;
    const auto number = value ? nextNumber(*value, at) : std::nullopt;
    if (!number)
        throw std::invalid_argument("invalid stod argument");
    return *number;
}

// An integer attribute as stoi reads it (sign allowed); nothing when the attribute is absent.
std::optional<long long> integerAttribute(std::string_view chunk, std::string_view name)
{
    const auto value = attribute(chunk, name);
    if (!value)
        return std::nullopt;
    int number = 0;
    const numtext::PrefixResult r = numtext::parseIntPrefix(*value, number);
    if (r.status == numtext::ParseStatus::Invalid)
        throw std::invalid_argument("invalid stoi argument");
    if (r.status == numtext::ParseStatus::OutOfRange)
        throw std::out_of_range("stoi argument out of range");
    return number;
}

// The 3MF transform "m00 m01 m02 m10 m11 m12 m20 m21 m22 m30 m31 m32" as row-vector rows.
std::optional<Matrix4x4> transformAttribute(std::string_view chunk)
{
    const auto value = attribute(chunk, "transform");
    if (!value)
        return std::nullopt;
    double v[12] = {};
    std::size_t at = 0;
    for (double& x : v) {
        const auto number = nextNumber(*value, at);
        if (!number)
            break;
        x = *number;
    }
    Matrix4x4 m;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            m.m[row][col] = v[row * 3 + col];
    return m;
}

double modelUnitScale(std::string_view value)
{
    struct Unit {
        const char* word;
        double millimetres;
    };
    // Tested in this order: "millimeter" and "centimeter" also contain "meter".
    static constexpr Unit units[] = {{"millimeter", 1.0},  {"inch", 25.4},    {"foot", 304.8},
                                     {"centimeter", 10.0}, {"meter", 1000.0}, {"micron", 0.001}};
    for (const Unit& u : units)
        if (contains(value, u.word))
            return u.millimetres;
    return 1.0;
}

struct Placement {
    bool hasTransform = false;
    Matrix4x4 matrix;
};

struct Component {
    std::size_t object = 0; // index into the object list
    Placement placement;
};

struct ModelObject {
    long long id = 0;
    std::vector<Component> components;
    bool hasMesh = false;
    std::int64_t meshOffset = 0;
    std::int64_t meshSpan = 1;
    std::int64_t progressUnits = 1;
};

struct MeshCopy {
    const ModelObject* object = nullptr;
    Placement placement;
};

std::optional<std::size_t> findObject(const std::vector<ModelObject>& objects, std::optional<long long> id)
{
    if (!id)
        return std::nullopt;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].id == *id)
            return i;
    return std::nullopt;
}

// Reads the object list. Components refer to objects completed before them, so the
// component graph has no cycles; it is expanded later under limits.
std::vector<ModelObject> scanObjects(ModelText& text)
{
    std::vector<ModelObject> objects;
    std::int64_t position = 0;
    for (;;) {
        const std::int64_t start = text.find("<object", position);
        if (start < 0)
            return objects;
        std::string_view chunk = text.chunk(start);
        ModelObject object;
        object.id = integerAttribute(chunk, "id").value_or(0);
        std::int64_t offset = start + std::int64_t(chunk.size());
        bool complete = false;
        while (!complete) {
            chunk = text.chunk(offset);
            if (chunk.empty())
                return objects; // the part ends inside the object
            if (contains(chunk, "</object")) {
                objects.push_back(std::move(object));
                position = offset + std::int64_t(chunk.size());
                complete = true;
            } else if (contains(chunk, "<components")) {
                offset += std::int64_t(chunk.size());
                for (chunk = text.chunk(offset); contains(chunk, "<component") && !contains(chunk, "</component");
                     chunk = text.chunk(offset)) {
                    const auto referenced = findObject(objects, integerAttribute(chunk, "objectid"));
                    if (!referenced)
                        return objects; // later objects stay unknown
                    Component component;
                    component.object = *referenced;
                    if (const auto m = transformAttribute(chunk)) {
                        component.placement.hasTransform = true;
                        component.placement.matrix = *m;
                    }
                    object.components.push_back(component);
                    offset += std::int64_t(chunk.size());
                }
                // The chunk that ended the list is examined by the rules above.
            } else if (contains(chunk, "<mesh")) {
                object.hasMesh = true;
                object.meshOffset = offset;
                const std::int64_t end = text.find("</mesh", offset);
                if (end < 0)
                    return objects;
                object.meshSpan = std::max<std::int64_t>(1, end - offset - 50);
                object.progressUnits = std::int64_t(double(object.meshSpan) / 28.25) + 1;
                // A chunk like "</mesh <mesh>" finds its own end tag: move past it.
                offset = end > offset ? end : offset + std::int64_t(chunk.size());
            } else {
                offset += std::int64_t(chunk.size());
            }
        }
    }
}

// What the expansion of the build met: components nested past the depth limit are dropped
// with their subtree, and the walk stops at the first copy past the copy, text or visit limit.
struct Expansion {
    std::vector<MeshCopy> meshes;
    std::int64_t expandedBytes = 0;
    std::int64_t visits = 0;
    std::int64_t droppedTooDeep = 0;
    bool cut = false;
};

// Depth first, a component's own transform before its parents'. False once the expansion is
// cut; visits counts the objects walked, meshes or not.
bool flatten(const std::vector<ModelObject>& objects, std::size_t index, const Placement& placement, int depth,
             Expansion& expansion)
{
    if (depth > File_3MF::kMaxComponentDepth) {
        ++expansion.droppedTooDeep;
        return true;
    }
    if (++expansion.visits > File_3MF::kMaxComponentVisits) {
        expansion.cut = true;
        return false;
    }
    const ModelObject& object = objects[index];
    for (const Component& component : object.components) {
        Placement p = component.placement;
        if (placement.hasTransform) {
            if (p.hasTransform)
                p.matrix.multiply(placement.matrix);
            else
                p.matrix = placement.matrix;
            p.hasTransform = true;
        }
        if (!flatten(objects, component.object, p, depth + 1, expansion))
            return false;
    }
    if (object.hasMesh) {
        if (std::int64_t(expansion.meshes.size()) >= File_3MF::kMaxMeshCopies
            || expansion.expandedBytes + object.meshSpan > File_3MF::kMaxExpandedMeshBytes) {
            expansion.cut = true;
            return false;
        }
        expansion.expandedBytes += object.meshSpan;
        expansion.meshes.push_back({&object, placement});
    }
    return true;
}

// The load's warnings about what the expansion left out.
std::vector<std::string> expansionWarnings(const Expansion& expansion)
{
    std::vector<std::string> warnings;
    if (expansion.droppedTooDeep > 0)
        warnings.push_back(numtext::toText(expansion.droppedTooDeep) + " components nested deeper than "
                           + numtext::toText(File_3MF::kMaxComponentDepth) + " levels were left out.");
    if (expansion.cut)
        warnings.push_back("The components expand past the package's limits ("
                           + numtext::toText(File_3MF::kMaxMeshCopies) + " mesh copies, "
                           + numtext::toText(File_3MF::kMaxExpandedMeshBytes >> 20) + " MB of mesh text): the first "
                           + numtext::toText(std::int64_t(expansion.meshes.size()))
                           + " copies were read, the rest left out.");
    return warnings;
}

} // namespace

File_3MF::File_3MF(std::filesystem::path path) : File_Geometry(std::move(path))
{
    m_fileType = geometryfile::ThreeMF;
    m_defaultExtension = "3mf";
}

File_3MF::~File_3MF() = default;

bool File_3MF::isFileOfType(bool* supported)
{
    if (supported)
        *supported = true;
    return true;
}

bool File_3MF::write(IProgress* progress, const GeometryCollection* geometries, bool inch)
{
    const std::string packagePath = toUtf8String(m_path);
    progresstext::start(progress, progresstext::WritingGeometry, packagePath);
    const std::unique_ptr<QTemporaryDir> folder = makePrivateFolder();
    if (!folder)
        throw std::ios_base::failure("cannot create a temporary folder for the 3MF parts");
    const std::string root = folder->path().toStdString();
    std::filesystem::create_directory(toPath(root + "/3D"));
    std::filesystem::create_directory(toPath(root + "/_rels"));
    const std::string modelPath = root + "/3D/3dmodel.model";
    const std::string relsPath = root + "/_rels/.rels";
    const std::string typesPath = root + "/[Content_Types].xml";

    if (!writeModel(modelPath, *geometries, inch, progress))
        return true;
    writeRelationships(relsPath);
    writeContentTypes(typesPath);

    ZipWriter zip(packagePath);
    zip.open();
    bool packed = zip.isOpen();
    packed = packed && zip.addFile(modelPath, "3dmodel.model", "3D");
    packed = packed && zip.addFile(relsPath, ".rels", "_rels");
    packed = packed && zip.addFile(typesPath, "[Content_Types].xml", "");
    packed = zip.close() && packed;
    if (!packed) {
        remove();
        throw std::ios_base::failure("cannot write the 3MF package " + packagePath);
    }
    progresstext::percentage(progress, 100);
    return false;
}

LoadResult File_3MF::read(IProgress* progress, GeometryBuilder* builder, bool)
{
    m_errorPosition = 0;
    m_errorText.clear();
    m_warnings.clear();
    const std::string packagePath = toUtf8String(m_path);
    if (progress)
        progress->setStatus(progresstext::ReadingGeometry, packagePath, "");

    const std::unique_ptr<QTemporaryDir> folder = makePrivateFolder();
    if (!folder)
        return LoadResult::CannotOpen;
    const FolderRemoval removal(folder->path().toStdString());
    std::vector<std::string> extracted;
    // The model part is read into a mesh in memory: one that declares more than the memory
    // still available is refused before a byte of it reaches the disk.
    const std::uint64_t available = platform::memoryStatus(true).availableVirtual;
    UnzipOutcome outcome;
    if (!unzipEntries(packagePath, folder->path(), extracted, ".model", available > 0 ? available : UINT64_MAX,
                      &outcome)
        || extracted.size() != 1) {
        if (!outcome.tooLarge)
            return LoadResult::CannotOpen;
        m_errorText = "The model part declares " + numtext::toText(outcome.declaredBytes >> 20)
                      + " MB, more than the memory still available (" + numtext::toText(available >> 20) + " MB).";
        return LoadResult::OutOfMemory;
    }
    std::unique_ptr<std::FILE, FileCloser> file;
    {
        [[maybe_unused]] const Utf8LocaleGuard guard;
        file.reset(std::fopen(extracted.front().c_str(), "rb"));
    }
    if (!file)
        return LoadResult::CannotOpen;
    ModelText text(file.get());

    double scale = 1.0;
    if (const std::int64_t unit = text.find("unit", 0); unit >= 0) {
        const std::string_view chunk = text.chunk(unit + 5);
        const std::size_t q1 = chunk.find('"');
        const std::size_t q2 = q1 == std::string::npos ? q1 : chunk.find('"', q1 + 1);
        if (q2 != std::string::npos)
            scale = modelUnitScale(std::string_view(chunk).substr(q1 + 1, q2 - q1 - 1));
    }

    const std::vector<ModelObject> objects = scanObjects(text);

    std::vector<std::pair<std::size_t, Placement>> build;
    if (std::int64_t offset = text.find("<item", 0); offset >= 0) {
        for (std::string_view chunk = text.chunk(offset); !chunk.empty() && !contains(chunk, "</build");
             chunk = text.chunk(offset)) {
            if (const auto object = findObject(objects, integerAttribute(chunk, "objectid"))) {
                Placement placement;
                if (const auto m = transformAttribute(chunk)) {
                    placement.hasTransform = true;
                    placement.matrix = *m;
                }
                build.emplace_back(*object, placement);
            }
            offset += std::int64_t(chunk.size());
        }
    }
    // Nothing to read is a formatting error, not partial data: an item naming an object that
    // does not exist, or one the scan could not take (a component referring to itself).
    if (build.empty()) {
        m_errorText = "no usable build item";
        return LoadResult::Unreadable;
    }

    Expansion expansion;
    for (const auto& [object, placement] : build)
        if (!flatten(objects, object, placement, 0, expansion))
            break;
    m_warnings = expansionWarnings(expansion);
    const std::vector<MeshCopy>& meshes = expansion.meshes;
    if (meshes.empty() && !m_warnings.empty()) {
        m_errorText = m_warnings.front();
        return LoadResult::Unreadable;
    }

    progresstext::percentage(progress, 10);
    std::int64_t totalUnits = 0;
    for (const MeshCopy& mesh : meshes)
        totalUnits += mesh.object->progressUnits;
    StepPercent percent(progress, 10.0, 100.0, double(totalUnits));

    std::int64_t unitsBefore = 0;
    std::vector<Point3D> vertices;
    for (const MeshCopy& mesh : meshes) {
        const ModelObject& object = *mesh.object;
        const std::int64_t meshEnd = object.meshOffset + object.meshSpan + 50;
        auto step = [&](std::int64_t offset) {
            return percent.set(double(unitsBefore)
                               + double(object.progressUnits) * double(offset - object.meshOffset)
                                     / double(object.meshSpan));
        };
        vertices.clear();
        std::int64_t offset = text.find("<vertex", object.meshOffset);
        if (offset < 0 || offset > meshEnd)
            return LoadResult::WrongContent;
        for (std::string_view chunk = text.chunk(offset); contains(chunk, "<vertex"); chunk = text.chunk(offset)) {
            Point3D p(numberAttribute(chunk, "x"), numberAttribute(chunk, "y"), numberAttribute(chunk, "z"));
            if (mesh.placement.hasTransform)
                mesh.placement.matrix.transformPoint(p.x, p.y, p.z);
            vertices.push_back(p * scale);
            if (!step(offset))
                return LoadResult::Cancelled;
            offset += std::int64_t(chunk.size());
        }
        offset = text.find("<triangle ", offset);
        if (offset < 0 || offset > meshEnd)
            return LoadResult::WrongContent;
        const long long vertexCount = static_cast<long long>(vertices.size());
        for (std::string_view chunk = text.chunk(offset); contains(chunk, "<triangle "); chunk = text.chunk(offset)) {
            long long v[3];
            const char* names[3] = {"v1", "v2", "v3"};
            for (int k = 0; k < 3; ++k) {
                const auto index = integerAttribute(chunk, names[k]);
                if (!index || *index < 0 || *index >= vertexCount) {
                    m_errorPosition = offset;
                    m_errorText = std::string(chunk.substr(chunk.find('<')));
                    return LoadResult::Unreadable;
                }
                v[k] = *index;
            }
            const Point3D& a = vertices[std::size_t(v[0])];
            const Point3D& b = vertices[std::size_t(v[1])];
            const Point3D& c = vertices[std::size_t(v[2])];
            Facet facet;
            facet.vertex0 = a;
            facet.vertex1 = b;
            facet.vertex2 = c;
            facet.normal = Point3D::cross(b - a, c - a);
            facet.normal.normalize();
            if (facet.isValid())
                builder->addFacet(facet);
            if (!step(offset))
                return LoadResult::Cancelled;
            offset += std::int64_t(chunk.size());
        }
        unitsBefore += object.progressUnits;
        if (!percent.set(double(unitsBefore)))
            return LoadResult::Cancelled;
    }
    progresstext::percentage(progress, 100);
    return LoadResult::Loaded;
}

} // namespace kelvora
