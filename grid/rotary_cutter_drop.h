#pragma once
// The exact drop of a cutter's end onto a part turned about the rotation axis: a rotary grid
// holds the drop at its nodes only, each at its X and angle, and a straight move between two of
// them (the machine moving X, A and Z together) may pass under the drop between them; such a
// move asks here, at any X and angle.

#include "grid/facet_cutter_drop.h"

#include <cstdint>
#include <vector>

namespace kelvora {

class RotaryCutterDrop {
public:
    // Facets in the part's frame, the rotation axis along X through Y = Z = 0. Facets are kept
    // in slabs along X and sectors round the axis, each holding those the end can reach from it.
    RotaryCutterDrop(const std::vector<Facet>& facets, CutterEnd end, double tipBelowCorner);

    // The tip's height above the axis where the end, lowered along the part's radius over X = x
    // with the part turned to `degrees` (0 looks down on +Z, 90 on +Y), first touches a facet;
    // floor where it touches none above floor.
    double tipZ(double x, double degrees, double floor) const;

private:
    int slabOf(double x) const;
    // The buckets of slab s, one a sector round the axis; each holds its facets farthest from the
    // axis first.
    std::vector<std::uint32_t>& bucket(int slab, int sector)
    {
        return m_buckets[std::size_t(slab) * kSectors + std::size_t(sector)];
    }
    static constexpr int kSectors = 36;

    FacetCutterDrop m_contacts; // holds no facets: the end's contacts
    std::vector<FacetCutterDrop::Triangle> m_triangles;
    std::vector<double> m_outer; // how far each triangle reaches from the axis
    std::vector<double> m_minX, m_maxX;
    std::vector<std::vector<std::uint32_t>> m_buckets;
    int m_slabs = 0;
    double m_reach = 0.0;
    double m_x0 = 0.0, m_width = 1.0;
};

} // namespace kelvora
