#pragma once
// 2D vector data in DXF text files. Reading turns POINT, LINE, CIRCLE, ARC, ELLIPSE, SPLINE,
// LWPOLYLINE and POLYLINE entities into vector shapes (the shared group-code reader handles
// sections, blocks and inserts); writing puts every curve out as a 3D POLYLINE.

#include "foundation/math/point3d.h"
#include "vector/io/file_vector_data.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class DXFFileReader2D;
class PolylineShape;
class VectorDataShape;
class VectorDataShapeList;

class File_DXF2D : public File_VectorData {
public:
    explicit File_DXF2D(std::filesystem::path path);
    ~File_DXF2D() override;

    // True, with supported true, when some line contains "SECTION".
    bool isFileOfType(bool& supported) override;
    // Loaded, Cancelled, Unreadable: an entity had no group ("File formatting error."), Empty:
    // no shape in ENTITIES. A value that is no number, or a file cut off inside an entity, throws
    // std::invalid_argument (std::out_of_range for numbers out of range).
    LoadResult read(IProgress& progress, VectorDataShapeList& shapes, bool inch, int progressSpan) override;
    // Written, or Cancelled with the partial file deleted. Throws std::ios_base::failure when
    // the file cannot be opened or written.
    VectorWriteResult write(IProgress& progress, VectorDataCollection& collection, bool inch) override;

    // Reads the entity named name (exact, upper case) into the current block's shape list; an
    // unknown name reads nothing. False only when the entity had no group at all.
    bool readEntity(const std::string& name);

    // What the last read skipped or mended: entities with values that are not finite numbers
    // or that reach beyond any machine, malformed splines, self-inserting blocks, an expansion cut short.
    const std::vector<std::string>& warnings() const;

private:
    // The shapes one entity produced so far, completed together when the entity ends.
    struct EntityShapes;

    bool readPoint();
    bool readLine();
    bool readArc(const std::string& entityName);
    bool readEllipse();
    bool readSpline();
    bool readLwPolyline();
    bool readPolyline();

    double readLength();
    double readValue();
    void addBulgeSegment(EntityShapes& entity, const Point3D& s, const Point3D& e, double bulge);
    void finishEntity(EntityShapes& entity, const std::string& entityName, const std::string& layer,
                      const Point3D& normal, double elevation);
    void add(std::unique_ptr<VectorDataShape> shape, const std::string& entityName);
    // The farthest the entity being read reaches from the origin, in mm (an upper bound).
    void noteReach(double distance);
    // Warns and answers true when the entity reaches beyond any machine.
    bool skipsUnreachable(const std::string& entityName);

    std::unique_ptr<DXFFileReader2D> m_reader;
    bool m_nonFinite = false; // the entity being read had a value that is not a finite number
    double m_reach = 0.0;     // see noteReach
};

} // namespace kelvora
