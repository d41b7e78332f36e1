/*
 * Derives marching-cubes case tables at construction, then walks a voxel window and emits an
 * outward-facing triangle mesh of the solid. Each cube's eight corner states form a case number
 * that selects a row of edge triples, and each edge is replaced by its inside corner rather than
 * its midpoint. Voxels beyond the window count as empty, so the mesh closes at the borders.
 * Triangles go one by one to the subclass through addTriangle, so a stopped walk leaves those
 * already delivered.
 */
#include "grid/simulation/grid3d_triangulator.h"

#include "foundation/core/progress.h"
#include "grid/bit_array.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

constexpr int kCornerOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                     {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// The cube's faces as corner cycles, with their outward normals.
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
constexpr int kFaceNormals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};

// Finds the edge in either direction. buildTables asks only for neighbours in a face cycle, which
// always share an edge, so -1 does not reach the tables.
int edgeOf(int a, int b)
{
    for (int e = 0; e < 12; ++e)
        if ((kEdgeCorners[e][0] == a && kEdgeCorners[e][1] == b)
            || (kEdgeCorners[e][0] == b && kEdgeCorners[e][1] == a))
            return e;
    return -1;
}

// Serves only the winding check in buildTables; the mesh itself uses snapped corners.
Point3D edgeMidpoint(int e)
{
    const int* a = kCornerOffset[kEdgeCorners[e][0]];
    const int* b = kCornerOffset[kEdgeCorners[e][1]];
    return {(a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0};
}

bool samePoint(const Point3D& a, const Point3D& b)
{
    return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
}

} // namespace

// triangulate dereferences the grid without asking, so callers check this first.
bool VoxelWindow::isValid() const
{
    return grid != nullptr && !grid->isEmpty();
}

Grid3DTriangulator::Grid3DTriangulator()
{
    buildTables();
}

// The tables are derived rather than typed in: on every face the crossed edges are paired so
// that inside corners meeting only at the face's diagonal stay apart. The rule depends on the
// face alone, so neighbouring cubes agree on their shared face and the surface has no holes.
void Grid3DTriangulator::buildTables()
{
    // Corner cycles ordered counter-clockwise seen from outside the cube.
    int faces[6][4];
    // Face 0 runs 0, 1, 2, 3 with its cross product along +Z, against the outward normal -Z, so it
    // is reversed to 3, 2, 1, 0.
    for (int f = 0; f < 6; ++f) {
        std::copy(kFaces[f], kFaces[f] + 4, faces[f]);
        const int* c0 = kCornerOffset[faces[f][0]];
        const int* c1 = kCornerOffset[faces[f][1]];
        const int* c2 = kCornerOffset[faces[f][2]];
        const Point3D u(c1[0] - c0[0], c1[1] - c0[1], c1[2] - c0[2]);
        const Point3D v(c2[0] - c1[0], c2[1] - c1[1], c2[2] - c1[2]);
        const Point3D n = Point3D::cross(u, v);
        if (n.x * kFaceNormals[f][0] + n.y * kFaceNormals[f][1] + n.z * kFaceNormals[f][2] < 0)
            std::reverse(faces[f], faces[f] + 4);
    }
    // Bit n of the case number is set when corner n is inside. Case 1 crosses edges 0, 3 and 8,
    // which gives the mask 0x109.
    for (int c = 0; c < 256; ++c) {
        auto inside = [c](int corner) { return ((c >> corner) & 1) != 0; };
        std::uint16_t mask = 0;
        for (int e = 0; e < 12; ++e)
            if (inside(kEdgeCorners[e][0]) != inside(kEdgeCorners[e][1]))
                mask = std::uint16_t(mask | (1u << e));
        m_edgeTable[std::size_t(c)] = mask;

        // next[e]: the crossed edge the surface's boundary goes to after e on some face.
        int next[12];
        std::fill(next, next + 12, -1);
        for (const auto& face : faces) {
            int crossings[4];
            bool entering[4];
            int count = 0;
            for (int k = 0; k < 4; ++k) {
                const int a = face[k];
                const int b = face[(k + 1) % 4];
                if (inside(a) != inside(b)) {
                    crossings[count] = edgeOf(a, b);
                    entering[count] = inside(b);
                    ++count;
                }
            }
            // Around a face, entering and leaving crossings alternate. Linking an entering
            // crossing to the one after it cuts off that single run of inside corners, which
            // separates diagonal ones. The two faces sharing an edge traverse it in opposite
            // directions, so it is entering on exactly one of them and gets exactly one successor.
            for (int k = 0; k < count; ++k)
                if (entering[k])
                    next[crossings[k]] = crossings[(k + 1) % count];
        }
        auto& row = m_triangleTable[std::size_t(c)];
        row.fill(-1);
        int written = 0;
        bool used[12] = {};
        // Follows the successors until they return to the start. One case can hold several
        // separate loops, hence the scan over all edges.
        for (int start = 0; start < 12; ++start) {
            if (next[start] < 0 || used[start])
                continue;
            int loop[12];
            int n = 0;
            for (int e = start; !used[e]; e = next[e]) {
                used[e] = true;
                loop[n++] = e;
            }
            // A fan over the loop, wound with the normal towards the inside corners.
            for (int k = 1; k + 1 < n; ++k) {
                row[std::size_t(written++)] = std::int8_t(loop[0]);
                row[std::size_t(written++)] = std::int8_t(loop[k + 1]);
                row[std::size_t(written++)] = std::int8_t(loop[k]);
            }
        }
    }
    // Check the winding once against the single-corner case, whose inside lies at the origin.
    const auto& one = m_triangleTable[1];
    const Point3D p = edgeMidpoint(one[0]);
    const Point3D n = Point3D::cross(edgeMidpoint(one[1]) - p, edgeMidpoint(one[2]) - p);
    // A positive sum means the normal points away from corner 0. All rows follow the same rule, so
    // one test decides for the whole table.
    if (n.x + n.y + n.z > 0) {
        for (auto& row : m_triangleTable)
            for (std::size_t k = 0; k + 2 < row.size() && row[k] >= 0; k += 3)
                std::swap(row[k + 1], row[k + 2]);
    }
}

// Slices cut at the end are treated as empty, not as a reason to leave the surface open there.
bool Grid3DTriangulator::triangulate(const VoxelWindow& window, IProgress* progress, int from, int to)
{
    m_visitedCubes = 0;
    const BitBooleanArray3D& grid = *window.grid;
    const int lastSlice = grid.getNumSlices() - 1 - window.slicesCutAtEnd;
    const int lastRow = grid.getNumRows() - 1 - window.rowsCutAtEnd;
    const int lastZ = grid.getNumColumns() - 1;
    const Point3D offset = window.pointA + window.pointB;
    auto inside = [&](int i, int j, int k) {
        return i >= 0 && i <= lastSlice && j >= 0 && j <= lastRow && k >= 0 && k <= lastZ && grid.get(i, j, k);
    };
    auto position = [&](int i, int j, int k) {
        return Point3D(i * window.dx - offset.x, j * window.dy - offset.y, k * window.dz - offset.z);
    };
    const int slices = std::max(1, grid.getNumSlices());
    // Starting at -1 and ending at the last index makes cubes straddle both borders, which
    // produces the closing faces.
    for (int i = -1; i <= lastSlice; ++i) {
        for (int j = -1; j <= lastRow; ++j) {
            const std::size_t limitRow = std::size_t(std::max(j, 0));
            const int low = window.rowLowZ != nullptr ? (*window.rowLowZ)[limitRow] : 0;
            // Without a table, inner is lastZ + 1 and the skipped range below is empty.
            const int inner = window.rowInnerZ != nullptr ? (*window.rowInnerZ)[limitRow] : lastZ + 1;
            // The first and last cube layers are never skipped, because they carry the end faces
            // of the block.
            const bool skip = window.skipInner && i >= 0 && i < lastSlice;
            int lower = 0; // corners 0..3 of the current cube
            bool lowerKnown = false;
            // The low bound applies at both ends of Z: with low = 2 and lastZ = 9, k runs from 1
            // to 7.
            for (int k = low - 1; k <= lastZ - low; ++k) {
                if (skip && k >= inner && k <= lastZ - inner) {
                    // After a gap, the stored corners belong to another cube and have to be read
                    // again.
                    lowerKnown = false;
                    continue;
                }
                if (!lowerKnown) {
                    lower = 0;
                    for (int n = 0; n < 4; ++n)
                        if (inside(i + kCornerOffset[n][0], j + kCornerOffset[n][1], k))
                            lower |= 1 << n;
                }
                int upper = 0;
                for (int n = 0; n < 4; ++n)
                    if (inside(i + kCornerOffset[n][0], j + kCornerOffset[n][1], k + 1))
                        upper |= 1 << n;
                // The upper four corners become the lower four of the next cube, which halves the
                // voxel reads along a column.
                const int c = lower | upper << 4;
                lower = upper;
                lowerKnown = true;
                ++m_visitedCubes;
                if (c == 0 || c == 255)
                    continue;
                const auto& row = m_triangleTable[std::size_t(c)];
                for (std::size_t t = 0; t + 2 < row.size() && row[t] >= 0; t += 3) {
                    Point3D v[3];
                    for (int q = 0; q < 3; ++q) {
                        const int* a = kEdgeCorners[row[t + std::size_t(q)]];
                        // An edge in the table always has one inside end, and the vertex goes
                        // there.
                        const int corner = ((c >> a[0]) & 1) ? a[0] : a[1];
                        const int* o = kCornerOffset[corner];
                        v[q] = position(i + o[0], j + o[1], k + o[2]);
                    }
                    // Snapping can collapse corners: in case 1 all three vertices land on corner
                    // 0. Such triangles have no area and no usable normal.
                    if (samePoint(v[0], v[1]) || samePoint(v[1], v[2]) || samePoint(v[0], v[2]))
                        continue;
                    // The table winds towards the inside; the mesh faces outward.
                    Point3D normal = Point3D::cross(v[1] - v[2], v[0] - v[2]);
                    normal.normalize();
                    addTriangle(v[2], v[1], v[0], normal);
                }
            }
        }
        // The share is measured against all slices, including the cut ones, so a shortened window
        // stops short of the upper bound. The 64-bit product avoids overflow.
        if (i >= 0 && progress != nullptr
            && !progress->setPercentage(from + int(std::int64_t(to - from) * (i + 1) / slices)))
            return false;
    }
    return true;
}

} // namespace kelvora
