#pragma once
// The exact drop of a ball onto a mesh at any position: where a grid holds the drop-cutter's
// heights only at its nodes and keeps no cells to ask between them (a polar grid filled ray by
// ray), a straight cut that may pass under the drop height between two nodes asks here.

#include "geometry/facet.h"

#include <cstdint>
#include <vector>

namespace kelvora {

class FacetBallDrop {
public:
    // A ball of radius ballRadius (grown or shrunk by a skin, about the same centre) whose tip
    // stands tipBelowCentre under its centre, over facets in the frame of the positions asked.
    // Facets are kept in buckets of the plane, each holding those the ball can reach from it.
    FacetBallDrop(const std::vector<Facet>& facets, double ballRadius, double tipBelowCentre);

    // The tip's height where the ball, lowered at (x, y), first touches a facet; floor where it
    // touches none above floor.
    double tipZ(double x, double y, double floor) const;

private:
    struct Triangle {
        double v[3][3];
        double top;
    };
    double centreZ(const Triangle& t, double x, double y, double best) const;
    int bucketOf(double x, double y) const;

    std::vector<Triangle> m_triangles;
    std::vector<std::vector<std::uint32_t>> m_buckets; // each highest first
    double m_radius = 0.0;
    double m_tipBelowCentre = 0.0;
    double m_size = 1.0;
    double m_x0 = 0.0, m_y0 = 0.0;
    int m_nx = 0, m_ny = 0;
};

} // namespace kelvora
