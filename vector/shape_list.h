#pragma once
// The ordered shapes one vector file reader produced, bound to the vector data that receives
// their curves. buildCurves flattens each shape, drops empty and redundant curves and lets the
// vector data finish the load (layers, bounds, joining, identities).

#include "geometry/io/cad_load_result.h"
#include "vector/shape_point_budget.h"

#include <memory>
#include <vector>

namespace kelvora {

class IProgress;
class VectorData;
class VectorDataShape;

class VectorDataShapeList {
public:
    // An unbound list: a DXF block collects shapes that are only ever cloned from it.
    VectorDataShapeList();
    explicit VectorDataShapeList(VectorData& data);
    VectorDataShapeList(const VectorDataShapeList&) = delete;
    VectorDataShapeList& operator=(const VectorDataShapeList&) = delete;
    ~VectorDataShapeList();

    // Takes ownership; returns the new entry's index.
    int add(std::unique_ptr<VectorDataShape> shape);
    // Null outside [0, count) and for an empty entry.
    VectorDataShape* at(int i) const;
    VectorDataShape* last() const;
    int count() const { return static_cast<int>(m_shapes.size()); }
    // Deletes the shapes from start on; a start beyond the end grows the list with empty entries.
    void truncate(int start);
    void clear();

    VectorData* data() const { return m_data; }

    // Loaded, Cancelled, or Empty when no curve was produced. loadFlag goes to the curve joining
    // unchanged; isSvg mirrors the curves in y. Needs a bound list.
    // Shapes past the load's point budget are flattened coarser or left out (shape_point_budget.h).
    LoadResult buildCurves(IProgress& progress, bool loadFlag, bool isSvg);
    // What the last buildCurves coarsened or left out; empty when nothing.
    std::vector<std::string> warnings() const { return m_budget.warnings(); }

private:
    VectorData* m_data = nullptr;
    ShapePointBudget m_budget;
    std::vector<std::unique_ptr<VectorDataShape>> m_shapes;
};

} // namespace kelvora
