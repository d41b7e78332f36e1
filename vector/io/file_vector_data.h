#pragma once
// The base of the 2D vector file formats (DXF, SVG, EPS): a file path with its type name, a
// content test, a reader filling a shape list and a writer of a vector data collection.

#include "foundation/core/file.h"
#include "geometry/io/cad_load_result.h"

#include <memory>
#include <string>

namespace kelvora {

class IProgress;
class VectorDataCollection;
class VectorDataShapeList;

// What a vector file writer did. The save command hands the number on as its task's result.
enum class VectorWriteResult : int {
    Written = 0,
    Cancelled = 1,          // the user stopped it; the partial file is deleted
    FormatNotWritable = -1, // the format has no writer (EPS)
};

class File_VectorData : public File {
public:
    File_VectorData(std::filesystem::path path, std::string defaultExtension)
        : File(std::move(path)), m_defaultExtension(std::move(defaultExtension))
    {
    }
    ~File_VectorData() override = default;

    // Whether the content is of this format; supported is false for a variant the reader
    // cannot read.
    virtual bool isFileOfType(bool& supported) = 0;
    // Written, or Cancelled with the partial file deleted; throws when the file cannot be written.
    virtual VectorWriteResult write(IProgress& progress, VectorDataCollection& collection, bool inch) = 0;
    // Loaded, Cancelled, Unreadable (read error) or Empty (nothing read); percentages up to
    // progressSpan.
    virtual LoadResult read(IProgress& progress, VectorDataShapeList& shapes, bool inch, int progressSpan) = 0;

    // "dxf", "svg", "eps".
    const std::string& defaultExtension() const { return m_defaultExtension; }

private:
    std::string m_defaultExtension;
};

// The vector file types, as vectorFileTypeOfExtension gives them.
namespace vectorfile {
inline constexpr int Unknown = 0;
inline constexpr int Dxf = 1;
inline constexpr int Svg = 2;
inline constexpr int Eps = 3;
// A shape reaching farther from the origin than this (100 km, in millimetres) is no drawing for
// any machine but a damaged value: its program would hold numbers no controller reads. The
// readers skip it and say so.
inline constexpr double kMaxReachMm = 1e8;
} // namespace vectorfile

// The export writer of a type (DXF or SVG), or null where there is none (EPS is read only).
std::unique_ptr<File_VectorData> createVectorFileWriter(int type, const std::filesystem::path& path);

} // namespace kelvora
