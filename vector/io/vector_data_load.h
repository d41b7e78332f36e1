#pragma once
// The job that loads one 2D vector file (DXF, SVG, EPS/Illustrator): picks the reader by
// extension, checks the content, reads the shapes with progress and turns them into the curves
// of a new VectorData with its path and project-unique id. Every failure ends in a result code
// (cad_load_result.h); nothing is shown here.

#include "geometry/io/cad_file_load.h"

#include <memory>
#include <string>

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
    // results 0 and 8, else null. An exception while reading or building gives 1002.
    int load(IProgress& progress, std::unique_ptr<VectorData>* out, bool preserveCurveDirection,
             const VectorDataCollection* collection, const std::string& idText);
    // Reads the file into shapes: 2 no name, 10 unknown extension, 3 missing, 6 not this format,
    // 11 unsupported variant, 12 out of memory, 7 or 8 (partial) unreadable, 9 empty,
    // 1 cancelled, 0 loaded. Numbers are read in inches after setInch(true).
    int loadFile(IProgress& progress, VectorDataShapeList& shapes);
    // The reader of the last load; null before one.
    const File_VectorData* getFile() const { return m_file.get(); }

private:
    std::unique_ptr<File_VectorData> m_file;
};

} // namespace kelvora
