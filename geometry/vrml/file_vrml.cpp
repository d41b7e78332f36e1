/*
 * Reads and writes VRML 1 and 2 meshes. Reading runs in stages: tokenize drops what is not used
 * and fills m_values, parseNodeBody makes a node tree of it, then facets and node matrices are
 * computed and the result is handed to the builder. File_VRML01 holds that path for both versions,
 * which differ in node list, version line and output layout. File_VRML looks at the file's header
 * once on construction and passes its calls on to the matching reader. Progress calls double as
 * cancel checks throughout.
 */
#include "geometry/vrml/file_vrml.h"

#include "foundation/core/product_version.h"
#include "foundation/preferences/preferences.h"
#include "foundation/text/numtext.h"
#include "foundation/text/path_utils.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/file_reader.h"
#include "foundation/core/txt.h"
#include "geometry/io/file_stl.h"
#include "geometry/io/progress_report.h"
#include "geometry/vrml/vrml_node.h"
#include "geometry/vrml/vrml_tokenizer.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace kelvora::vrml {

namespace {

constexpr int kBuildingTree = Txt::BuildingVrmlTree;
constexpr int kBuildingGeometry = Txt::BuildingVrmlGeometry;

// Node types tokenize lets through, per version. A VRML node type not listed here is dropped with
// its whole block, so a new type must be added here before the parser can see it.
const std::vector<std::string> kVrml1Nodes = {
    "Cone", "Cylinder",        "Group",     "IndexedFaceSet",     "Sphere",      "Transform", "Coordinate3", "Cube",
    "Info", "MatrixTransform", "Separator", "TransformSeparator", "Translation", "Rotation",  "Scale"};
const std::vector<std::string> kVrml2Nodes = {"Box",   "Cone",   "Coordinate", "Cylinder", "Group", "IndexedFaceSet",
                                              "Shape", "Sphere", "Transform",  "WorldInfo"};

void status(IProgress* progress, int textId, const std::string& path)
{
    if (progress)
        progress->setStatus(textId, path, "");
}

// VRML wants each channel from 0 to 1: 128 becomes 128 / 255 = 0.502.
std::string colourText(const std::array<int, 3>& rgb)
{
    return numtext::fixed(rgb[0] / 255.0, 3) + " " + numtext::fixed(rgb[1] / 255.0, 3) + " "
           + numtext::fixed(rgb[2] / 255.0, 3);
}

std::array<int, 3> defaultGeometryColour()
{
    const Rgba c = Preferences(false).geometryRenderedColor();
    return {c.r, c.g, c.b};
}

std::string pointLine(const char* indent, Point3D p)
{
    // The reader multiplies by 1000 again: 12.5 mm is written as 0.012500000. Nine decimals of a
    // metre keep a millionth of a millimetre.
    p /= 1000.0; // metres
    return std::string(indent) + numtext::fixed(p.x, 9) + " " + numtext::fixed(p.y, 9) + " " + numtext::fixed(p.z, 9)
           + ",\n";
}

std::string indexLine(const FacetVertexIndices& f)
{
    // -1 ends each polygon, so a facet on vertices 4, 5 and 6 becomes "4,5,6,-1,".
    return "      " + numtext::toText(static_cast<unsigned long long>(f.vertices[0])) + ","
           + numtext::toText(static_cast<unsigned long long>(f.vertices[1])) + ","
           + numtext::toText(static_cast<unsigned long long>(f.vertices[2])) + ",-1,\n";
}

// Both versions: the header lines, the point and index lists between, and the closing lines.
// Returns true when cancelled, after deleting the file.
bool writeVrml(File& file, IProgress* progress, const GeometryCollection& geometries, bool version2,
               const std::string& colour)
{
    const std::string path = toUtf8String(file.getPath());
    std::ofstream out;
    // Set before opening, so a path that cannot be opened throws just like a later write error
    // instead of leaving a short file unnoticed.
    out.exceptions(std::ios_base::failbit | std::ios_base::badbit);
    out.open(file.getPath(), std::ios_base::out | std::ios_base::trunc);
    progresstext::start(progress, progresstext::WritingGeometry, path);

    const std::string name = stlSolidName(geometries);
    const std::string product = productNameWithVersion();
    if (version2) {
        out << "#VRML V2.0 utf8\n#VRML file by " << product << "\n\nWorldInfo {\n  title \"" << name
            << "\"\n  info [ \"Produced by " << product << "\" ]\n}\n\nShape {\n  appearance Appearance {\n"
            << "    material Material {\n      diffuseColor " << colour << "\n    }\n  }\n"
            << "  geometry IndexedFaceSet {\n    coord Coordinate {\n      point [\n";
    } else {
        out << "#VRML V1.0 ascii\n#VRML file by " << product << "\n\nSeparator {\n  Info {\n    string \"" << name
            << "\"\n  }\n\n  Material {\n    diffuseColor " << colour << "\n  }\n"
            << "  Coordinate3 {\n    point [\n";
    }

    const std::uint64_t vertexCount = geometries.vertexTotal();
    const std::uint64_t facetCount = geometries.facetTotal();
    const std::uint64_t lines = vertexCount + facetCount;
    std::uint64_t k = 0;
    auto step = [&]() {
        // Points and facets share one percentage: 3 points and 1 facet give 0, 25, 50 and 75. With
        // no lines at all neither loop runs, so there is no division by zero.
        if (progresstext::percentage(progress, int(100 * k++ / lines)))
            return true;
        // Closed first, because Windows does not delete a file that is still open for writing.
        out.close();
        file.remove();
        return false;
    };
    const char* pointIndent = version2 ? "        " : "      ";
    for (std::uint64_t v = 0; v < vertexCount; ++v) {
        Point3D p;
        // Points go out in the collection's order, since the indices written below refer to places
        // in this list.
        geometries.getVertexPositionTransformed(v, p);
        out << pointLine(pointIndent, p);
        if (!step())
            return true;
    }
    out << (version2 ? "      ] #point\n    } #Coordinate\n    coordIndex [\n"
                     : "    ] #point\n  } #Coordinate3\n  IndexedFaceSet {\n    coordIndex [\n");
    for (std::uint64_t f = 0; f < facetCount; ++f) {
        out << indexLine(geometries.getFacetVertexIndices(f));
        if (!step())
            return true;
    }
    // VRML 2 takes a face set as solid unless told otherwise, and viewers may then hide its back
    // faces; solid FALSE shows both sides.
    out << (version2 ? "    ] #coordIndex\n    solid FALSE\n  } #IndexedFaceSet\n} #Shape\n"
                     : "    ] #coordIndex\n  } #IndexedFaceSet\n} #Separator\n");
    out.close();
    progresstext::percentage(progress, 100);
    return false;
}

// Drops tokens up to the one that closes an already consumed opener; false at the end.
template <typename Report>
bool skipBalanced(VRMLTokenizer& tokens, TokenKind open, TokenKind close, Report& report)
{
    // Starts at 1 for the opener already consumed: in "{ a { b } }" the inner pair takes the depth
    // to 2 and back to 1, and the last brace ends it. Only the given pair is counted. False also
    // comes from a cancel, which the caller tells apart by its own flag.
    int depth = 1;
    while (auto t = tokens.next()) {
        if (t->kind == open)
            ++depth;
        else if (t->kind == close && --depth == 0)
            return true;
        if (!report())
            return false;
    }
    return false;
}

// Drops a PROTO or EXTERNPROTO declaration after its keyword. A declaration cut short is a
// formatting error at the token where it breaks off.
template <typename Report>
LoadResult skipPrototype(VRMLTokenizer& tokens, bool external, Report& report, std::int64_t& errorPosition)
{
    // Each part must open where expected and close again before the file ends.
    auto block = [&](TokenKind open, TokenKind close) {
        // Peeked at first, so that an error can carry the position of the unexpected token.
        const VRMLToken* next = tokens.peek();
        if (!next || !next->is(open)) {
            errorPosition = next ? next->position : tokens.position();
            return false;
        }
        tokens.next();
        if (skipBalanced(tokens, open, close, report))
            return true;
        errorPosition = tokens.position();
        return false;
    };
    // The type name, then the interface declarations.
    if (!tokens.next() || !block(TokenKind::OpenBracket, TokenKind::CloseBracket))
        return LoadResult::Unreadable;
    if (!external)
        return block(TokenKind::OpenBrace, TokenKind::CloseBrace) ? LoadResult::Loaded : LoadResult::Unreadable;
    // The URL: one string or a list of them.
    const VRMLToken* url = tokens.peek();
    if (url && url->is(TokenKind::String)) {
        tokens.next();
        return LoadResult::Loaded;
    }
    return block(TokenKind::OpenBracket, TokenKind::CloseBracket) ? LoadResult::Loaded : LoadResult::Unreadable;
}

} // namespace

File_VRML01::File_VRML01(std::filesystem::path path) : File_VRML01(std::move(path), geometryfile::Vrml1) {}

// Serves both versions; fileType picks the node list and version line. The colour is read from the
// preferences here, so a later change of preference does not reach an object that already exists.
File_VRML01::File_VRML01(std::filesystem::path path, int fileType) : File_Geometry(std::move(path))
{
    m_fileType = fileType;
    m_defaultExtension = "wrl";
    m_diffuseColour = defaultGeometryColour();
    m_usedFacetBudget = kMaxUsedFacets;
    m_supportedNodes = fileType == geometryfile::Vrml2 ? kVrml2Nodes : kVrml1Nodes;
    m_values.reserve(8192);
    m_defNames.reserve(64);
}

File_VRML01::~File_VRML01() = default;

const char* File_VRML01::versionLine() const
{
    return m_fileType == geometryfile::Vrml2 ? "#VRML V2.0" : "#VRML V1.0";
}

bool File_VRML01::isSupportedNode(const std::string& type) const
{
    return std::find(m_supportedNodes.begin(), m_supportedNodes.end(), type) != m_supportedNodes.end();
}

// Leaves the flag behind the pointer untouched; File_VRML sets it before calling.
bool File_VRML01::isFileOfType(bool*)
{
    FileReader in(*this);
    return in.isOpen() && in.containsText(versionLine());
}

// The result is true when the user cancelled, not on success. The inch flag has no effect, as
// points are written in metres.
bool File_VRML01::write(IProgress* progress, const GeometryCollection* geometries, bool)
{
    return writeVrml(*this, progress, *geometries, false, colourText(m_diffuseColour));
}

// Fills m_values with the tokens the parser needs and takes the first half of the progress range.
// Unsupported nodes, prototypes and routes are dropped here, so they never take up space in the
// tree.
LoadResult File_VRML01::tokenize(FileReader& input, IProgress* progress)
{
    VRMLTokenizer tokens(input);
    const std::uint64_t size = input.fileSize();
    int lastPercent = -1;
    bool cancelled = false;
    auto report = [&]() {
        if (input.eof() || size == 0)
            return true;
        // Byte 300 of 1200 gives 50 * 300 / 1200 = 12 percent. A negative position is raised to 0,
        // as it would become a huge number when made unsigned. The progress object is called only
        // when the percentage changes.
        const int percent = int(50 * std::uint64_t(std::max<std::int64_t>(0, tokens.position())) / size);
        if (percent != lastPercent) {
            lastPercent = percent;
            cancelled = !progresstext::percentage(progress, percent);
        }
        return !cancelled;
    };
    auto endedInside = [&]() {
        m_errorPosition = std::int64_t(size);
        return LoadResult::Unreadable;
    };

    while (auto t = tokens.next()) {
        switch (t->kind) {
        case TokenKind::Word: {
            const VRMLToken* next = tokens.peek();
            // A plain word followed by a block is a field or node unknown here, and goes with all
            // it holds. A word without a block stays as a value.
            if (next && (next->is(TokenKind::OpenBracket) || next->is(TokenKind::OpenBrace))) {
                // Copied before next() consumes the peeked token that the pointer refers to.
                const TokenKind open = next->kind;
                tokens.next();
                const TokenKind close =
                    open == TokenKind::OpenBracket ? TokenKind::CloseBracket : TokenKind::CloseBrace;
                // A block the file never closes leaves the braces unbalanced.
                if (!skipBalanced(tokens, open, close, report))
                    return cancelled ? LoadResult::Cancelled : endedInside();
            } else {
                m_values.push_back(std::move(*t));
            }
            break;
        }
        case TokenKind::Keyword: {
            const std::string& word = t->text;
            if (word == "DEF") {
                auto name = tokens.next();
                // Every DEF name is noted here, but only those on supported nodes go into
                // m_defNames. The two sets let USE tell a name that was dropped on purpose from
                // one that was never defined.
                if (name)
                    m_anyDefNames.insert(name->text);
                const VRMLToken* after = tokens.peek();
                if (name && after && after->is(TokenKind::Keyword) && isSupportedNode(after->text)) {
                    // The node keyword was only peeked at, so the next pass of the loop handles
                    // it. For an unsupported node neither DEF nor name is kept, and the node
                    // itself is then skipped.
                    name->kind = TokenKind::DefName;
                    m_defNames.push_back(name->text);
                    m_values.push_back(std::move(*name));
                }
            } else if (word == "PROTO" || word == "EXTERNPROTO") {
                // A prototype declares a node type: its body is a template, not part of the
                // scene, and its instances are skipped like any node type not read here.
                const LoadResult skipped = skipPrototype(tokens, word == "EXTERNPROTO", report, m_errorPosition);
                if (skipped != LoadResult::Loaded) {
                    if (cancelled)
                        return LoadResult::Cancelled;
                    // A missing type name sets no position, so it is still 0 from read; the end of
                    // the file is reported instead.
                    if (m_errorPosition <= 0)
                        m_errorPosition = std::int64_t(size);
                    return skipped;
                }
            } else if (word == "ROUTE") {
                // A route is three tokens: source, TO and target.
                for (int i = 0; i < 3 && tokens.next(); ++i) {}
            } else if (word == "USE") {
                auto name = tokens.next();
                // Names are added as their DEF is met, so a USE ahead of its DEF finds nothing.
                // The count in the next condition goes up only for names no DEF has given so far,
                // and the first of them is kept for the warning.
                if (name && std::find(m_defNames.rbegin(), m_defNames.rend(), name->text) != m_defNames.rend()) {
                    name->kind = TokenKind::UseName;
                    m_values.push_back(std::move(*name));
                } else if (name && !m_anyDefNames.count(name->text) && m_unknownUses++ == 0) {
                    // A name of a node type not read here (a material) is dropped quietly; one no
                    // DEF gave is the file's fault, and what it named is missing.
                    m_firstUnknownUse = name->text;
                }
            } else if (isVrmlNodeType(word) && !isSupportedNode(word)) {
                bool opened = false;
                // Drops everything up to the node's opening brace, which skipBalanced expects to
                // be consumed already.
                while (auto skipped = tokens.next()) {
                    if (skipped->is(TokenKind::OpenBrace)) {
                        opened = true;
                        break;
                    }
                    if (!report())
                        return LoadResult::Cancelled;
                }
                if (!opened || !skipBalanced(tokens, TokenKind::OpenBrace, TokenKind::CloseBrace, report))
                    return cancelled ? LoadResult::Cancelled : endedInside();
            } else {
                m_values.push_back(std::move(*t));
            }
            break;
        }
        default: m_values.push_back(std::move(*t)); break;
        }
        if (!report())
            return LoadResult::Cancelled;
    }
    return LoadResult::Loaded;
}

// Runs the stages in order and can be called again on the same object, as the results of an
// earlier read are cleared first. The builder is passed on only in handFacetsTo, so an error or
// cancel before that leaves it as it was.
LoadResult File_VRML01::read(IProgress* progress, GeometryBuilder* builder, bool)
{
    FileReader in(*this);
    if (!in.isOpen())
        return LoadResult::CannotOpen;
    m_errorPosition = 0;
    m_errorText.clear();
    m_values.clear();
    m_defNames.clear();
    m_anyDefNames.clear();
    m_defined.clear();
    m_warnings.clear();
    m_firstUnknownUse.clear();
    m_unknownUses = 0;
    const std::string path = toUtf8String(m_path);
    status(progress, progresstext::ReadingGeometry, path);

    const LoadResult first = tokenize(in, progress);
    if (first != LoadResult::Loaded)
        return first;

    status(progress, kBuildingTree, path);
    VRMLNode root;
    std::size_t pos = 0;
    m_depth = 0;
    m_failedAt = 0;
    // The top level ends only at the end of the file: a closing brace or bracket before it has
    // no opener.
    const bool parsed = parseNodeBody(root, pos, m_values.size());
    if (!parsed || pos < m_values.size()) {
        // A parse that succeeded but stopped early met a stray closer, and pos is its place.
        if (parsed)
            m_failedAt = pos;
        // The failure can lie one past the last token, so it is held to the last one. Without
        // tokens there is no position to look up and it stays 0.
        if (!m_values.empty())
            m_errorPosition = m_values[std::min(m_failedAt, m_values.size() - 1)].position;
        return LoadResult::Unreadable;
    }
    if (!progresstext::percentage(progress, 75))
        return LoadResult::Cancelled;
    // Swapping with an empty vector gives the memory back, which clear() would keep; the tokens
    // are not needed once the tree stands.
    std::vector<VRMLToken>().swap(m_values);
    if (!progresstext::percentage(progress, 80))
        return LoadResult::Cancelled;

    status(progress, kBuildingGeometry, path);
    // Three such USEs give one warning with the first name and "(and 2 more USEs)".
    if (m_unknownUses > 0)
        m_warnings.push_back(
            "USE of \"" + m_firstUnknownUse + "\", a name no DEF before it gave, was ignored"
            + (m_unknownUses > 1 ? " (and " + numtext::toText(m_unknownUses - 1) + " more USEs)." : "."));
    if (!progresstext::percentage(progress, 85))
        return LoadResult::Cancelled;
    // Metres to millimetres, the reverse of the division in pointLine.
    if (!buildFacets(root, 1000.0, &m_errorPosition)) {
        m_errorText = "coordIndex";
        return LoadResult::Unreadable;
    }
    if (!progresstext::percentage(progress, 90))
        return LoadResult::Cancelled;
    computeNodeMatrices(root);
    if (!progresstext::percentage(progress, 91))
        return LoadResult::Cancelled;
    if (!progresstext::percentage(progress, 95))
        return LoadResult::Cancelled;
    // Copies made by USE are held to a facet budget and a nesting depth, since nested USEs can
    // multiply a small file into a huge mesh. Reaching a limit gives a warning, and the read still
    // counts as loaded.
    const UseCuts cuts = handFacetsTo(root, *builder, m_usedFacetBudget);
    if (!cuts.firstTooMany.empty())
        m_warnings.push_back("USE of \"" + cuts.firstTooMany + "\" would add more than "
                             + numtext::toText(m_usedFacetBudget) + " facets; the copies past them were not loaded.");
    if (!cuts.firstTooDeep.empty())
        m_warnings.push_back("USE of \"" + cuts.firstTooDeep + "\" nests more than " + numtext::toText(kMaxUseDepth)
                             + " levels deep; the copies below were not loaded.");
    if (!progresstext::percentage(progress, 99))
        return LoadResult::Cancelled;
    progresstext::percentage(progress, 100);
    return LoadResult::Loaded;
}

// Only the writer differs from File_VRML01; reading is shared through the file type passed on.
File_VRML02::File_VRML02(std::filesystem::path path) : File_VRML01(std::move(path), geometryfile::Vrml2) {}

File_VRML02::~File_VRML02() = default;

bool File_VRML02::write(IProgress* progress, const GeometryCollection* geometries, bool)
{
    return writeVrml(*this, progress, *geometries, true, colourText(m_diffuseColour));
}

} // namespace kelvora::vrml

namespace kelvora {

File_VRML::File_VRML(std::filesystem::path path) : File_Geometry(std::move(path))
{
    m_defaultExtension = "wrl";
    // Uses m_path because path has been moved from. For any other header m_inner stays null, which
    // each method below has to allow for.
    m_fileType = detectVersion(m_path);
    if (m_fileType == geometryfile::Vrml1)
        m_inner = std::make_unique<vrml::File_VRML01>(m_path);
    else if (m_fileType == geometryfile::Vrml2)
        m_inner = std::make_unique<vrml::File_VRML02>(m_path);
}

File_VRML::~File_VRML() = default;

// Gives Unknown when the file cannot be opened or does not start with #VRML, and 0 when it does
// but names a version other than V1.0 and V2.0.
int File_VRML::detectVersion(const std::filesystem::path& path)
{
    FileReader in{File(path)};
    if (!in.isOpen() || in.readWord() != "#VRML")
        return geometryfile::Unknown;
    const std::string version = in.readWord();
    if (version == "V1.0")
        return geometryfile::Vrml1;
    if (version == "V2.0")
        return geometryfile::Vrml2;
    return 0;
}

bool File_VRML::isFileOfType(bool* supported)
{
    const int version = detectVersion(m_path);
    // The file is VRML, only in a version not read here: the answer is true with supported set to
    // false.
    if (version == 0) {
        if (supported)
            *supported = false;
        return true;
    }
    // The version is read anew while m_inner dates from construction, so a file written in between
    // can have a known version and still no reader.
    if ((version == geometryfile::Vrml1 || version == geometryfile::Vrml2) && m_inner) {
        if (supported)
            *supported = true;
        return m_inner->isFileOfType(supported);
    }
    if (supported)
        *supported = false;
    return false;
}

LoadResult File_VRML::read(IProgress* progress, GeometryBuilder* builder, bool)
{
    if (!m_inner)
        return LoadResult::WrongContent;
    const LoadResult result = m_inner->read(progress, builder, false);
    // The caller asks this object for the error, so position and text are copied from the inner
    // reader, after a success too.
    m_errorPosition = m_inner->getErrorPosition();
    m_errorText = m_inner->getErrorText();
    return result;
}

std::vector<std::string> File_VRML::loadWarnings() const
{
    return m_inner ? m_inner->loadWarnings() : std::vector<std::string>();
}

// Writes in the version found at construction. Without one it throws the type that failed stream
// operations throw in writeVrml, so callers can catch both alike.
bool File_VRML::write(IProgress* progress, const GeometryCollection* geometries, bool inch)
{
    if (!m_inner)
        throw std::ios_base::failure("no VRML version to write");
    return m_inner->write(progress, geometries, inch);
}

} // namespace kelvora
