#pragma once
// Turns the facets of a freshly read mesh so that each connected piece faces outward: grids
// skip back faces, so a mesh whose file normals or corner order point inward would lose its
// top surface without a word. The load job runs it and reports what it did; texts are the
// caller's.

#include <cstdint>

namespace kelvora {

class GeometryBase;

struct MeshOrientation {
    std::uint64_t facets = 0;
    // Facets whose file normal pointed against the order of their corners: the reader wound
    // them by the normal.
    std::uint64_t normalsAgainstCorners = 0;
    // Facets turned over here, and how many of those went back to the order of their corners.
    std::uint64_t turned = 0;
    std::uint64_t turnedToCornerOrder = 0;

    bool changed() const { return turned > 0; }
    // Every facet turned was one the file's normal had wound against its corners.
    bool cornerOrderTaken() const { return turned > 0 && turned == turnedToCornerOrder; }
};

// Welds corners at equal positions and, per piece of facets joined by edges that two facets
// share, takes the one winding in which every such edge runs once each way. A closed piece
// faces the way that gives it a positive volume, or a negative one inside an odd number of
// other closed pieces (a cavity, whose outside is the material); an open one the way in which,
// seen from above, it shows more front than back faces (a tie keeps the winding most of its
// facets had). A piece that no winding makes consistent (a twisted strip) and an open piece of a
// few facets (a mesh whose corners do not meet) are left as read. Facets are turned over in
// place (normal negated, two corners swapped). Call it before the mesh is transformed: it tells
// the file's corner order by the stored index order.
MeshOrientation orientOutward(GeometryBase& mesh);

} // namespace kelvora
