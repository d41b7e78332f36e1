#pragma once
// The curves of one loaded 2D vector file with their layers, bounds, file path, project-unique
// id and placement matrix, and the collection the project keeps of them. The id seeds every
// curve's identity hash, which is how saved curve selections find their curves after a reload.
// The file's placement is kept as the record the user edits (TransformSet) and as the matrix
// made from it.

#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"
#include "geometry/transform_set.h"
#include "vector/curve_list.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QDataStream;

namespace kelvora {

class IProgress;
class Polyline;
struct Rect2D;

struct LayerInfo {
    std::uint64_t layerId = 0;
    std::string filePath;
    std::uint64_t vectorDataId = 0;
};

// Ordered by file name, then by id.
struct FileRecord {
    std::string fileName;
    std::string filePath;
    std::uint64_t id = 0;

    bool operator<(const FileRecord& o) const { return fileName != o.fileName ? fileName < o.fileName : id < o.id; }
};

// The hash of a layer name (0 for an empty name): each UTF-8 byte, taken as a signed 8-bit
// value widened to 64 bits, combined into 0.
std::uint64_t layerNameHash(std::string_view name);

// Ids and curve identifiers are unsigned 64-bit hashes in decimal; a leading "-" (older files
// wrote them signed) wraps modulo 2^64. False, id unchanged, for anything else.
bool parseCurveIdText(std::string_view text, std::uint64_t& id);

class VectorData {
public:
    static constexpr const char* defaultLayerName = "(KV-default)";
    static constexpr std::uint64_t defaultLayerId = 0;
    static constexpr const char* hiddenLayerName = "(KV-hidden)";

    VectorData();
    VectorData(const VectorData&) = delete;
    VectorData& operator=(const VectorData&) = delete;
    ~VectorData();

    // --- Curves ---------------------------------------------------------------------------------
    CurveList& curves() { return m_curves; }
    const CurveList& curves() const { return m_curves; }
    int curveCount() const { return m_curves.size(); }
    Polyline* curve(int i) const { return m_curves[i]; }
    void clearCurves();
    // Copies of the curves of more than 2 points.
    void setCurves(const CurveList& list);
    // A new empty curve; the bounds are not touched.
    Polyline* addCurve();
    Polyline* addShape(int kind, double x0, double y0, double x1, double y1, int n);
    Point3D* addPointToCurve(Polyline* curve, double x, double y);
    // Into the closed curve with the nearest edge, else appended to the first curve, else a
    // new curve. curve and point may be null.
    void insertPointNearest(double x, double y, Polyline** curve, Point3D** point);
    void moveCurveEdgeThrough(Polyline* curve, Point3D* a, Point3D* b, double x, double y);
    void fitCurveToRect(Polyline* curve, double x0, double y0, double x1, double y1, bool mirror);
    void translateCurve(Polyline* curve, double dx, double dy);
    // Curves not held are ignored.
    void removeCurve(int index);
    void removeCurve(const Polyline* curve);
    int indexOfCurve(const Polyline* curve) const;
    void removePoint(int curveIndex, int pointIndex);
    void removePoint(Polyline* curve, Point3D* point);

    // --- Transforms and bounds ------------------------------------------------------------------
    void translate(double dx, double dy, double dz);
    void transform(const Matrix4x4& matrix);
    void clampToRect(const Rect2D& rect);
    void snapToRect(const Rect2D& rect, double tol);
    // Mirrors every y about the centre y of the bounds (SVG files have y down).
    void mirrorYIf(bool flag);
    void setAllZ(double z);
    bool hasNonZeroZ() const;
    void flattenZIfNeeded();
    void updateBounds(bool recomputeCurves);
    Box3D transformedBounds(const Matrix4x4& matrix) const;
    void keepLoadedBounds() { m_loadedBounds = m_bounds; }
    Box3D getBoundingBox() const { return m_bounds; }
    Box3D getLoadedBoundingBox() const { return m_loadedBounds; }
    // Any limit of box equal (exactly) to the same limit of the bounds.
    bool boundsTouch(const Box3D& box) const;
    // Stores the placement record and rebuilds the matrix from it; the curves are not touched.
    void setTransformSet(const TransformSet& ts);
    // Moves the curves from the current placement to the one of ts: p' = p * inverse(old) * new.
    void applyTransformSet(const TransformSet& ts);
    TransformSet getTransformSet() const { return m_transformSet; }
    // A placement given only as a matrix; the record is left alone, as on a geometry.
    void setTransformMatrix(const Matrix4x4& matrix) { m_matrix = matrix; }
    void applyTransformMatrix(const Matrix4x4& matrix);
    Matrix4x4 getMatrix() const { return m_matrix; }

    // --- File, id, layers, curve identity -------------------------------------------------------
    void setFilePath(const std::string& path) { m_filePath = path; }
    const std::string& getFilePath() const { return m_filePath; }
    std::string getFileName() const;
    void setId(std::uint64_t id) { m_id = id; }
    std::uint64_t getId() const { return m_id; }
    // Decimal, optional leading "+" or "-" ("-" negates modulo 2^64); false (id unchanged) when
    // the text is not such a number.
    bool setIdFromText(std::string_view text);
    // Layer ids from names, the default layer for unnamed curves, the layer map, then the ids.
    void updateLayers();
    void assignLayerIds();
    void assignDefaultLayer();
    void addLayer(const std::string& name, std::uint64_t layerId, const std::string& path, std::uint64_t id);
    const std::map<std::string, LayerInfo>& layers() const { return m_layers; }
    void updateCurveIds();
    // By curveId, else by shapeId (a curve that changed layer); null when none.
    Polyline* findCurveById(std::uint64_t value) const;
    std::set<std::uint64_t> layerIds() const;
    std::set<std::string> layerNames() const;
    FileRecord fileRecord() const;
    void removeDuplicateCurves();
    void computeCurveOrientations();
    // Cleans and joins the freshly loaded curves (curve_joining.cpp).
    void cleanupCurves(IProgress* progress, double from, double to, double tol, bool preserveCurveDirection);

    // --- Counts and picking ---------------------------------------------------------------------
    int pointCount() const;
    int closedCurveCount() const;
    int countCurves(bool closedWanted, bool skipSinglePoints) const;
    int singlePointCurveCount() const;
    bool hitTestCurves(double x, double y, double tol, Polyline** curve, Point3D** p1, Point3D** p2) const;
    Polyline* curveNear(double x, double y, double tol) const;
    // maxDistance <= 0: no limit.
    bool nearestClosedCurveVertex(double x, double y, int* curveIndex, int* vertexIndex, double maxDistance) const;
    bool nearestClosedCurveVertex(double x, double y, Polyline** curve, Point3D** vertex, double maxDistance) const;
    Polyline* curveAt(double x, double y) const;
    bool operator==(const VectorData& other) const;
    bool operator!=(const VectorData& other) const { return !(*this == other); }

private:
    // Curves placed by oldMatrix move to the current matrix.
    void moveCurvesFrom(const Matrix4x4& oldMatrix);

    CurveList m_curves;
    std::map<std::string, LayerInfo> m_layers;
    Box3D m_bounds = Box3D::emptyBox();
    Box3D m_loadedBounds = Box3D::emptyBox();
    std::string m_filePath;
    std::uint64_t m_id = 0;
    Matrix4x4 m_matrix;
    TransformSet m_transformSet;
};

// A list of vector data: the project's own (owning) or a temporary one that only refers to
// vector data, for example for export with a placement matrix.
class VectorDataCollection {
public:
    explicit VectorDataCollection(bool ownsData);
    VectorDataCollection(const VectorDataCollection&) = delete;
    VectorDataCollection& operator=(const VectorDataCollection&) = delete;
    ~VectorDataCollection();

    bool ownsData() const { return m_ownsData; }
    int count() const { return static_cast<int>(m_members.size()); }
    VectorData* at(int i) const { return m_members[static_cast<std::size_t>(i)]; }
    void clear();
    // Nothing when vd is a member already; index -1 appends. An owning collection takes vd over.
    void add(VectorData* vd, int index = -1);
    void remove(VectorData* vd);
    // Like remove, but vd is handed back, never deleted; null when vd is not a member or the
    // collection does not own it.
    std::unique_ptr<VectorData> take(VectorData* vd);
    void updateBounds();
    Box3D getBoundingBox() const { return m_bounds; }
    Box3D loadedBounds() const;
    Box3D transformedBounds(const Matrix4x4& matrix) const;
    // Not owned, may be null.
    void setPlacementMatrix(const Matrix4x4* matrix) { m_placementMatrix = matrix; }
    const Matrix4x4* placementMatrix() const { return m_placementMatrix; }
    Box3D getPlacedBoundingBox() const;
    void getPlacedPoint(const Polyline& curve, int index, Point3D& point) const;
    int pointCount() const;
    int curveCount() const;
    int closedCurveCount() const;
    VectorData* findById(std::uint64_t id) const;
    Polyline* findCurveById(std::uint64_t value) const;
    // Every curve of every member, not copies: list should be borrowing.
    void collectCurves(CurveList& list) const;
    void collectCurvesExcept(CurveList& list, const CurveList& excluded) const;
    // A hash of the file name not yet used by a member; the file name must not be empty.
    void assignUniqueId(VectorData& vd) const;
    void flattenZ();
    std::set<std::string> layerNames() const;
    std::set<std::uint64_t> layerIds() const;
    std::set<std::uint64_t> ids() const;
    std::map<std::string, LayerInfo> layers() const;
    std::set<FileRecord> fileRecords() const;
    // Vector data count, then per vector data its curve count and point lists. A stream that
    // ends early keeps what was read. The collection must own its data (else nothing is read
    // and the stream is marked corrupt).
    static QDataStream& readFrom(QDataStream& stream, VectorDataCollection& collection);

private:
    std::vector<VectorData*> m_members;
    Box3D m_bounds = Box3D::emptyBox();
    const Matrix4x4* m_placementMatrix = nullptr;
    bool m_ownsData;
};

} // namespace kelvora
