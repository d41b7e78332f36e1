/*
 * Turns a height grid into vertex arrays, without any GL calls. Both builders clear their output,
 * clip the window to the grid, and send every position through ZGridFrame::place, which alone
 * knows the flat, turned, polar and rotary layouts. The wireframe goes through ZGridLineWriter,
 * which gathers nodes until a gap or the end of a line and then writes one strip. The surface goes
 * through addQuad, which settles winding and normal together. Output arrays keep their capacity
 * when cleared, so repeated draws can reuse the storage.
 */
#include "drawing/grid/zgrid_picture.h"

#include "drawing/core/drawing_angles.h"
#include "grid/bit_array.h"
#include "grid/number_arrays.h"
#include "grid/tilt_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace kelvora {

namespace {

// Infinite and NaN values count as empty too, so they never reach the vertex arrays.
bool hasValue(double v)
{
    return v != NO_VALUE && std::isfinite(v);
}

// Collects one line of nodes; a node without a value ends the run.
class ZGridLineWriter {
public:
    // Only references to the frame and the output are kept, so both must outlive the writer.
    ZGridLineWriter(const ZGridFrame& frame, ZGridLines& out, bool collapse)
        : m_frame(frame), m_out(out), m_collapse(collapse)
    {
    }

    // A gap closes the run gathered so far; the next node with a value starts a new strip. Heights
    // 5, 5, empty, 7, 8 give two strips of two nodes.
    void add(double u, double v, double z)
    {
        if (!hasValue(z)) {
            flush();
            return;
        }
        m_u.push_back(u);
        m_v.push_back(v);
        m_z.push_back(z);
    }

    // Must be called at the end of each line, or its nodes would join those of the next one. The
    // gathered nodes are dropped even when the run is too short to write.
    void flush()
    {
        // A lone node makes no line, so it is written only in point mode.
        if (m_z.size() >= 2 || (m_z.size() == 1 && m_points)) {
            if (m_collapse)
                keptStripNodes(m_z, m_kept);
            else {
                m_kept.resize(m_z.size());
                for (std::size_t k = 0; k < m_z.size(); ++k)
                    m_kept[k] = int(k);
            }
            // The leading 0 gives starts one entry more than there are strips: strips of 3 and 2
            // vertices leave 0, 3, 5. With no strip at all it stays empty.
            if (m_out.starts.empty())
                m_out.starts.push_back(0);
            for (int k : m_kept) {
                float p[3];
                m_frame.place(m_u[std::size_t(k)], m_v[std::size_t(k)], m_z[std::size_t(k)], p);
                m_out.vertices.insert(m_out.vertices.end(), p, p + 3);
            }
            m_out.starts.push_back(m_out.vertexCount());
        }
        m_u.clear();
        m_v.clear();
        m_z.clear();
    }

    void setPoints(bool points) { m_points = points; }

private:
    const ZGridFrame& m_frame;
    ZGridLines& m_out;
    bool m_collapse;
    bool m_points = false;
    std::vector<double> m_u, m_v, m_z;
    std::vector<int> m_kept;
};

} // namespace

// Positions are worked out in double and narrowed to float only after the origin is subtracted,
// which keeps precision when the coordinates are large. The rotary flag outranks the layout, so
// the Turned and Polar branches test it first. A Polar frame without a polar function falls
// through to the flat placement.
void ZGridFrame::place(double u, double v, double z, float out[3]) const
{
    if (!rotary && layout == Layout::Turned) {
        // The origin is taken off before the turn and `after` once turned; swapping them would
        // move the grid, as the turn pivots on the shifted zero point.
        const double lx = u * dx - origin[0], ly = v * dy - origin[1];
        out[0] = float(lx * turnCos - ly * turnSin - after[0]);
        out[1] = float(lx * turnSin + ly * turnCos - after[1]);
        out[2] = float(z - origin[2]);
        return;
    }
    if (!rotary && layout == Layout::Polar && polar) {
        double px = 0.0, py = 0.0;
        polar(u, v, px, py);
        out[0] = float(px - origin[0]);
        out[1] = float(py - origin[1]);
        out[2] = float(z - origin[2]);
        return;
    }
    const double x = u * dx - origin[0];
    if (!rotary) {
        out[0] = float(x);
        out[1] = float(v * dy - origin[1]);
        out[2] = float(z - origin[2]);
        return;
    }
    // With a start of 0 and a step of 90 degrees, column 1 at radius 10 has a = 90 degrees and
    // lies at y = 10, z = 0 before the origin is subtracted.
    const double a = (angleStartDeg + v * angleStepDeg) * kDegToRad;
    if (tilt) {
        // The grid lies in the tool's frame, where the rotation axis leans: back into the part's
        // frame, turn about X, tilt again; Y turns negative the way the views show it.
        Point3D p(x + partShift[0], 0.0, z);
        // The Y that the back rotation gives is discarded, and p.z serves as the radius. Y must be
        // computed before Z, because the next line overwrites that radius.
        tilt->rotatePointBack(p);
        p.y = -p.z * std::sin(a);
        p.z = p.z * std::cos(a);
        tilt->rotatePoint(p);
        out[0] = float(p.x - partShift[0]);
        out[1] = float(-p.y - origin[1]);
        out[2] = float(p.z - origin[2]);
        return;
    }
    out[0] = float(x);
    out[1] = float(z * std::sin(a) - origin[1]);
    out[2] = float(z * std::cos(a) - origin[2]);
}

// Each node lies on a row line and a column line, so the wireframe can hold it twice.
void buildZGridLines(const DoubleArray2D& grid, const ZGridFrame& frame, DrawWindow w, const BitBooleanArray2D* mask,
                     ZGridLines& out)
{
    out.vertices.clear();
    out.starts.clear();
    const int rows = grid.getNumRows();
    const int columns = grid.getNumColumns();
    if (rows < 1 || columns < 1)
        return;
    // The window gives last indices, not counts, and the loops include them: in a grid of 5 rows,
    // w.m = 10 becomes 4 and rows 0 to 4 are drawn.
    const int m = std::min(w.m, rows - 1);
    const int n = std::min(w.n, columns - 1);
    // The mask may be smaller than the grid; nodes beyond it count as unmarked, and the size tests
    // must come before get.
    auto marked = [&](int i, int j) {
        return frame.isDrawn(i, j)
               && (!mask || (i < mask->getNumRows() && j < mask->getNumColumns() && mask->get(i, j)));
    };
    // Tested between lines only, so a strip is never cut short and the count may pass the budget.
    // With a budget of 100 and 40 vertices a line, the third line starts at 80 and ends at 120. A
    // budget of 0 means no limit.
    auto spent = [&] { return frame.vertexBudget > 0 && out.vertexCount() >= frame.vertexBudget; };
    if (mask) {
        // Points: one strip of the marked nodes per row; nothing collapses.
        ZGridLineWriter points(frame, out, false);
        points.setPoints(true);
        for (int i = 0; i <= m && !spent(); ++i) {
            // Unmarked nodes are skipped rather than added as gaps, so they do not split the row's
            // strip; a marked node without a value does.
            for (int j = 0; j <= n; ++j)
                if (marked(i, j))
                    points.add(i, j, grid.get(i, j));
            points.flush();
        }
        return;
    }
    // Along the columns of one row: straight in a flat grid, round the axis in a rotary one and
    // round the centre in a polar one.
    const bool curvedRows = frame.rotary || frame.layout == ZGridFrame::Layout::Polar;
    // A refused node becomes a gap, so lines stop at the edge of the drawn area instead of
    // bridging it.
    auto value = [&](int i, int j) { return frame.isDrawn(i, j) ? grid.get(i, j) : NO_VALUE; };
    // Equal heights along a curved row still describe an arc; keeping only its ends would draw a
    // chord through it.
    ZGridLineWriter alongRow(frame, out, !curvedRows && frame.collapseStraightRuns);
    for (int i = 0; i <= m && !spent(); ++i) {
        for (int j = 0; j <= n; ++j)
            alongRow.add(i, j, value(i, j));
        alongRow.flush();
    }
    // Along a column the angle index stays fixed, so straight heights give straight lines in
    // rotary and polar layouts too. If the rows have used up the budget, no column is drawn.
    ZGridLineWriter alongColumn(frame, out, frame.collapseStraightRuns);
    for (int j = 0; j <= n && !spent(); ++j) {
        for (int i = 0; i <= m; ++i)
            alongColumn.add(i, j, value(i, j));
        alongColumn.flush();
    }
}

namespace {

// Adds a quad whose corners run in order round its edge. `inside` is a point on the side it is
// seen from, and both the normal and the winding are made to match that side.
void addQuad(ZGridQuads& out, const float (&c)[4][3], const double inside[3])
{
    // Normal of the quad's plane, turned to face the side the quad is seen from.
    const double e1[3] = {c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]};
    const double e2[3] = {c[3][0] - c[0][0], c[3][1] - c[0][1], c[3][2] - c[0][2]};
    double nx = e1[1] * e2[2] - e1[2] * e2[1];
    double ny = e1[2] * e2[0] - e1[0] * e2[2];
    double nz = e1[0] * e2[1] - e1[1] * e2[0];
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // The first three edges' corners span no area, for instance the top of an untilted rotary cell
    // at radius 0, where both angle edges meet on the axis. Dividing by this length would give NaN
    // normals.
    if (len <= 0.0)
        return;
    nx /= len;
    ny /= len;
    nz /= len;
    const double toward[3] = {inside[0] - c[0][0], inside[1] - c[0][1], inside[2] - c[0][2]};
    // A negative dot product means the normal points away from `inside`. The order 0, 3, 2, 1 then
    // reverses the winding while starting at the same corner.
    const bool flip = nx * toward[0] + ny * toward[1] + nz * toward[2] < 0.0;
    static constexpr int kOrder[2][4] = {{0, 1, 2, 3}, {0, 3, 2, 1}};
    for (int k : kOrder[flip ? 1 : 0])
        out.vertices.insert(out.vertices.end(), c[k], c[k] + 3);
    const float sign = flip ? -1.0f : 1.0f;
    out.normals.push_back(float(nx) * sign);
    out.normals.push_back(float(ny) * sign);
    out.normals.push_back(float(nz) * sign);
}

} // namespace

void buildZGridCells(const DoubleArray2D& grid, const ZGridFrame& frame, DrawWindow w, bool fullTurn, ZGridQuads& out)
{
    out.vertices.clear();
    out.normals.clear();
    const int rows = grid.getNumRows();
    const int columns = grid.getNumColumns();
    if (rows < 1 || columns < 1)
        return;
    const int m = std::min(w.m, rows - 1);
    const int n = std::min(w.n, columns - 1);
    // cellWalls reads the whole grid as one run from row 0, so the rows must lie back to back in
    // memory. It gets the full size, not the window's, so neighbours outside the window still
    // raise walls.
    const std::span<const double> heights(grid.row(0), std::size_t(rows) * std::size_t(columns));
    // A flat cell is centred on its node; a rotary one spans its angle step from its node.
    const double v0 = frame.rotary ? 0.0 : -0.5;
    for (int i = 0; i <= m; ++i) {
        for (int j = 0; j <= n; ++j) {
            const double h = grid.get(i, j);
            if (!hasValue(h) || !frame.isDrawn(i, j))
                continue;
            // Column 3 spans 2.5 to 3.5 in a flat grid and 3 to 4 in a rotary one; j + v0 + 0.5 is
            // the middle in both cases.
            const double ua = i - 0.5, ub = i + 0.5, va = j + v0, vb = j + v0 + 1.0;
            float top[4][3];
            frame.place(ua, va, h, top[0]);
            frame.place(ub, va, h, top[1]);
            frame.place(ub, vb, h, top[2]);
            frame.place(ua, vb, h, top[3]);
            // Seen from above (outside, on a rotary grid).
            float above[3];
            // The viewpoint lies at least 1 above the cell: 0.2 is seen from 1.2 and 50 from 100.
            frame.place(i, j + v0 + 0.5, h + std::max(1.0, std::abs(h)), above);
            const double up[3] = {above[0], above[1], above[2]};
            addQuad(out, top, up);

            // Sides 0 and 1 face the lower and higher row, sides 2 and 3 the lower and higher
            // column. A side without an entry, or whose neighbour has no value, gets no wall.
            const auto walls = cellWalls(heights, rows, columns, i, j, fullTurn);
            float centre[3];
            for (int side = 0; side < 4; ++side) {
                if (!walls[std::size_t(side)] || !hasValue(*walls[std::size_t(side)]))
                    continue;
                const double hi = *walls[std::size_t(side)];
                float c[4][3];
                // The wall stands on the cell's edge towards the neighbour.
                const double eu = side == 0 ? ua : ub;
                const double ev = side == 2 ? va : vb;
                // Both branches list the lower edge, then the upper edge backwards, giving addQuad
                // its corners in order round the wall.
                if (side < 2) {
                    frame.place(eu, va, h, c[0]);
                    frame.place(eu, vb, h, c[1]);
                    frame.place(eu, vb, hi, c[2]);
                    frame.place(eu, va, hi, c[3]);
                } else {
                    frame.place(ua, ev, h, c[0]);
                    frame.place(ub, ev, h, c[1]);
                    frame.place(ub, ev, hi, c[2]);
                    frame.place(ua, ev, hi, c[3]);
                }
                // Lit from the lower cell's side.
                frame.place(i, j + v0 + 0.5, (h + hi) / 2.0, centre);
                const double inside[3] = {centre[0], centre[1], centre[2]};
                addQuad(out, c, inside);
            }
        }
    }
}

} // namespace kelvora
