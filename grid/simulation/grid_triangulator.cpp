/*
 * Turns a height grid into triangles: a top surface clipped at a floor level, plus vertical walls
 * along the four borders. triangulate stores the window, floor and last indices that the other
 * steps share, runs the surface first and the walls second, and splits the progress range between
 * them. Cells and sloping wall pieces pass through clipAtFloor, and every triangle ends in
 * emitTriangle, which sets the normal and hands the facet to a surface or wall callback. The last
 * class forwards both kinds to a geometry builder.
 */
#include "grid/simulation/grid_triangulator.h"

#include "foundation/core/progress.h"
#include "geometry/geometry_builder.h"
#include "grid/bit_array.h"
#include "grid/number_arrays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelvora {

namespace {

constexpr double kFloorTolerance = 1e-4;
// Merged flat runs overlap their neighbours by this much, which closes hairline gaps.
constexpr double kRunWidening = 0.005;

enum class Level { Below, At, Above };

// Heights within the tolerance count as on the floor, which avoids sliver triangles there. Both
// arguments must be in the same coordinates, here with the Z offset already subtracted.
Level levelOf(double z, double floor)
{
    if (std::fabs(z - floor) <= kFloorTolerance)
        return Level::At;
    return z < floor ? Level::Below : Level::Above;
}

Point3D atFloor(const Point3D& a, const Point3D& b, double floor)
{
    // Level edges would divide by zero. They occur because clipAtFloor computes all three edge
    // points before it knows which ones it uses.
    if (a.z == b.z)
        return a;
    // With heights 2 and -1 and floor 0, t is 2/3.
    const double t = (floor - a.z) / (b.z - a.z);
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), floor};
}

bool report(IProgress* progress, int percent)
{
    return progress == nullptr || progress->setPercentage(percent);
}

} // namespace

bool GridWindow::isValid() const
{
    return grid != nullptr && !grid->isEmpty();
}

// Picks the diagonal whose mean height lies further from the cell's extremes. For heights 0, 0, 0,
// 4 the gaps are 2 and 0, so the result is true and the cell is split between b and c, which keeps
// the three equal corners in one flat triangle. Ties, including flat cells, give false.
bool chooseDiagonal(double a, double b, double c, double d)
{
    const double lo = std::min({a, b, c, d});
    const double hi = std::max({a, b, c, d});
    const double m1 = (a + d) / 2.0;
    const double m2 = (b + c) / 2.0;
    const double gapA = std::min(m1 - lo, hi - m1);
    const double gapB = std::min(m2 - lo, hi - m2);
    return gapA > gapB;
}

// Reads the window stored by triangulate, so it works only during that call.
Point3D GridTriangulator::node(int row, int column) const
{
    const GridWindow& w = *m_window;
    return {row * w.stepX - w.offsetX, column * w.stepY - w.offsetY, w.grid->get(row, column) - w.offsetZ};
}

// The window must be valid and outlive the call, since only its address is kept. The diagonals may
// be null; otherwise they are resized to the grid and filled per cell.
bool GridTriangulator::triangulate(const GridWindow& window, BitBooleanArray2D* diagonals, bool recordMask,
                                   IProgress* progress, int from, int to)
{
    m_window = &window;
    m_recordMask = recordMask;
    m_floor = window.floorZ - window.offsetZ;
    const int rows = window.grid->getNumRows();
    const int columns = window.grid->getNumColumns();
    const std::int64_t p = 2 * std::int64_t(columns) + 2 * std::int64_t(rows);
    // Weighs the border length against the cell count: a 100 x 100 grid and a range of 100 give
    // 100 * 400 / 10400, so the walls get 3.
    int wallShare = int(std::int64_t(to - from) * p / (std::int64_t(rows) * columns + p));
    if (to - from >= 2 && wallShare == 0)
        wallShare = 1;
    if (diagonals != nullptr)
        diagonals->resize(rows, columns, false);
    // These are node indices. Cells end one before them, and the walls stand on them.
    m_lastRow = rows - window.rowsCutAtEnd - 1;
    m_lastColumn = columns - window.columnsCutAtEnd - 1;
    if (!triangulateSurface(diagonals, progress, from, to - wallShare))
        return false;
    return addWalls(progress, to - wallShare, to);
}

namespace {

// Whether cell (i, k) has the classes of cell (i, j) in the window's colouring (true without one).
bool sameClasses(const GridWindow& w, int i, int j, int k)
{
    // A missing class array, or a cell outside it, never stops a run.
    auto same = [&](const ByteArray2D* classes) {
        if (classes == nullptr || i >= classes->getNumRows() || std::max(j, k) >= classes->getNumColumns())
            return true;
        return classes->get(i, j) == classes->get(i, k);
    };
    return same(w.firstClasses) && same(w.secondClasses);
}

} // namespace

// Equal heights along a row merge into one quad, other cells are emitted singly. A facet from a
// run carries the run's first column only.
bool GridTriangulator::triangulateSurface(BitBooleanArray2D* diagonals, IProgress* progress, int from, int to)
{
    const GridWindow& w = *m_window;
    const DoubleArray2D& g = *w.grid;
    const int first = w.firstRow;
    const int rowCount = std::max(1, m_lastRow - first);
    for (int i = first; i < m_lastRow; ++i) {
        int j = w.firstColumn;
        while (j < m_lastColumn) {
            const double z00 = g.get(i, j) - w.offsetZ;
            const double z10 = g.get(i + 1, j) - w.offsetZ;
            const double z01 = g.get(i, j + 1) - w.offsetZ;
            const double z11 = g.get(i + 1, j + 1) - w.offsetZ;
            const bool bit = chooseDiagonal(z00, z10, z01, z11);
            if (diagonals != nullptr)
                diagonals->set(i, j, bit);
            if (z00 == z10 && z00 == z01 && z00 == z11) {
                int end = j + 1; // the run's last node
                // Heights are compared exactly, without tolerance, so a merged quad is truly
                // level. If nodes 4 to 9 are flat in both rows, five cells become two triangles.
                while (end < m_lastColumn && g.get(i, end + 1) - w.offsetZ == z00
                       && g.get(i + 1, end + 1) - w.offsetZ == z00 && sameClasses(w, i, j, end)) {
                    if (diagonals != nullptr)
                        diagonals->set(i, end, bit);
                    ++end;
                }
                // A run drops its inner nodes while the neighbouring row may keep them, so it is
                // widened on the two sides facing those rows.
                const double x0 = i * w.stepX - w.offsetX - kRunWidening;
                const double x1 = (i + 1) * w.stepX - w.offsetX + kRunWidening;
                const double y0 = j * w.stepY - w.offsetY;
                const double y1 = end * w.stepY - w.offsetY;
                emitCell(bit, {x0, y0, z00}, {x1, y0, z00}, {x0, y1, z00}, {x1, y1, z00}, i, j);
                // The next cell starts at the run's last node, which both share.
                j = end;
                continue;
            }
            emitCell(bit, node(i, j), node(i + 1, j), node(i, j + 1), node(i + 1, j + 1), i, j);
            ++j;
        }
        if (!report(progress, from + int(std::int64_t(to - from) * (i - first + 1) / rowCount)))
            return false;
    }
    return true;
}

// The braces give orientation, triangle index, row and column. The sign tells emitTriangle which
// cross product points up for this vertex order; indices 0 and 1 belong to one diagonal, 2 and 3
// to the other.
void GridTriangulator::emitCell(bool bit, const Point3D& p00, const Point3D& p10, const Point3D& p01,
                                const Point3D& p11, int row, int column)
{
    if (bit) {
        clipAtFloor(p00, p10, p01, {-1, 0, row, column});
        clipAtFloor(p11, p10, p01, {+1, 1, row, column});
    } else {
        clipAtFloor(p10, p00, p11, {+1, 2, row, column});
        clipAtFloor(p01, p00, p11, {-1, 3, row, column});
    }
}

bool GridTriangulator::addWalls(IProgress* progress, int from, int to)
{
    for (int side = 0; side < 4; ++side) {
        addWall(side);
        if (!report(progress, from + (to - from) * (side + 1) / 4))
            return false;
    }
    return true;
}

// 0 under the last column, 1 under the first column, 2 under the first row, 3 under the last row.
void GridTriangulator::addWall(int side)
{
    const GridWindow& w = *m_window;
    const bool alongRows = side < 2; // the border runs over the rows at a fixed column
    const int fixed = side == 0 ? m_lastColumn : side == 1 ? w.firstColumn : side == 2 ? w.firstRow : m_lastRow;
    const int first = alongRows ? w.firstRow : w.firstColumn;
    const int last = alongRows ? m_lastRow : m_lastColumn;
    static const Point3D normals[4] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    auto at = [&](int k) { return alongRows ? node(k, fixed) : node(fixed, k); };
    int a = first;
    while (a < last) {
        const double za = at(a).z;
        int b = a + 1;
        // Both ends of the next piece must match the first height. Heights 5, 5, 5, 3 give one
        // piece over nodes 0 to 2 and one from 2 to 3.
        while (b < last && at(b).z == za && at(b + 1).z == za)
            ++b;
        wallPiece(at(a), at(b), normals[side]);
        a = b;
    }
}

void GridTriangulator::wallPiece(const Point3D& a, const Point3D& b, const Point3D& normal)
{
    const Level la = levelOf(a.z, m_floor);
    const Level lb = levelOf(b.z, m_floor);
    const int facts = int(la == Level::At) + int(lb == Level::At) + int(la == Level::Below) + int(lb == Level::Below);
    // Each end adds at most one, so two means that neither end rises above the floor and there is
    // no wall.
    if (facts >= 2)
        return;
    const Point3D af{a.x, a.y, m_floor};
    const Point3D bf{b.x, b.y, m_floor};
    const PieceOrigin wall{.wallNormal = &normal};
    // From here at least one end is above the floor. Two raised ends need a quad; an end on the
    // floor leaves a single triangle.
    if (la == Level::Above && lb == Level::Above) {
        emitTriangle(a, b, bf, wall, true);
        emitTriangle(a, af, bf, wall, true);
    } else if (la == Level::At) {
        emitTriangle(a, b, bf, wall, true);
    } else if (lb == Level::At) {
        emitTriangle(a, b, af, wall, true);
    } else if (lb == Level::Below) {
        // The third point lies under the higher end at the lower end's height. Clipping this
        // triangle at the floor leaves exactly the wall: with heights 3 and -1 and floor 0 it ends
        // three quarters of the way along.
        clipAtFloor(a, b, {a.x, a.y, b.z}, wall);
    } else {
        clipAtFloor(a, b, {b.x, b.y, a.z}, wall);
    }
}

// Keeps the part of a triangle above the floor as zero, one or two triangles. The pieces keep the
// cyclic order of p0, p1, p2, so the caller's orientation stays right for them.
void GridTriangulator::clipAtFloor(const Point3D& p0, const Point3D& p1, const Point3D& p2, const PieceOrigin& origin)
{
    const Point3D p[3] = {p0, p1, p2};
    const Level l[3] = {levelOf(p0.z, m_floor), levelOf(p1.z, m_floor), levelOf(p2.z, m_floor)};
    const int below = int(l[0] == Level::Below) + int(l[1] == Level::Below) + int(l[2] == Level::Below);
    const int above = int(l[0] == Level::Above) + int(l[1] == Level::Above) + int(l[2] == Level::Above);
    // Vertices on the floor do not count as below, so a triangle lying flat on the floor is still
    // emitted whole.
    if (below == 0) {
        if (m_recordMask)
            m_vertexMask = 7;
        emitTriangle(p0, p1, p2, origin, true);
        return;
    }
    if (above == 0)
        return;
    // Bits 0 to 2 stand for p0 to p2 and are set for vertices not below the floor; with only p1
    // below, the mask is 5.
    if (m_recordMask)
        m_vertexMask = int(l[0] != Level::Below) | int(l[1] != Level::Below) << 1 | int(l[2] != Level::Below) << 2;
    const Point3D c01 = atFloor(p[0], p[1], m_floor);
    const Point3D c12 = atFloor(p[1], p[2], m_floor);
    const Point3D c20 = atFloor(p[2], p[0], m_floor);
    auto out = [&](const Point3D& a, const Point3D& b, const Point3D& c, bool firstPiece) {
        emitTriangle(a, b, c, origin, firstPiece);
    };
    if (above == 1) {
        if (l[0] == Level::Above)
            out(p[0], c01, c20, true);
        else if (l[1] == Level::Above)
            out(c01, p[1], c12, true);
        else
            out(c20, c12, p[2], true);
        return;
    }
    // Here two vertices are above and one is below, which leaves a quad. Only its first half is
    // flagged as first piece, so a receiver can count source triangles.
    if (l[2] == Level::Below) {
        out(p[0], p[1], c20, true);
        out(c20, p[1], c12, false);
    } else if (l[1] == Level::Below) {
        out(p[0], c12, p[2], true);
        out(p[0], c01, c12, false);
    } else {
        out(c01, p[1], p[2], true);
        out(c20, c01, p[2], false);
    }
}

void GridTriangulator::emitTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, const PieceOrigin& origin,
                                    bool firstPiece)
{
    Facet f;
    f.vertex0 = p0;
    f.vertex1 = p1;
    f.vertex2 = p2;
    // Walls bring their own normal and skip the orientation, the cell indices and the vertex mask.
    if (origin.wallNormal != nullptr) {
        f.normal = *origin.wallNormal;
        addWallTriangle(f);
        return;
    }
    // The orientation affects only the normal; the vertices keep the order they came in.
    f.normal = origin.orientation < 0 ? Point3D::cross(p1 - p0, p2 - p0) : Point3D::cross(p2 - p0, p1 - p0);
    f.normal.normalize();
    addSurfaceTriangle(f, origin.triangleIndex, origin.row, origin.column, firstPiece, &m_vertexMask);
}

// The target must not be null. It and the counters are set before the base call, because the
// callbacks use them during it. A stopped run clears the target, so no partial mesh is left.
bool GeometryGridTriangulator::triangulate(const GridWindow& window, GeometryBuilder* target, IProgress* progress,
                                           int from, int to)
{
    m_target = target;
    m_surfaceCount = 0;
    m_wallCount = 0;
    if (progress != nullptr) {
        progress->setCaption(10);
        progress->setStatus(10, "", "");
    }
    const bool done = GridTriangulator::triangulate(window, nullptr, false, progress, from, to);
    if (!done)
        target->clear();
    return done;
}

// The cell indices, piece flag and mask are ignored, which is why the base is called without
// diagonals or mask recording.
void GeometryGridTriangulator::addSurfaceTriangle(const Facet& facet, int, int, int, bool, int*)
{
    m_target->addFacet(facet);
    ++m_surfaceCount;
}

void GeometryGridTriangulator::addWallTriangle(const Facet& facet)
{
    m_target->addFacet(facet);
    ++m_wallCount;
}

} // namespace kelvora
