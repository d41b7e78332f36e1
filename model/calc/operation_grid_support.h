#pragma once
// What the grid pipeline's files share (operation_grid_pipeline.cpp, operation_grid_rows.cpp):
// the triangle supply the grid fills read, a triangle's bounds and the phase clock.

#include "foundation/math/box3d.h"
#include "geometry/facet.h"
#include "grid/operation_zgrid.h"
#include "model/calc/operation_grid_pipeline.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace kelvora {

inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline Box3D facetBox(const Facet& f)
{
    Box3D b;
    b.minX = std::min({f.vertex0.x, f.vertex1.x, f.vertex2.x});
    b.maxX = std::max({f.vertex0.x, f.vertex1.x, f.vertex2.x});
    b.minY = std::min({f.vertex0.y, f.vertex1.y, f.vertex2.y});
    b.maxY = std::max({f.vertex0.y, f.vertex1.y, f.vertex2.y});
    b.minZ = std::min({f.vertex0.z, f.vertex1.z, f.vertex2.z});
    b.maxZ = std::max({f.vertex0.z, f.vertex1.z, f.vertex2.z});
    return b;
}

// The triangle supply as the grid fills ask for it: the facets of the current phase.
class OperationFacetSource final : public IGridFacetSource {
public:
    OperationFacetSource(OperationGridPipeline& pipeline, std::int64_t first, std::int64_t count)
        : m_pipeline(&pipeline), m_first(int(first)), m_count(int(count))
    {
    }
    int firstFacet(bool) const override { return m_first; }
    int facetCount(bool) const override { return m_count; }
    bool facet(int index, bool, bool, Facet& out) const override
    {
        int skipTo = index;
        return m_pipeline->acceptGridTriangle(index, out, skipTo);
    }
    // A flat grid's triangles only read the part and the settings; a row grid's note per-triangle
    // records on the way.
    bool concurrent() const override { return m_pipeline->state().flatGrid; }

private:
    OperationGridPipeline* m_pipeline;
    int m_first;
    int m_count;
};

} // namespace kelvora
