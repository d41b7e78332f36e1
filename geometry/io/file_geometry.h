#pragma once
// The base of every 3D CAD format (STL, DXF faces and meshes, VRML, 3MF), with the geometry file
// type numbers and the extension and writer tables. The 2D vector formats have their own base
// in the vector layer, which knows their data types. Readers
// report through result codes (cad_load_result.h) with an error position and text; writers
// throw on failure and return true when cancelled, after deleting their partial file.

#include "foundation/core/file.h"
#include "geometry/io/cad_load_result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class GeometryBuilder;
class GeometryCollection;
class IProgress;

// Geometry file types: 1 STL ASCII, 2 STL binary, 3 DXF (as read), 4 DXF polyface mesh,
// 5 DXF 3D faces, 6 VRML 1.0, 7 VRML 2.0, 8 3MF, 9 unknown.
namespace geometryfile {
inline constexpr int StlAscii = 1;
inline constexpr int StlBinary = 2;
inline constexpr int Dxf = 3;
inline constexpr int DxfPolyfaceMesh = 4;
inline constexpr int Dxf3DFace = 5;
inline constexpr int Vrml1 = 6;
inline constexpr int Vrml2 = 7;
inline constexpr int ThreeMF = 8;
inline constexpr int Unknown = 9;
} // namespace geometryfile

class File_Geometry : public File {
public:
    explicit File_Geometry(std::filesystem::path path) : File(std::move(path)) {}
    ~File_Geometry() override;

    // True when the content is of this format. *supported (set true by the caller) tells
    // whether this variant can be read.
    virtual bool isFileOfType(bool* supported) = 0;
    // Writes every facet of the collection (export matrices applied; corners in inches with
    // inch). Returns true when cancelled, after deleting the partial file; false when done.
    // Throws std::ios_base::failure when the file cannot be opened or written.
    virtual bool write(IProgress* progress, const GeometryCollection* geometries, bool inch) = 0;
    // Appends every facet read to the builder (corners times 25.4 with inch). Returns Loaded,
    // Cancelled, CannotOpen, Unreadable, UnreadablePartialKept or Empty. May throw; the load job
    // maps exceptions.
    virtual LoadResult read(IProgress* progress, GeometryBuilder* builder, bool inch) = 0;

    int getFileType() const { return m_fileType; }
    // Where reading stopped: a stream position, or the file size when the file ended early.
    std::int64_t getErrorPosition() const { return m_errorPosition; }
    // The word or line at which reading failed.
    const std::string& getErrorText() const { return m_errorText; }
    // Where a file's header counts its items: that count and the number the file was found to
    // hold, when they differ (both 0 otherwise).
    struct CountMismatch {
        std::uint64_t declared = 0;
        std::uint64_t found = 0;
    };
    const CountMismatch& getCountMismatch() const { return m_countMismatch; }
    const std::string& getDefaultExtension() const { return m_defaultExtension; }
    // What the last read left out or assumed, one line each, for the user; none by default.
    virtual std::vector<std::string> loadWarnings() const { return {}; }
    // Replaces the path's extension with the default one.
    void applyDefaultExtension() { replaceExtension(m_defaultExtension); }

protected:
    int m_fileType = geometryfile::Unknown;
    std::int64_t m_errorPosition = 0;
    std::string m_errorText;
    CountMismatch m_countMismatch;
    std::string m_defaultExtension;
};

// The name shown for a geometry file type; empty for 9 and unknown numbers.
std::string geometryFileTypeName(int type);
// The export writer of a type, or null where there is none.
std::unique_ptr<File_Geometry> createGeometryFileWriter(int type, const std::filesystem::path& path);
// By the lower-cased extension: 1 "stl", 2 "dxf", 3 "wrl"/"vrml", 4 "3mf", else 0.
int geometryFileTypeOfExtension(const std::filesystem::path& path);
// By the lower-cased extension: 1 "dxf", 2 "svg", 3 "ai"/"eps"/"ps", else 0.
int vectorFileTypeOfExtension(const std::filesystem::path& path);

} // namespace kelvora
