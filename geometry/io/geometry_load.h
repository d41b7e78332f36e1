#pragma once
// The job that loads one 3D CAD file: picks the reader by extension, checks the content, reads
// into a builder with progress, and hands the result to the graphics controller as a Geometry.
// Every failure ends in a result code (cad_load_result.h); nothing is shown here.

#include "geometry/io/cad_file_load.h"
#include "geometry/mesh_orientation.h"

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

    // Reads the file into a fresh builder, turns pieces that face inward outward (orientation()
    // says which) and hands it over through the controller, moved by transform when given (the
    // geometry then records it). *out is the new geometry for
    // Loaded and UnreadablePartialKept, else null. Exceptions become ExceptionWhileLoading
    // (reading) or ExceptionWhileHandingOver.
    LoadResult load(IProgress& progress, std::unique_ptr<Geometry>* out, const TransformSet* transform);
    // Reads the file into builder: NoFileName, UnknownExtension, FileMissing, WrongContent (not
    // this format), UnsupportedVariant, OutOfMemory, Unreadable or UnreadablePartialKept, Empty,
    // Cancelled or Loaded. Corners are read in inches after setInch(true).
    LoadResult loadFile(IProgress& progress, GeometryBuilder* builder);
    // The reader of the last load, for the error position and text; null before one.
    const File_Geometry* getFile() const { return m_file.get(); }
    // What the last load turned; nothing before one or when it read no facet.
    const MeshOrientation& orientation() const { return m_orientation; }
    // Off: the mesh is handed over as the file winds it, for a project that turns its meshes
    // inside out itself (FlipNormals), whose user chose the facing by hand. On by default.
    void setOrientOutward(bool on) { m_orientOutward = on; }

private:
    std::unique_ptr<File_Geometry> m_file;
    std::unique_ptr<GeometryBuilder> m_builder;
    MeshOrientation m_orientation;
    bool m_orientOutward = true;
};

} // namespace kelvora
