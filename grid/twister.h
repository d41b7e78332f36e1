#pragma once
// The polar grid of the circular and radial strategies: rays from a centre at a list of angles
// and rings at equal radial steps along each. The operation grid of such a strategy has one X
// index per ring and one Y index per angle; strategies, skip masks and ramps read it here.

#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/math/point2d.h"
#include "grid/grid_skip_mask.h"

#include <vector>

namespace kelvora {

struct Facet;

// A 2D point with a direction (radians): the rays of the polar grid.
struct AngledRay {
    Point2D origin;
    double direction = 0.0;

    static AngledRay fromPoints(const Point2D& p, const Point2D& q);
    static AngledRay zero() { return {}; }
    // Moves the origin by d to the right of the direction; answers the X shift.
    double shiftSideways(double d);
    // The crossing of the ray's line with the line through p1 and p2. False when they are
    // parallel, and with bounded when the crossing lies outside the box of p1 and p2.
    bool intersect(const Point2D& p1, const Point2D& p2, bool bounded, Point2D& out) const;
    // The unbounded form; out is cleared first.
    bool intersectLine(const Point2D& p1, const Point2D& p2, Point2D& out) const;
};

struct TwisterSetup {
    double radialStep = 1.0;     // model units between rings
    double tangentialStep = 1.0; // model units between neighbouring rays at the far edge
    double cutterHalf = 0.0;     // half the cutter's reference width
    Box3D areaBox;               // the operation area
    Box3D box;                   // the box the rays are clipped against
    Point2D centre;
    bool wholeArea = false; // machine the corners beyond the largest axis distance
    bool angleOrderForward = false;
    bool startInside = false;
    bool spiral = false;
    bool radial = false;
    bool meander = false;
    double linesPerDistance = 1.0;
};

class Twister {
public:
    virtual ~Twister() = default;

    // False when no angle list could be made.
    bool setup(const TwisterSetup& setup);
    void reset();

    bool isFullCircle() const;
    // What the last setup was given.
    const TwisterSetup& setupValues() const { return m_setup; }
    // The order of the angles agrees with the start inside the area.
    bool sameSense() const { return m_setup.angleOrderForward == m_setup.startInside; }
    // +1 or -1 for a full-circle spiral (-1 when sameSense), else 0.
    int spiralSense() const;
    bool centreInside() const { return m_centreInside; }
    bool centreOnBoundary() const { return m_centreOnBoundary; }
    int count() const { return int(m_directions.size()); }
    // The ray direction of an angle index, radians, in generation order (falling).
    double direction(int angle) const { return m_directions[std::size_t(angle)]; }
    double spanStart() const { return m_spanStart; }
    double spanEnd() const { return m_spanEnd; }

    // Rings relative to the smallest ring of all angles.
    int firstRingOf(int angle) const { return m_firstRing[std::size_t(angle)] - m_minRing; }
    int lastRingOf(int angle) const { return m_lastRing[std::size_t(angle)] - m_minRing; }
    int firstAngleOf(int ring) const { return m_firstAngle[std::size_t(ring)]; }
    int lastAngleOf(int ring) const { return m_lastAngle[std::size_t(ring)]; }
    bool isValidRing(int ring) const { return ring >= 0 && ring + m_minRing <= m_maxRing; }
    int ringCount() const { return m_maxRing - m_minRing + 1; }
    double minRadius(int angle) const { return m_minRadius[std::size_t(angle)]; }
    double maxRadius(int angle) const { return m_maxRadius[std::size_t(angle)]; }

    double ringRadius(int ring) const { return ring * m_setup.radialStep + m_minRingRadius; }
    double cellRadius(int ring, int angle, double d = 0.0) const
    {
        return ringRadius(ring) + m_spiralOffset[std::size_t(angle)] + d;
    }
    // d: radial extra, t: tangential offset (to the left of the ray), model units.
    Point2D cellPosition(int ring, int angle, double d = 0.0, double t = 0.0) const;
    double tangentialDistance(int ring, int angle) const;
    double spiralOffset(int angle) const { return m_spiralOffset[std::size_t(angle)]; }
    // The absolute rings either side of a radius along an angle.
    void ringsAtRadius(double radius, int angle, int& below, int& above) const;
    // The ray of an angle before the radial thinning dropped its inner rings (absolute ring).
    int firstRingBeforeThinning(int angle) const { return m_firstRingCopy[std::size_t(angle)]; }
    bool isThinned() const { return m_thinned; }
    // Radius from the first ring to where the ray enters (inner) and from the last ring back to
    // where it leaves (outer, negative or zero).
    double innerRemainder(int angle) const { return m_inner[std::size_t(angle)]; }
    double outerRemainder(int angle) const { return m_outer[std::size_t(angle)]; }
    // The area box minimum less the cell box minimum.
    double offsetX() const { return m_offsetX; }
    double offsetY() const { return m_offsetY; }
    double minRingRadius() const { return m_minRingRadius; }
    // An angle as the grid fill uses it: minus its direction, in [0, 2 pi).
    double storedAngle(int angle) const;
    // Makes the rotation that turns an angle's ray onto +X the current one.
    void selectAngle(int angle);
    const Matrix4x4& currentRotation() const { return m_rotations[std::size_t(m_current)]; }
    // About the centre by the current rotation.
    void rotateAboutCentre(Point3D& point) const;
    void rotateAboutCentre(Facet& facet) const;
    const Box3D& cellBox() const { return m_cellBox; }
    const Box3D& bounds() const { return m_bounds; }
    // The ring range of every angle, for skip masks and the lowest level.
    RoundGridRanges ranges() const;

private:
    void angleSpan(double& s, double& e) const;
    bool makeAngles(double s, double e);
    void radialRanges();
    void thinRays();
    int thinningFactor(int ring, int reference, int end, int step, bool meander) const;

    TwisterSetup m_setup;
    bool m_centreInside = false;
    bool m_centreOnBoundary = false;
    bool m_wholeArea = false;
    double m_far = 0.0;
    double m_reach = 0.0;
    double m_spanStart = 0.0;
    double m_spanEnd = 0.0;
    std::vector<double> m_directions;
    std::vector<double> m_angleGap, m_angleRatio, m_spiralOffset;
    std::vector<double> m_minRadius, m_maxRadius;
    std::vector<int> m_firstRing, m_lastRing;
    std::vector<int> m_firstAngle, m_lastAngle; // per relative ring
    std::vector<double> m_ringSpacing;          // per absolute ring
    int m_minRing = 0;
    int m_maxRing = 0;
    double m_minRingRadius = 0.0;
    std::vector<int> m_firstRingCopy;
    std::vector<double> m_inner, m_outer;
    std::vector<Matrix4x4> m_rotations;
    int m_current = 0;
    bool m_thinned = false;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    Box3D m_cellBox;
    Box3D m_bounds;
};

} // namespace kelvora
