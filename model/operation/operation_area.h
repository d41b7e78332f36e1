#pragma once
// The region one 3D or bitmap operation machines: a box, freeform polygons, or on a part that
// uses the rotation axis a range of radii and angles about X. It keeps a copy of the block's
// shape so that it can follow the block and convert between box and rotary forms.

#include "foundation/math/box3d.h"
#include "model/part/material_block.h"
#include "vector/polyline.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class CurveList;
class CurveNesting;
class Matrix4x4;
class OperationBase;
class Part;
class PartGeometrySettings;

class OperationArea {
public:
    enum Method : int {
        Block = 0,             // "Use material block of part"
        CustomRectangular = 1, // "Custom rectangular"
        Freeform = 2,          // "Freeform"
        BitmapArea = 3,        // "Use bitmap area"
        GeometryArea = 4,      // "Use geometry area"
        FirstOperation = 5,    // "Use area of 1st geometry operation"
        BlockAboveAxis = 6,    // "Use material block above rotation axis"
    };

    explicit OperationArea(const MaterialBlock& block = MaterialBlock());
    OperationArea(const OperationArea& other) = default;
    OperationArea& operator=(const OperationArea& other) = default;
    void assign(const OperationArea& other) { *this = other; }
    bool operator==(const OperationArea& other) const;
    bool operator!=(const OperationArea& other) const { return !(*this == other); }
    bool isSameRegion(const OperationArea& other) const;
    void reset();

    void setMaterialBlock(const MaterialBlock& block);
    void setMethod(int method, OperationBase* operation);
    void applyMethod(int method, OperationBase* operation);
    void setFromBlock(const MaterialBlock& block);
    void setFromBlockAboveAxis(const MaterialBlock& block);
    void setFromGeometry(const PartGeometrySettings& settings);
    // The bitmap's rectangle (panning and size in mm) and its depth range below the block top.
    void setFromBitmap(double panX, double panY, double sizeX, double sizeY, double lowDepth, double highDepth,
                       bool projected, const MaterialBlock& block);
    int setFromFirstOperation(Part* part, OperationBase* operation);
    void setCustom(int method, const Box3D& box, double minR, double maxR, double minA, double maxA);
    void setCustomFromBlock(const MaterialBlock& block);
    void setCustomFromArea(const OperationArea& other);
    void setCustomMethod();
    void setMinX(double v) { m_box.minX = v; }
    void setMaxX(double v) { m_box.maxX = v; }
    void setXRange(double minX, double maxX);
    void setMinY(double v);
    void setMaxY(double v);
    void setMinZ(double v);
    void setMaxZ(double v);
    void setMinR(double v);
    void setMaxR(double v);
    void setMinA(double v);
    void setMaxA(double v);
    void setLowerZ(double v);
    void setUpperZ(double v);
    void translate(const Point3D& d);
    void shiftZ(double dz);
    void transform(const Matrix4x4& m, double radiusFactor);
    void updateForOperation(OperationBase* operation);
    void snapToBlock(double tolerance);
    void snapToBlockMethods();
    void convertCustomRotaryLimits(OperationBase* operation, double radiusForY, double radiusForAngles);
    void normalise();
    void normaliseAngles();
    void setAnglesFromYRange(double radius, double offset);
    void setYRangeFromAngles(double radius, double offset);
    void setKeepPolygons(bool on) { m_keepPolygons = on; }

    int method() const { return m_method; }
    int selectedMethod() const { return m_selectedMethod; }
    bool isCylindrical() const { return m_blockShape.isCylindrical(); }
    bool isCustom() const { return m_method == 1 || m_method == 2; }
    bool isCustomSelected() const { return m_selectedMethod == 1 || m_selectedMethod == 2; }
    bool isFreeform() const { return m_method == Freeform; }
    bool isFreeformSelected() const { return m_selectedMethod == Freeform; }
    double minX() const { return xyBox().minX; }
    double maxX() const { return xyBox().maxX; }
    double sizeX() const { return xyBox().sizeX(); }
    double centerX() const { return xyBox().centerX(); }
    double minY() const { return xyBox().minY; }
    double maxY() const { return xyBox().maxY; }
    double sizeY() const { return xyBox().sizeY(); }
    double centerY() const { return xyBox().centerY(); }
    double minZ() const { return m_box.minZ; }
    double maxZ() const { return m_box.maxZ; }
    double minA() const { return m_minA; }
    double maxA() const { return m_maxA; }
    double angleSpan() const { return m_maxA - m_minA; }
    double minR() const { return m_minR; }
    double maxR() const { return m_maxR; }
    double maxAbsR() const;
    double circumference() const;
    double topZ() const;
    double bottomZ() const;
    double heightZ() const;
    const Box3D& box() const { return m_box; }
    void machiningBox(Box3D& out) const;
    void boxWithRadialZ(Box3D& out) const;
    bool isValid() const;
    bool isAngleSpanAtMost360() const;
    bool isFullTurn() const;
    bool areAnglesOutOfRange() const;
    bool containsXY(double x, double y) const;

    bool hasPolygons() const { return !m_polygons.empty(); }
    const std::vector<Polyline>& polygons() const { return m_polygons; }
    void clearPolygons();
    // Outer polygons and their islands, as the last finished edit or generated contour left
    // them; null once polygons were added or cleared since.
    const CurveNesting* polygonNesting() const { return m_nesting.nesting.get(); }
    void updatePolygonNesting();
    // Only a closed curve of more than 2 points is taken, flattened to Z 0.
    bool addPolygon(const Polyline& curve, bool update);
    void clampPolygonsToRect(const Rect2D& rect);
    void fitBoxToPolygons();
    void finishPolygonEdit(bool updateBounds);
    void finishPolygonImport();
    // For the selected freeform method only: a polygon from its text form.
    bool addPolygonFromText(const std::string& text);
    // "END" when the area is not freeform or index is out of range.
    std::string polygonText(int index) const;
    std::string firstPolygonText();
    std::string nextPolygonText();

private:
    Box3D polygonBounds() const;
    Box3D xyBox() const;
    void normaliseForShape();
    void updateAngularBox();
    void wrapAroundAxis();
    void setBothMethods(int method)
    {
        m_method = method;
        m_selectedMethod = method;
    }

    MaterialBlock m_blockShape;
    int m_method = 0;
    int m_selectedMethod = 0;
    Box3D m_box;
    double m_minR = 0.0;
    double m_maxR = 0.0;
    double m_minA = 0.0;
    double m_maxA = 360.0;
    bool m_keepPolygons = false;
    std::vector<Polyline> m_polygons;
    int m_polygonCursor = -1;
    // The nesting refers to this area's own polygons: a copy starts without one.
    struct NestingHolder {
        NestingHolder();
        NestingHolder(const NestingHolder&) : NestingHolder() {}
        NestingHolder& operator=(const NestingHolder&);
        ~NestingHolder();
        std::unique_ptr<CurveList> curves;
        std::unique_ptr<CurveNesting> nesting;
    };
    NestingHolder m_nesting;
};

// Even-odd rule over all polygons: an island inside an outline is outside the area.
bool insidePolygons(const std::vector<Polyline>& polygons, double x, double y);
// The same for every point from (x0, y) to (x1, y): x0 inside and no edge crossing between.
bool stretchInsidePolygons(const std::vector<Polyline>& polygons, double x0, double x1, double y);

} // namespace kelvora
