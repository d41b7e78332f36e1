#pragma once
// The stock of a part: a box in machine space or, on a part that uses the rotation axis,
// material turned about X (a rectangular block or a true cylinder given by radii). A small
// value copied freely between part, operations, dialogs and wizards.

#include "foundation/math/box3d.h"

namespace kelvora {

class Matrix4x4;
class OperationArea;
class Part;

// What the fit methods read of a part: its data box, the largest radius of its data about
// the rotation axis, the transformed geometry with its largest radius, which kinds of data
// the project holds and the user's distance unit.
struct BlockFitData {
    Box3D dataBox;
    double dataMaxRadius = 0.0;
    Box3D geometryBox; // an invalid box counts as no geometry box
    double geometryMaxRadius = 0.0;
    bool hasGeometry = false;
    bool hasVectorData = false;
    bool hasBitmap = false;
    bool inch = false;
};

class MaterialBlock {
public:
    enum Method : int {
        WholeGeometry = 0,    // "Use whole geometry"
        CustomBoundaries = 1, // "Custom block"
        UpperHalf = 2,        // "Use upper half of geometry"
        AllCadData = 3,       // "Use all CAD data"
        CustomSizes = 4,      // "Custom sizes"
    };

    MaterialBlock() = default;
    explicit MaterialBlock(bool cylindrical) : m_cylindrical(cylindrical) {}
    MaterialBlock(bool cylindrical, int cylinderKind, bool symmetric)
        : m_cylindrical(cylindrical), m_cylinderKind(cylinderKind), m_symmetric(symmetric)
    {
    }

    void assign(const MaterialBlock& other) { *this = other; }
    // Boxes within 1e-6; the radii of a turned block exactly.
    bool operator==(const MaterialBlock& other) const;
    bool operator!=(const MaterialBlock& other) const { return !(*this == other); }
    bool isSameShape(const MaterialBlock& other) const;
    void reset() { *this = MaterialBlock(); }

    bool isCylindrical() const { return m_cylindrical; }
    int method() const { return m_method; }
    int cylinderKind() const { return m_cylinderKind; }
    bool isRadiusCylinder() const { return m_cylindrical && m_cylinderKind == 1; }
    bool isBoxCylinder() const { return m_cylindrical && m_cylinderKind == 0; }
    bool isSymmetric() const { return !m_cylindrical || m_symmetric; }
    bool isCustom() const { return m_method == CustomBoundaries || m_method == CustomSizes; }
    bool isCustomBoundaries() const { return m_method == CustomBoundaries; }
    bool isCustomSizes() const { return m_method == CustomSizes; }

    double minX() const { return m_box.minX; }
    double maxX() const { return m_box.maxX; }
    double sizeX() const { return m_box.sizeX(); }
    double centerX() const { return m_box.centerX(); }
    double minY() const { return box().minY; }
    double maxY() const { return box().maxY; }
    double sizeY() const { return box().sizeY(); }
    double centerY() const { return box().centerY(); }
    double minZ() const { return box().minZ; }
    double maxZ() const { return box().maxZ; }
    double sizeZ() const { return box().sizeZ(); }
    double centerZ() const { return box().centerZ(); }
    double minR() const { return m_minR; }
    double maxR() const { return m_maxR; }
    double topZ() const;
    double bottomZ() const;
    double heightZ() const;
    double diameter() const;
    double circumference() const;

    // The effective box (a turned block's Y and Z follow its shape).
    Box3D box() const;
    // The stored limits, as the setters left them.
    const Box3D& storedBox() const { return m_box; }
    Box3D enclosingBox() const;
    Box3D boxWithRadialZ() const;
    bool isValid() const;
    bool radiiValid() const;
    // The area's depth (radial limits on a turned block) lies within the block's, widened
    // by tolerance.
    bool containsArea(const OperationArea& area, double tolerance) const;

    void setMinX(double v) { m_box.minX = v; }
    void setMaxX(double v) { m_box.maxX = v; }
    void setMinY(double v) { m_box.minY = v; }
    void setMinZ(double v) { m_box.minZ = v; }
    void setMaxY(double v);
    void setMaxZ(double v);
    void setMinR(double r);
    void setMaxR(double r);
    void setDiameter(double d);
    void setRadialRange(double low, double high);
    void setCylindrical(bool on, bool deferUpdate);
    void setCylinderKind(int kind, bool symmetric);
    void setMethodOnly(int method);
    void makeCustom() { setMethodOnly(CustomBoundaries); }
    void setMethod(int method, const BlockFitData& data);
    void setMethod(int method, Part* part);
    void applyMethod(int method, const BlockFitData& data);
    void applyMethod(int method, Part* part);
    void setCustom(bool boundaries, const Box3D& box, double minR, double maxR);
    void ensureCustomBoundaries();
    // Follows the part: turned when it uses the rotation axis, refit unless custom.
    void updateForPart(bool usesRotationAxis, const BlockFitData& data, bool snap);
    void updateForPart(Part* part, bool snap);
    bool recentreOnData(const BlockFitData& data);
    bool recentreOnData(Part* part);
    void snapTo(const MaterialBlock& other, double tolerance);
    void transform(const Matrix4x4& m);

    void fitToWholeGeometry(const BlockFitData& data);
    void fitToUpperHalf(const BlockFitData& data);
    void fitToAllCadData(const BlockFitData& data);

    void update();
    void deriveRadius();
    void makeSymmetric();
    void containAxis();

private:
    bool m_cylindrical = false;
    int m_method = AllCadData;
    int m_cylinderKind = 0;
    bool m_symmetric = true;
    Box3D m_box;
    double m_minR = 0.0;
    double m_maxR = 0.0;
};

static_assert(std::is_trivially_copyable_v<MaterialBlock>);

// What the fit methods read of the given part.
BlockFitData blockFitDataOf(const Part& part);

} // namespace kelvora
