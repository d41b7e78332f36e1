#pragma once
// The job that loads one 2D vector file (DXF, SVG, EPS/Illustrator): picks the reader by
// extension, checks the content, reads the shapes with progress and turns them into the curves
// of a new VectorData with its path and project-unique id. Every failure ends in a result code
// (cad_load_result.h); nothing is shown here.

#include "geometry/io/cad_file_load.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class File_VectorData;
class IProgress;
class VectorData;
class VectorDataCollection;
class VectorDataShapeList;

class VectorDataLoad final : public CadFileLoad {
public:
    VectorDataLoad();
    explicit VectorDataLoad(std::string fileName);
    ~VectorDataLoad() override;

    // Reads the file and builds the curves (joining open pieces unless preserveCurveDirection
    // keeps their direction). The id comes from idText (decimal) when given, else one unique in
    // collection; a text that is no number counts as none. *out is the new vector data for
    // Loaded and UnreadablePartialKept, else null. An exception while reading or building gives
    // ExceptionWhileLoading.
    LoadResult load(IProgress& progress, std::unique_ptr<VectorData>* out, bool preserveCurveDirection,
                    const VectorDataCollection* collection, const std::string& idText);
    // Reads the file into shapes: NoFileName, UnknownExtension, FileMissing, WrongContent (not
    // this format), UnsupportedVariant, OutOfMemory, Unreadable or UnreadablePartialKept, Empty,
    // Cancelled or Loaded. Numbers are read in inches after setInch(true).
    LoadResult loadFile(IProgress& progress, VectorDataShapeList& shapes);
    // The reader of the last load; null before one.
    const File_VectorData* getFile() const { return m_file.get(); }
    // What the last read skipped or mended while the load went on (entities or shapes out of
    // reach, a DXF's block inserts cut short and decimal commas, the elements an SVG reader
    // skips), and the shapes the load's point budget flattened coarser or left out.
    std::vector<std::string> warnings() const;
    // The element that made the last read fail and its line (SVG); empty and 0 otherwise.
    std::string stopElement() const;
    int stopLine() const;

private:
    std::unique_ptr<File_VectorData> m_file;
    std::vector<std::string> m_buildWarnings;
};

} // namespace kelvora
