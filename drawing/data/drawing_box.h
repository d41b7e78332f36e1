#pragma once
// An axis-aligned box drawn as its twelve edges and, when translucent, its six faces: the base
// of the segment drawings, the machine's working area and the part's material block outline.

#include "drawing/core/drawing.h"
#include "foundation/math/box3d.h"

#include <QColor>

#include <array>
#include <functional>

namespace kelvora {

class MillingMachine;
class Part;

// What the scene of a view tells its drawings about lines: their width in pixels and whether
// the scene fades distant lines with fog. Owned by the scene.
struct DrawingStyle {
    double lineWidth = 1.0;
    bool fog = false;
};

// c0..c3 at zmin counter-clockwise from (xmin, ymin), c4..c7 the same at zmax; each bound minus
// the origin, then turned about X by rotationDeg.
std::array<Point3D, 8> boxCorners(const Box3D& box, const Point3D& origin, double rotationDeg);

class Drawing_Box : public Drawing {
public:
    explicit Drawing_Box(const DrawingStyle* style);
    ~Drawing_Box() override;

    // A change marks the drawing modified.
    void setTranslucent(bool translucent);
    bool isTranslucent() const { return m_translucent; }
    // The translucent flag, then visibility and modified state.
    void copyTranslucencyFrom(const Drawing_Box& other);
    // 0 and 360 leave the box unrotated.
    void setRotation(double deg);
    bool isRotated() const { return m_rotated; }
    void setFaceAlpha(float alpha) { m_faceAlpha = alpha; }
    float faceAlpha() const { return m_faceAlpha; }
    const std::array<Point3D, 8>& corners() const { return m_corners; }

    // Nothing for a degenerate box. With a line width above 1 the corners get round points.
    void drawBoxLines(const QColor& colour, const Box3D& box, double originX, double originY, double originZ);
    // The faces of the corners of the last line draw, when visible and translucent.
    void drawBoxFaces(const QColor& colour);
    // The six faces of the box without an origin (the blade of a chainsaw cutter).
    void drawSolidBox(const Box3D& box);

protected:
    const DrawingStyle* style() const { return m_style; }

private:
    void setCorners(const Box3D& box, const Point3D& origin);
    void emitFaces() const;

    std::array<Point3D, 8> m_corners{};
    const DrawingStyle* m_style; // the scene's
    bool m_translucent = false;
    float m_faceAlpha = 0.25f;
    double m_rotationDeg = 0.0;
    bool m_rotated = false;
};

// The milling machine's working area, centred on the scene origin. Invisible when built.
class Drawing_WorkingArea final : public Drawing_Box {
public:
    using MachineSource = std::function<const MillingMachine*()>;
    Drawing_WorkingArea(const DrawingStyle* style, MachineSource machine);
    ~Drawing_WorkingArea() override;
    void drawWorkingArea(const QColor& colour);

private:
    MachineSource m_machine;
};

// The outline of the part's material block, relative to the centre of the part's scene extent.
class Drawing_PartBoundingBox final : public Drawing_Box {
public:
    using OriginSource = std::function<Point3D()>;
    Drawing_PartBoundingBox(const DrawingStyle* style, const Part* part, OriginSource sceneExtentCentre);
    ~Drawing_PartBoundingBox() override;
    void draw() override;

private:
    const Part* m_part;
    OriginSource m_origin;
};

} // namespace kelvora
