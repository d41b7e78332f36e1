#pragma once
// The job that loads one 3D CAD file: picks the reader by extension, checks the content, reads
// into a builder with progress, and hands the result to the graphics controller as a Geometry.
// Every failure ends in a result code (cad_load_result.h); nothing is shown here.

#include "geometry/io/cad_file_load.h"

#include <memory>

namespace kelvora {

class File_Geometry;
class Geometry;
class GeometryBuilder;
class IProgress;
struct TransformSet;

class GeometryLoad final : public CadFileLoad {
public:
    GeometryLoad();
    explicit GeometryLoad(std::string fileName);
    ~GeometryLoad() override;

    // Reads the file into a fresh builder and hands it over through the controller, moved by
    // transform when given (the geometry then records it). *out is the new geometry for
    // results 0 and 8, else null. Exceptions become 1002 (reading) or 1003 (hand-over).
    int load(IProgress& progress, std::unique_ptr<Geometry>* out, const TransformSet* transform);
    // Reads the file into builder: 2 no name, 10 unknown extension, 3 missing, 6 not this
    // format, 11 unsupported variant, 12 out of memory, 7 or 8 (partial) unreadable, 9 empty,
    // 1 cancelled, 0 loaded. Corners are read in inches after setInch(true).
    int loadFile(IProgress& progress, GeometryBuilder* builder);
    // The reader of the last load, for the error position and text; null before one.
    const File_Geometry* getFile() const { return m_file.get(); }

private:
    std::unique_ptr<File_Geometry> m_file;
    std::unique_ptr<GeometryBuilder> m_builder;
};

} // namespace kelvora
