#pragma once
// VRML files (".wrl", also read as ".vrml"), language versions 1.0 and 2.0. File_VRML is what
// the load job creates: it detects the version from the first two words and forwards to the
// version class. The version classes read (tokenizer and node parser, then the scene tree)
// and write; VRML files are always written in metres and read as metres into millimetres.

#include "geometry/io/file_geometry.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelvora {
class FileReader;
} // namespace kelvora

namespace kelvora::vrml {

class VRMLGeometry;
class VRMLNode;
struct VRMLToken;

// VRML 1.0 (type 6).
class File_VRML01 : public File_Geometry {
public:
    explicit File_VRML01(std::filesystem::path path);
    ~File_VRML01() override;

    // True when some line holds "#VRML V1.0" (any case).
    bool isFileOfType(bool* supported) override;
    // Every vertex of the collection (world coordinates, metres) and every facet by vertex
    // numbers, no de-duplication; inch is not used. True when cancelled (the file is
    // deleted); throws std::ios_base::failure when the file cannot be written.
    bool write(IProgress* progress, const GeometryCollection* geometries, bool inch) override;
    // inch is not used. Loaded, Cancelled, CannotOpen, or Unreadable: the node structure cannot
    // be parsed, the file ends inside a skipped node, or a face names a point beyond its
    // coordinates (getErrorPosition: the input offset near the fault).
    LoadResult read(IProgress* progress, GeometryBuilder* builder, bool inch) override;
    // The material colour written (0 to 255 per channel): the exporting layer passes the
    // user's rendered geometry colour; until then the default one.
    void setDiffuseColour(int red, int green, int blue) { m_diffuseColour = {red, green, blue}; }
    // What the last read left out: USEs of names no DEF gave, copies past the facet budget.
    std::vector<std::string> loadWarnings() const override { return m_warnings; }
    // At most this many facets (and copied nodes) come from USEs; a smaller one for tests.
    void setUsedFacetBudget(std::int64_t facets) { m_usedFacetBudget = facets; }

    // The second pass over the value list, from pos up to end (exclusive); pos moves on.
    // False when the structure cannot be parsed.
    virtual bool parseNodeBody(VRMLNode& node, std::size_t& pos, std::size_t end);
    virtual bool parseGeometryNode(VRMLNode& node, std::size_t& pos, std::size_t end);
    virtual bool parseFaceSetBody(VRMLNode& node, std::size_t& pos, std::size_t end);

    // Grouping nodes may nest this deep; deeper files are refused rather than overflow the
    // stack.
    static constexpr int kMaxNesting = 256;

protected:
    File_VRML01(std::filesystem::path path, int fileType);
    const char* versionLine() const;
    bool isSupportedNode(const std::string& type) const;
    // The first pass: Loaded, Cancelled or Unreadable (the input ended inside a skipped node).
    LoadResult tokenize(FileReader& input, IProgress* progress);

    // Parser helpers over m_values.
    bool isPunct(std::size_t pos, std::size_t end, char c) const;
    std::string defNameBefore(std::size_t pos) const;
    // count numbers from pos into out; false when one of them is no number.
    bool numbersAt(std::size_t pos, std::size_t end, int count, double* out) const;
    // Moves pos to the next value that is c (not past end); false when there is none.
    bool skipTo(std::size_t& pos, std::size_t end, char c) const;
    bool parseChild(VRMLNode& node, std::size_t& pos, std::size_t end);
    bool parseCoordinates(VRMLNode& node, std::size_t& pos, std::size_t end, class Geometry_Coordinates** made);
    bool parseCoordIndex(class Geometry_IndexedFaceSet& set, std::size_t& pos, std::size_t end);
    // Skips "field IS name"; true when it did.
    bool skipIs(std::size_t& pos, std::size_t end) const;
    // A node or geometry of a DEF name, complete: later USEs of the name find it.
    void define(const std::string& name, VRMLNode* node, VRMLGeometry* geometry);
    // A USE at node level: the geometry or grouping node last defined under the name, placed
    // in node (a grouping node with its own transform, under node's).
    void use(VRMLNode& node, const std::string& name);
    // The geometry last defined under the name, of the kind (or any kind), or null.
    VRMLGeometry* definedGeometry(const std::string& name, int kind) const;

    std::vector<std::string> m_supportedNodes;
    std::vector<VRMLToken> m_values;
    std::vector<std::string> m_defNames;
    std::set<std::string> m_anyDefNames; // every DEF name so far, of skipped node types too
    struct Defined {
        VRMLNode* node = nullptr;
        VRMLGeometry* geometry = nullptr;
    };
    // DEF names are those of the whole file: a USE finds the latest definition before it,
    // wherever in the tree that stands.
    std::map<std::string, Defined> m_defined;
    std::vector<std::string> m_warnings;
    std::int64_t m_usedFacetBudget;
    std::string m_firstUnknownUse;
    std::int64_t m_unknownUses = 0;
    int m_depth = 0;
    std::size_t m_failedAt = 0; // value where the parse failed
    std::array<int, 3> m_diffuseColour;
};

// VRML 2.0 (type 7).
class File_VRML02 final : public File_VRML01 {
public:
    explicit File_VRML02(std::filesystem::path path);
    ~File_VRML02() override;

    bool write(IProgress* progress, const GeometryCollection* geometries, bool inch) override;
    bool parseNodeBody(VRMLNode& node, std::size_t& pos, std::size_t end) override;
    bool parseGeometryNode(VRMLNode& node, std::size_t& pos, std::size_t end) override;
    virtual bool parseFaceSetBody2(VRMLNode& node, std::size_t& pos, std::size_t end);
};

} // namespace kelvora::vrml

namespace kelvora {

// Any VRML file: getFileType is the detected version, 6 (1.0), 7 (2.0), 0 (a VRML header of
// another version) or 9 (no VRML header).
class File_VRML final : public File_Geometry {
public:
    explicit File_VRML(std::filesystem::path path);
    ~File_VRML() override;

    // Version 0: *supported false, true. 6 and 7: the version class's answer. Else false.
    bool isFileOfType(bool* supported) override;
    // Forwarded to the version class; WrongContent without a known version.
    LoadResult read(IProgress* progress, GeometryBuilder* builder, bool inch) override;
    std::vector<std::string> loadWarnings() const override;
    // Forwarded to the version class; throws std::ios_base::failure without one (exports
    // create the version class directly).
    bool write(IProgress* progress, const GeometryCollection* geometries, bool inch) override;

    // 6, 7, 0 or 9 as above.
    static int detectVersion(const std::filesystem::path& path);

private:
    std::unique_ptr<File_Geometry> m_inner;
};

} // namespace kelvora
