#pragma once
// The 3D DXF format: reads 3DFACE entities, polyface meshes and polygon meshes (POLYLINE with
// VERTEX records), blocks placed by INSERT included, into triangles; writes a geometry
// collection as one polyface mesh (type 4) or as 3DFACE entities (type 5).

#include "geometry/dxf/dxf_reader.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/file_geometry.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelvora {

class File_DXF;

class DXFBlock3D : public DXFBlock {
public:
    DXFBlock3D() : receiver(&builder) {}
    int itemCount() const override;
    // Three corners per triangle.
    std::int64_t pointCount() const override;
    int itemsWithin(std::int64_t points) const override;
    std::int64_t pointsOfFirst(int count) const override { return std::int64_t(count) * 3; }

    GeometryBuilder builder;   // what a BLOCK definition holds
    GeometryBuilder* receiver; // where this block's entities go: builder, or the load's
};

class DXFFileReader3D : public DXFFileReader {
public:
    explicit DXFFileReader3D(File_DXF& format);

    // Reads ENTITIES and the expanded inserts into builder, corners times 25.4 with inch.
    LoadResult read(IProgress& progress, GeometryBuilder* builder, bool inch);
    GeometryBuilder& currentBuilder() const;

    // Faces that named vertices a mesh does not have were dropped; counted per read.
    int droppedFaces() const { return m_droppedFaces; }
    // The kinds of entity the last read met and did not read (MESH, 3DSOLID, LINE, ...), with
    // their counts, in the order they first appeared.
    const std::vector<std::pair<std::string, int>>& unreadEntities() const { return m_unreadEntities; }

protected:
    DXFBlock* createBlock() override;
    DXFBlock* findBlock(const std::string& name) override;
    // The next line as a group code; false for code 0.
    bool readGroupCode(int& code) override;
    int readEntity(const std::string& line, IProgress& progress, std::uint64_t fileSize, int progressLimit) override;
    void insertBlock(const InsertRecord& insert, const DXFBlock& source, const Matrix4x4& matrix, DXFBlock& target,
                     int count) override;

private:
    void read3DFace();
    // -1 when cancelled, else 1.
    int readPolyline(IProgress& progress, std::uint64_t fileSize, int progressLimit);
    // A face by 1-based vertex numbers (a 0 means "not given"); numbers beyond the vertices
    // drop the triangle they are in.
    void addFace(const std::vector<Point3D>& vertices, const int* numbers, int count);

    DXFBlock3D m_main;
    std::vector<std::unique_ptr<DXFBlock3D>> m_blocks;
    int m_droppedFaces = 0;
    std::vector<std::pair<std::string, int>> m_unreadEntities;
    bool m_entitiesEnded = false;
};

class File_DXF final : public File_Geometry {
public:
    // type: 3 (as read), 4 polyface mesh or 5 3D faces for writing.
    File_DXF(std::filesystem::path path, int type);
    ~File_DXF() override;

    // The file holds "SECTION" (any case); *supported gets the same answer.
    bool isFileOfType(bool* supported) override;
    // Type 5 writes 3DFACE entities, any other type one polyface mesh. True when cancelled
    // (the partial file is deleted); throws std::ios_base::failure when it cannot write.
    bool write(IProgress* progress, const GeometryCollection* geometries, bool inch) override;
    // Loaded, Cancelled, Unreadable (read error), Empty (nothing read); malformed numbers throw
    // std::invalid_argument or std::out_of_range.
    LoadResult read(IProgress* progress, GeometryBuilder* builder, bool inch) override;

    const DXFFileReader3D& reader() const { return m_reader; }
    std::vector<std::string> loadWarnings() const override { return m_reader.warnings(); }

private:
    DXFFileReader3D m_reader{*this};
};

} // namespace kelvora
