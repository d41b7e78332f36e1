#pragma once
// The exact drop of a flat end, a ball or a bull nose onto a mesh at any position: where a grid
// holds the drop-cutter's heights only at its nodes and keeps no cells to ask between them (a
// polar grid filled ray by ray), a straight cut that may pass under the drop height between two
// nodes asks here.

#include "geometry/facet.h"

#include <cstdint>
#include <vector>

namespace kelvora {

// The cutter's end as a torus: a flat disc of flatRadius whose rim is rounded by cornerRadius
// (a flat end has no corner, a ball no flat).
struct CutterEnd {
    double flatRadius = 0.0;   // mm
    double cornerRadius = 0.0; // mm
    // mm; where the end stops short of its corner's full width (a bull nose whose tip is wider
    // than its flutes is a cap of a sphere of the tip's radius, cut off at the flutes' radius):
    // its radius there; 0 where it is flatRadius + cornerRadius
    double rimRadius = 0.0;

    // The end's radius seen from above.
    double reach() const;

    // The end grown (or, with a negative skin, shrunk) by a skin in every direction, as the
    // distance it keeps from the part; the tip it stands for lies tipBelowCorner under the
    // plane of the grown corner's centres (its disc's plane where it has no corner).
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

private:
    struct Triangle {
        double v[3][3];
        double top;
    };
    double cornerZ(const Triangle& t, double x, double y, double best) const;
    double edgeZ(const double* p, const double* q, double x, double y, double best) const;
    int bucketOf(double x, double y) const;

    std::vector<Triangle> m_triangles;
    std::vector<std::vector<std::uint32_t>> m_buckets; // each highest first
    CutterEnd m_end;
    double m_reach = 0.0;  // the end's radius
    bool m_cutOff = false; // the end stops short of its corner's full width
    double m_tipBelowCorner = 0.0;
    double m_size = 1.0;
    double m_x0 = 0.0, m_y0 = 0.0;
    int m_nx = 0, m_ny = 0;
};

} // namespace kelvora
