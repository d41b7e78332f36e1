#pragma once
// 3MF packages (type 8): written as one mesh object with shared vertices, one build item and
// no materials; read with the model unit, objects, components, transforms and build items.
// The model XML is scanned as text: the writer prints fixed lines, the reader looks for tag
// names and attribute values in the extracted model part without loading it whole.

#include "geometry/io/file_geometry.h"

namespace kelvora {

class File_3MF final : public File_Geometry {
public:
    // Limits against hostile packages: components nest at most this deep, and a package may
    // expand to at most this many mesh copies and this much mesh text read in all.
    static constexpr int kMaxComponentDepth = 64;
    static constexpr std::int64_t kMaxMeshCopies = 100'000;
    static constexpr std::int64_t kMaxExpandedMeshBytes = std::int64_t(4) << 30;
    // Objects walked while expanding, with or without a mesh: a tree of empty groups could
    // otherwise double at every level without ever reaching the mesh copy limit.
    static constexpr std::int64_t kMaxComponentVisits = 10 * kMaxMeshCopies;

    explicit File_3MF(std::filesystem::path path);
    ~File_3MF() override;

    // Always true with *supported true: the content is not examined.
    bool isFileOfType(bool* supported) override;
    // Writes the package in millimetres, or in inches with inch. Returns true when cancelled
    // (no package is left), false when written. Throws std::ios_base::failure when a part
    // file or the ZIP archive cannot be written; no partial package is left then either.
    bool write(IProgress* progress, const GeometryCollection* geometries, bool inch) override;
    // inch is not used: the package's own unit applies. Loaded; Cancelled; CannotOpen: the
    // model part could not be extracted or opened (also when the package holds more than one);
    // WrongContent: a mesh without vertices or triangles; Unreadable: a triangle index outside
    // its mesh's vertices (error position: the offending tag's offset in the model part); UnreadablePartialKept: no
    // usable build item. A number that does not parse throws std::invalid_argument ("invalid stod argument" / "invalid
    // stoi argument") or std::out_of_range. Facets added before a failure stay in the builder.
    LoadResult read(IProgress* progress, GeometryBuilder* builder, bool inch) override;
    // What the last read left out: components nested past the depth limit, copies past the
    // expansion limits (read up to them, as a DXF's block copies are).
    std::vector<std::string> loadWarnings() const override { return m_warnings; }

private:
    std::vector<std::string> m_warnings;
};

} // namespace kelvora
