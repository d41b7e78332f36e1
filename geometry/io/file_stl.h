#pragma once
// STL, the main geometry format: File_STL recognises either kind by content and hands the read
// to File_STLAscii or File_STLBinary, which also write their form. ASCII is written with CR LF
// line ends and locale-free "%e" numbers; binary is little-endian with 50-byte records.

#include "geometry/io/file_geometry.h"

#include <memory>

namespace kelvora {

// ASCII STL (type 1). Keywords are whole words compared without case; numbers are read as
// stod reads them, and a word that is no number throws std::invalid_argument
// ("invalid stod argument") or std::out_of_range ("stod argument out of range") out of read.
class File_STLAscii final : public File_Geometry {
public:
    explicit File_STLAscii(std::filesystem::path path);
    ~File_STLAscii() override;
    bool isFileOfType(bool* supported) override;
    bool write(IProgress* progress, const GeometryCollection* geometries, bool inch) override;
    LoadResult read(IProgress* progress, GeometryBuilder* builder, bool inch) override;
};

// Binary STL (type 2): an 80-byte header, a uint32 facet count and 50-byte records. Facets
// failing Facet::isValid or holding a value outside (-1e25, 1e25) are dropped silently.
class File_STLBinary final : public File_Geometry {
public:
    explicit File_STLBinary(std::filesystem::path path);
    ~File_STLBinary() override;
    bool isFileOfType(bool* supported) override;
    bool write(IProgress* progress, const GeometryCollection* geometries, bool inch) override;
    LoadResult read(IProgress* progress, GeometryBuilder* builder, bool inch) override;
};

// Any ".stl" file: detects the kind at construction (getFileType 1, 2 or 9) and forwards.
class File_STL final : public File_Geometry {
public:
    explicit File_STL(std::filesystem::path path);
    ~File_STL() override;
    // Detects again; false (and *supported false) when the content is not STL.
    bool isFileOfType(bool* supported) override;
    // Exports create the ASCII or binary writer directly; without a detected kind this throws
    // std::ios_base::failure.
    bool write(IProgress* progress, const GeometryCollection* geometries, bool inch) override;
    // WrongContent when the content is not STL.
    LoadResult read(IProgress* progress, GeometryBuilder* builder, bool inch) override;

    // The kind by the first 1023 bytes and the size: 1 ASCII, 2 binary, 9 not STL (also for a
    // missing or empty file).
    static int detectType(const std::filesystem::path& path);

private:
    void createInner();

    std::unique_ptr<File_Geometry> m_inner;
};

// The solid name writers use: the only geometry's name, else the collection's name.
std::string stlSolidName(const GeometryCollection& geometries);

} // namespace kelvora
