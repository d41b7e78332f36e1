#pragma once
// Turns a Z-grid or the simulation height field into a closed-looking mesh: two triangles per
// cell, vertical walls along the four borders down to a floor, everything below the floor cut
// away. Subclasses decide where each triangle goes (one builder for the export, three by
// comparison class for the part's simulation).

#include "foundation/math/point3d.h"
#include "geometry/facet.h"

namespace kelvora {

class BitBooleanArray2D;
class ByteArray2D;
class DoubleArray2D;
class GeometryBuilder;
class IProgress;

// What to triangulate or export. Node (i, j) with value z lies at
// (i * stepX - offsetX, j * stepY - offsetY, z - offsetZ).
struct GridWindow {
    const DoubleArray2D* grid = nullptr; // rows along X, columns along Y
    int firstRow = 0;
    int firstColumn = 0;
    int rowsCutAtEnd = 0;
    int columnsCutAtEnd = 0;
    double floorZ = 0.0; // before the Z offset
    double topZ = 1.0;   // the image export's white
    double stepX = 1.0;
    double stepY = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
    // A colouring by cell (the simulation's comparison, one class per cell triangle): a run of
    // flat cells is merged only while each cell has the classes of the run's first cell, so
    // that the merged piece may take the first cell's colour. Null: flat runs merge freely.
    const ByteArray2D* firstClasses = nullptr;
    const ByteArray2D* secondClasses = nullptr;

    // A grid that exists and holds nodes.
    bool isValid() const;
};

// Which diagonal splits the cell with corners a = (i, j), b = (i+1, j), c = (i, j+1),
// d = (i+1, j+1): true for b-c. The diagonal whose midpoint lies closer to the extreme
// heights is taken, so ridges and valleys along a diagonal stay sharp.
bool chooseDiagonal(double a, double b, double c, double d);

class GridTriangulator {
public:
    virtual ~GridTriangulator() = default;

    // diagonals (optional) is resized to the grid and receives every cell's bit. With
    // recordMask the vertex mask is rewritten for each clipped triangle. False when progress
    // refused a report.
    bool triangulate(const GridWindow& window, BitBooleanArray2D* diagonals, bool recordMask, IProgress* progress,
                     int from, int to);

protected:
    // triangleIndex 0..3 (the cell's triangle table), firstPiece false for the second result
    // of a clipped triangle. vertexMask: bit k set when corner k is not below the floor.
    virtual void addSurfaceTriangle(const Facet& facet, int triangleIndex, int row, int column, bool firstPiece,
                                    int* vertexMask) = 0;
    virtual void addWallTriangle(const Facet& facet) = 0;

    double floorLevel() const { return m_floor; }

private:
    bool triangulateSurface(BitBooleanArray2D* diagonals, IProgress* progress, int from, int to);
    bool addWalls(IProgress* progress, int from, int to);
    void addWall(int side);
    void wallPiece(const Point3D& a, const Point3D& b, const Point3D& normal);
    void emitCell(bool bit, const Point3D& p00, const Point3D& p10, const Point3D& p01, const Point3D& p11, int row,
                  int column);
    // Where a triangle comes from: a surface triangle of a cell, or a wall piece.
    struct PieceOrigin {
        int orientation = 0;   // -1: normal (P1 - P0) x (P2 - P0); +1 the reverse
        int triangleIndex = 0; // of the cell's four
        int row = 0;
        int column = 0;
        const Point3D* wallNormal = nullptr; // non-null for a wall triangle: its fixed normal
    };
    void clipAtFloor(const Point3D& p0, const Point3D& p1, const Point3D& p2, const PieceOrigin& origin);
    void emitTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, const PieceOrigin& origin,
                      bool firstPiece);
    Point3D node(int row, int column) const;

    double m_floor = 0.0;
    const GridWindow* m_window = nullptr;
    int m_vertexMask = 7;
    bool m_recordMask = false;
    int m_lastRow = 0;
    int m_lastColumn = 0;
};

// Every triangle into one builder: the grid export's mesh.
class GeometryGridTriangulator final : public GridTriangulator {
public:
    // Caption and status 10 ("Converting..."); the target is cleared when cancelled.
    bool triangulate(const GridWindow& window, GeometryBuilder* target, IProgress* progress, int from, int to);

protected:
    void addSurfaceTriangle(const Facet& facet, int triangleIndex, int row, int column, bool firstPiece,
                            int* vertexMask) override;
    void addWallTriangle(const Facet& facet) override;

private:
    GeometryBuilder* m_target = nullptr;
    int m_surfaceCount = 0;
    int m_wallCount = 0;
};

} // namespace kelvora
