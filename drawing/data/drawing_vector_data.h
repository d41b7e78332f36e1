#pragma once
// The part's 2D curves: flat on the material block, or wrapped around the rotation axis for
// rotary machining; and the collection of them, one per vector data set of the project.

#include "drawing/core/drawing.h"
#include "foundation/math/matrix4x4.h"

#include <QColor>

#include <vector>

namespace kelvora {

class Drawing_ViewScene;
class Part;
class Polyline;
class VectorData;

struct CurveVertexOptions {
    bool wrap = false;
    bool useZValues = false;
    bool prewrapped = false;
    // The top of the material block (its outer radius on a cylinder).
    double radius = 0.0;
    Point3D offset;
    const Matrix4x4* transform = nullptr; // the part's vector-data transformation
    const Matrix4x4* preview = nullptr;   // the transform dialog's preview, applied first
};

// The vertices drawn for a curve. Flat: on the block top unless the Z values are used, lifted
// off it slightly. Wrapped: around the X axis, a closed curve with its first point repeated, and
// for lines every step of more than 1 degree divided into 1-degree parts.
std::vector<Point3D> curveVertices(const Polyline& curve, const CurveVertexOptions& options, bool forLines);

// How drawCurve draws a curve: where its vertices go and how its points are marked. A curve of
// one point is always marked.
struct CurveDrawOptions {
    CurveVertexOptions vertices;
    bool drawPoints = false;    // mark every point, the start of an open curve twice as large
    bool enlargePoints = false; // the scene's larger point size
};

class Drawing_VectorData final : public Drawing {
public:
    // data null: every curve of the project's vector data.
    Drawing_VectorData(Drawing_ViewScene* scene, Part* part, VectorData* data = nullptr);
    ~Drawing_VectorData() override;
    void draw() override;

    VectorData* data() const { return m_data; }
    void drawPartCurves(bool wrap, const Matrix4x4* vectorTransform, bool useZValues, const Point3D& offset,
                        const QColor& colour, bool drawPoints, bool enlargePoints, bool prewrapped);
    // scene null: points of 5 pixels.
    static void drawCurve(const Drawing_ViewScene* scene, const Polyline& curve, const CurveDrawOptions& options);
    void setPreviewMatrix(const Matrix4x4& matrix);

private:
    std::vector<const Polyline*> curves() const;

    Drawing_ViewScene* m_scene;
    Part* m_part;
    VectorData* m_data;
    bool m_pointsDrawn = false;
    bool m_pointsEnlarged = false;
    Matrix4x4 m_preview;
    bool m_hasPreview = false;
};

class Drawing_VectorDataCollection final : public Drawing {
public:
    explicit Drawing_VectorDataCollection(Drawing_ViewScene* scene);
    ~Drawing_VectorDataCollection() override;
    void copyDisplayStateFrom(const Drawing_VectorDataCollection& other);

    void addVectorData(VectorData* data);
    void removeVectorData(const VectorData* data);
    Drawing_VectorData* findVectorData(const VectorData* data) const;
    // Marks modified on a change.
    void setShowPoints(bool on);
    bool showPoints() const { return m_showPoints; }

private:
    Drawing_ViewScene* m_scene;
    bool m_showPoints = false;
};

} // namespace kelvora
