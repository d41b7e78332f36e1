#pragma once
// The exact drop of a flat end, a ball, a bull nose or a cone onto a mesh at any position: where
// a grid holds the drop-cutter's heights only at its nodes and keeps no cells to ask between them
// (a polar grid filled ray by ray), a straight cut that may pass under the drop height between
// two nodes asks here.

#include "geometry/facet.h"

#include <cstdint>
#include <vector>

namespace kelvora {

// The cutter's end as a torus: a flat disc of flatRadius whose rim is rounded by cornerRadius
// (a flat end has no corner, a ball no flat). A cone has no corner: its flank rises coneSlope
// per mm from the flat's rim out to rimRadius.
struct CutterEnd {
    double flatRadius = 0.0;   // mm
    double cornerRadius = 0.0; // mm
    // mm; where the end stops short of its corner's full width (a bull nose whose tip is wider
    // than its flutes is a cap of a sphere of the tip's radius, cut off at the flutes' radius):
    // its radius there; 0 where it is flatRadius + cornerRadius
    double rimRadius = 0.0;
    double coneSlope = 0.0; // mm per mm, the cotangent of a cone's half angle; 0 for a torus
    // mm; a cone whose tip is a ball: the sphere's radius, out to flatRadius, where the flank is
    // tangent to it; 0 for a flat tip
    double tipBallRadius = 0.0;

    // How high above the tip a cone's flank starts: where a ball tip meets it; 0 for a flat tip.
    double flankLift() const;

    // The end's radius seen from above.
    double reach() const;

    // The end grown (or, with a negative skin, shrunk) by a skin in every direction, as the
    // distance it keeps from the part; the tip it stands for lies tipBelowCorner under the
    // plane of the grown corner's centres (its disc's plane where it has no corner; a cone's own
    // tip). Exact for a cone with a point or a ball tip; a flat tip's rounded rim is left out.
    CutterEnd grownBy(double skin, double& tipBelowCorner) const;
};

class FacetCutterDrop {
public:
    // An end whose tip stands tipBelowCorner under the plane of its corner's centres, over facets
    // in the frame of the positions asked. Facets are kept in buckets of the plane, each holding
    // those the end can reach from it.
    FacetCutterDrop(const std::vector<Facet>& facets, CutterEnd end, double tipBelowCorner);

    // The tip's height where the end, lowered at (x, y), first touches a facet; floor where it
    // touches none above floor.
    double tipZ(double x, double y, double floor) const;

    // A facet as the contacts take it: its corners and its highest corner's height.
    struct Triangle {
        double v[3][3];
        double top;
    };
    // The highest height of the corner's centres (the tip's, less tipBelowCorner) over (x, y)
    // at which the end touches the triangle: on its face, an edge or a corner; best where none is
    // higher. Triangles highest first may stop at the first whose top plus cornerRadius is no
    // higher than best.
    double cornerZ(const Triangle& t, double x, double y, double best) const;
    const CutterEnd& end() const { return m_end; }
    double tipBelowCorner() const { return m_tipBelowCorner; }

    // One end as the contacts take it: a torus or a cone with a flat tip.
    struct Shape {
        CutterEnd end;
        double reach = 0.0;  // the end's radius
        bool cutOff = false; // the end stops short of its corner's full width
    };

private:
    // The highest height of the shape's corner's centres (its flat's plane where it has none).
    static double contactZ(const Shape& e, const Triangle& t, double x, double y, double best);
    static double edgeZ(const Shape& e, const double* p, const double* q, double x, double y, double best);
    // The stretch s0..s1 of the edge from p (rising ez) within the end's reach, whose squared
    // distance from the axis seen from above is a - 2 b s + flat2 s^2; high: the stretch's top.
    struct EdgeStretch {
        const double* p;
        double ez, a, b, flat2, s0, s1, high;
    };
    // A cone's highest contact on the stretch.
    static double coneEdgeZ(const Shape& e, const EdgeStretch& s, double best);
    int bucketOf(double x, double y) const;

    std::vector<Triangle> m_triangles;
    std::vector<std::vector<std::uint32_t>> m_buckets; // each highest first
    CutterEnd m_end;
    double m_reach = 0.0; // the end's radius
    // A ball-tipped cone touches with whichever stands higher: its flank, as a cone whose flat
    // tip lies flankLift above the tip, or its ball, a sphere cut off where the flank starts.
    Shape m_shape, m_tipBall;
    double m_flankLift = 0.0;
    double m_tipBelowCorner = 0.0;
    double m_size = 1.0;
    double m_x0 = 0.0, m_y0 = 0.0;
    int m_nx = 0, m_ny = 0;
};

} // namespace kelvora
