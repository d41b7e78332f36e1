// The projection grids of a vector operation on a part that turns on the rotation axis: one grid
// column per angle step of the machining area. Each column comes from a cutter-wide strip of the
// geometry turned so that the column's angle points up (+Z): its middle column gives the surface
// radius along X, the drop of the cutter over the strip the tool tip's radius.

#include "model/calc/vector_calculation.h"

#include "foundation/core/progress.h"
#include "foundation/math/angles.h"
#include "foundation/math/matrix4x4.h"
#include "geometry/facet.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "foundation/platform/row_parallel.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/calc/rotary_tables.h"
#include "model/calc/rotated_block_limits.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace kelvora {

namespace {

// The part's facets turned to one angle step, in the strip's frame: X from the grid's first
// node, Y = 0 on the strip's middle column. Facets outside the grid's X range, beside the strip,
// below the lowest tool position or (when asked) facing away are left out; a facet's range of
// angles is measured in the first column, so later columns skip it without turning it.
class RotaryStripFacetSource final : public IGridFacetSource {
public:
    struct Frame {
        double originX = 0.0;   // mm; the grid's first node
        double lastX = 0.0;     // mm; its last node
        double halfWidth = 0.0; // mm; the strip's half width in Y
        double middleY = 0.0;   // mm; Y of the strip's middle column in the grid
        double lowestZ = -DBL_MAX;
        bool skipBackFaces = false;
    };

    RotaryStripFacetSource(const PartGeometrySettings& geometry, const Frame& frame)
        : m_geometry(geometry), m_frame(frame), m_inWindow(geometry.facetCount(), 1)
    {
        m_ranges.resize(geometry.facetCount());
    }

    void selectAngle(double degrees, bool first)
    {
        m_turn = Matrix4x4();
        m_turn.rotateX(degrees * DEG_TO_RAD);
        m_ranges.setCurrentAngle(degrees);
        m_first = first;
    }
    bool anyFacetInWindow() const { return m_anyInWindow; }

    int firstFacet(bool) const override { return 0; }
    int facetCount(bool) const override { return static_cast<int>(m_geometry.facetCount()); }
    bool facet(int index, bool, bool, Facet& out) const override
    {
        const auto k = static_cast<std::size_t>(index);
        if (!m_first && (!m_inWindow[k] || !m_ranges.isVisible(k)))
            return false;
        m_geometry.facet(k, out, true);
        if (m_first) {
            const double minX = std::min({out.vertex0.x, out.vertex1.x, out.vertex2.x});
            const double maxX = std::max({out.vertex0.x, out.vertex1.x, out.vertex2.x});
            const bool inside = maxX >= m_frame.originX && minX <= m_frame.lastX;
            m_inWindow[k] = inside ? 1 : 0;
            if (!inside)
                return false;
            m_anyInWindow = true;
            Box3D band = Box3D::emptyBox();
            band.minY = -m_frame.halfWidth;
            band.maxY = m_frame.halfWidth;
            m_ranges.computeFacetRange(k, out, band);
            if (!m_ranges.isVisible(k))
                return false;
        }
        out.transform(m_turn, true);
        if (m_frame.skipBackFaces && out.facesDown())
            return false;
        const double minY = std::min({out.vertex0.y, out.vertex1.y, out.vertex2.y});
        const double maxY = std::max({out.vertex0.y, out.vertex1.y, out.vertex2.y});
        const double maxZ = std::max({out.vertex0.z, out.vertex1.z, out.vertex2.z});
        if (maxY < -m_frame.halfWidth || minY > m_frame.halfWidth || maxZ < m_frame.lowestZ)
            return false;
        out.translate(-m_frame.originX, m_frame.middleY, 0.0);
        return true;
    }

private:
    const PartGeometrySettings& m_geometry;
    Frame m_frame;
    Matrix4x4 m_turn;
    bool m_first = true;
    // filled while the first column is fetched, on the calculating thread only
    mutable std::vector<char> m_inWindow;
    mutable FacetAngleRanges m_ranges;
    mutable bool m_anyInWindow = false;
};

} // namespace

int VectorCalculation::fillRotaryProjectionGrids(IProgress* progress, bool withInterGrid, int marginRows, int rows,
                                                 int columns)
{
    const Part* p = m_op.part();
    int cutterRows = 1;
    int cutterColumns = 1;
    m_op.getCutterGridSize(cutterRows, cutterColumns);
    const double d = m_op.gridDistanceX();
    const double step = m_op.angleStep();
    const double minA = m_op.areaMinA();
    const double originX = m_op.machiningBoxPlain().minX - marginRows * d;
    setProjectionGridSettings(originX, 0.0);
    ZGridSettings& z = m_op.mutableGridSettings();

    const MaterialBlock& block = p->materialBlock();
    const double floor = m_op.lowestMachiningZ();
    const double bottom = m_op.lowestToolZ(false);
    OperationZGrid& grid = *m_op.operationZGrid();
    OperationGridSetup setup{.rows = rows,
                             .columns = columns,
                             .floorValue = floor,
                             .bottomLimit = bottom,
                             .blockBottomZ = block.bottomZ(),
                             .blockTopZ = m_op.referenceTopZ(),
                             .noRotaryUnwrap = true};
    grid.initialise(setup);
    OperationZGrid& strip = *m_op.rowZGrid();
    setup.columns = cutterColumns;
    strip.initialise(setup);
    // a strip is narrow: more threads pay off only when many facets cross it
    const int facets = static_cast<int>(p->geometrySettings().facetCount());
    strip.setThreadCount(std::clamp(facets / 20000, 1, defaultThreadCount()));
    InterZGrid& inter = *m_op.interZGrid();
    InterZGrid& stripInter = *m_op.rowInterZGrid();
    if (withInterGrid)
        inter.initialiseWithCutter(
            {.cadRows = rows, .cadColumns = columns, .rows = rows, .columns = columns, .stepX = d, .stepY = d},
            *m_op.cutterZGrid());

    const int middle = cutterColumns / 2;
    const bool boxBlock = block.isBoxCylinder();
    RotaryStripFacetSource::Frame frame;
    frame.originX = originX;
    frame.lastX = originX + (rows - 1) * d;
    frame.halfWidth = (middle + 0.5) * d;
    frame.middleY = middle * d;
    frame.lowestZ = bottom;
    const KvProject* owner = m_op.project();
    frame.skipBackFaces = owner && owner->skipBackfaces();
    RotaryStripFacetSource source(p->geometrySettings(), frame);

    const VectorProgressMarks& marks = m_marks;
    const int from = marks.gridStart;
    const int to = withInterGrid ? marks.interEnd : marks.gridEnd;
    double low = DBL_MAX;
    double high = -DBL_MAX;
    for (int column = 0; column < columns; ++column) {
        source.selectAngle(minA + column * step, column == 0);
        const int p0 = from + static_cast<int>(std::int64_t(to - from) * column / columns);
        const int p1 = from + static_cast<int>(std::int64_t(to - from) * (column + 1) / columns);
        // without a facet over the area's X range in the first column no later one meets one
        const bool noFacets = column > 0 && !source.anyFacetInWindow();
        if (strip.fill(progress, p0, p1, false, false, noFacets, source) != GridResult::Done)
            return 1;
        // A box turned about X holds no material beyond its outline at this angle.
        if (boxBlock)
            clampToRotatedBlock(m_op, strip, minA + column * step, floor, m_op.cutterGridWidthY(true));
        grid.copyColumnWithMask(strip, middle, column);
        if (!withInterGrid)
            continue;
        z.interColumnOffset = middle;
        stripInter.initialiseWithCutter(
            {.cadRows = rows, .cadColumns = cutterColumns, .rows = rows, .columns = 1, .stepX = d, .stepY = d},
            *m_op.cutterZGrid());
        stripInter.setThreadCount(1);
        const GridResult r = stripInter.computeFromCad(nullptr, strip, low, high, 0, 0);
        z.interColumnOffset = 0;
        if (r != GridResult::Done)
            return gridResultCode(r);
        inter.copyColumnFromStrip(stripInter, column);
    }
    grid.setDirty(false);
    if (!withInterGrid)
        return 0;
    inter.sizeAreaExtents();
    m_op.m_gridBottomZ = low;
    m_op.m_gridTopZ = high;
    return 0;
}

} // namespace kelvora
