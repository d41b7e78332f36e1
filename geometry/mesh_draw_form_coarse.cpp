/*
 * Picks a grid cell size from the median triangle area and rebuilds a whole mesh with its corners
 * merged on that grid. Records are first reduced to cluster numbers and running position sums. The
 * triangles are then emitted again on the cluster means as loose corners, which shareCorners and
 * gatherDrawRecords turn into indexed records. CellTable links the two halves by giving each
 * occupied cell a dense number that indexes the sums, counts and positions alike. A cell size of
 * 0, which a mesh without triangles gives, leads to an empty form.
 */
#include "geometry/mesh_draw_form_coarse.h"

#include "geometry/mesh_chunk.h"
#include "geometry/mesh_draw_form.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace kelvora {

namespace {

// Marks an empty slot in CellTable, so a key of 0 (the cell at the low corner) needs no special
// treatment.
constexpr std::uint32_t kNoCluster = 0xFFFFFFFFu;
// Cell numbers per axis stay below 2^21, so three pack into one 64-bit key.
constexpr double kMaxCellsPerAxis = double(1 << 20);

// t is the place of the triangle's first entry in the chunk's indices, not a triangle number. The
// area is half the length of the edges' cross product: corners (0,0,0), (3,0,0), (0,4,0) give n =
// (0,0,12) and area 6.
double storedTriangleArea(const MeshChunk& chunk, std::uint32_t t)
{
    const float* a = chunk.record(chunk.indices[t]);
    const float* b = chunk.record(chunk.indices[t + 1]);
    const float* c = chunk.record(chunk.indices[t + 2]);
    const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// Cell key -> cluster number, open addressing, doubled when half full.
class CellTable {
public:
    explicit CellTable(std::size_t expected)
        : m_keys(std::bit_ceil(std::max<std::size_t>(1024, 2 * expected)), 0), m_clusters(m_keys.size(), kNoCluster)
    {
    }
    // Returns the cell's cluster number, storing next if the key is new. The caller recognises a
    // new cell by getting next back.
    std::uint32_t cluster(std::uint64_t key, std::uint32_t next)
    {
        // Growing comes before the probe because a slot number holds for one table size only.
        // Keeping at least half the slots empty also guarantees that slotOf's loop ends.
        if (2 * (m_used + 1) > m_keys.size())
            grow();
        std::size_t i = slotOf(key);
        if (m_clusters[i] == kNoCluster) {
            m_keys[i] = key;
            m_clusters[i] = next;
            ++m_used;
        }
        return m_clusters[i];
    }

private:
    std::size_t slotOf(std::uint64_t key) const
    {
        // The size is a power of two, from bit_ceil and from doubling, so the mask replaces a
        // modulo.
        const std::size_t mask = m_keys.size() - 1;
        const std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
        // The low bits of a product depend only on the low bits of the key, here the z cell;
        // folding in the high bits lets x and y affect the slot too.
        std::size_t i = std::size_t(h ^ (h >> 31)) & mask;
        while (m_clusters[i] != kNoCluster && m_keys[i] != key)
            i = (i + 1) & mask;
        return i;
    }
    void grow()
    {
        std::vector<std::uint64_t> keys = std::move(m_keys);
        std::vector<std::uint32_t> clusters = std::move(m_clusters);
        m_keys.assign(std::max<std::size_t>(1024, 2 * keys.size()), 0);
        m_clusters.assign(m_keys.size(), kNoCluster);
        // Every key is probed afresh, since the wider mask can send it to another slot. Cluster
        // numbers stay as they were, because callers already hold them.
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (clusters[k] != kNoCluster) {
                const std::size_t i = slotOf(keys[k]);
                m_keys[i] = keys[k];
                m_clusters[i] = clusters[k];
            }
    }

    // Must stay declared before m_clusters, whose initializer reads m_keys.size().
    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint32_t> m_clusters;
    std::size_t m_used = 0;
};

} // namespace

// For a median area of 2 and a reduction of 4 the edge is sqrt(2 * 2 * 4) = 4.
double coarseCellSize(const std::vector<std::unique_ptr<MeshChunk>>& chunks, double reduction)
{
    std::uint64_t triangles = 0;
    for (const auto& chunk : chunks)
        triangles += chunk->indexCount / 3;
    if (triangles == 0)
        return 0.0;
    // Every k-th triangle is enough for a median.
    const std::uint64_t step = std::max<std::uint64_t>(1, triangles / 65536);
    std::vector<double> areas;
    // Runs on across chunks, so the sampling is even over the mesh: 200000 triangles give a step
    // of 3 and 66667 areas.
    std::uint64_t n = 0;
    for (const auto& chunk : chunks)
        for (std::uint32_t t = 0; t + 3 <= chunk->indexCount; t += 3, ++n)
            if (n % step == 0)
                areas.push_back(storedTriangleArea(*chunk, t));
    auto middle = areas.begin() + std::ptrdiff_t(areas.size() / 2);
    std::nth_element(areas.begin(), middle, areas.end());
    // Merging on cells of edge s leaves about two triangles a cell the surface passes through,
    // so one in r of triangles of area a stays at s^2 = 2 a r.
    return std::sqrt(2.0 * *middle * reduction);
}

// Clusters are numbered across all chunks, so corners of different chunks that fall in one cell
// merge and no seam opens between chunks.
MeshCoarseForm coarsenMesh(const std::vector<std::unique_ptr<MeshChunk>>& chunks, double cellSize)
{
    MeshCoarseForm form;
    std::array<double, 3> low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::max()};
    std::array<double, 3> high{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                               std::numeric_limits<double>::lowest()};
    for (const auto& chunk : chunks)
        for (std::uint32_t r = 0; r < chunk->vertexCount; ++r)
            for (int k = 0; k < 3; ++k) {
                low[std::size_t(k)] = std::min(low[std::size_t(k)], double(chunk->record(r)[k]));
                high[std::size_t(k)] = std::max(high[std::size_t(k)], double(chunk->record(r)[k]));
            }
    // With no records the bounds keep their inverted start values, which the last test catches.
    // The negated comparison also turns away a NaN cell size.
    if (chunks.empty() || !(cellSize > 0.0) || low[0] > high[0])
        return form;
    // A cell too small for the key's range would wrap round; it grows to fit instead.
    for (int k = 0; k < 3; ++k)
        cellSize = std::max(cellSize, (high[std::size_t(k)] - low[std::size_t(k)]) / kMaxCellsPerAxis);

    // Each record's cluster, and each cluster's mean position.
    std::size_t records = 0;
    for (const auto& chunk : chunks)
        records += chunk->vertexCount;
    // Unshared corners: about six records a position, and several positions a cell.
    CellTable cells(records / 8);
    std::vector<std::vector<std::uint32_t>> clusterOf(chunks.size());
    std::vector<double> sums;
    std::vector<std::uint32_t> counts;
    // A key fills 63 bits at most, so all ones matches no cell and the first record always goes to
    // the table.
    std::uint64_t lastKey = ~std::uint64_t(0);
    std::uint32_t lastCluster = kNoCluster;
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        const MeshChunk& chunk = *chunks[c];
        clusterOf[c].resize(chunk.vertexCount);
        for (std::uint32_t r = 0; r < chunk.vertexCount; ++r) {
            const float* p = chunk.record(r);
            // Cells (1, 2, 3) pack to 1 * 2^42 + 2 * 2^21 + 3.
            std::uint64_t key = 0;
            for (int k = 0; k < 3; ++k)
                key = (key << 21) | std::uint64_t((double(p[k]) - low[std::size_t(k)]) / cellSize);
            // A triangle's corners and the next triangle's mostly share a cell.
            if (key != lastKey) {
                lastKey = key;
                lastCluster = cells.cluster(key, std::uint32_t(counts.size()));
            }
            const std::uint32_t cluster = lastCluster;
            // Only a cell met for the first time gets the number counts.size(); its count and
            // three sums are added at once, keeping both arrays in step with the numbering.
            if (cluster == counts.size()) {
                counts.push_back(0);
                sums.insert(sums.end(), 3, 0.0);
            }
            // The mean is over records, not distinct positions: three records at x = 0 and one at
            // x = 4 give 1.
            ++counts[cluster];
            for (int k = 0; k < 3; ++k)
                sums[3 * std::size_t(cluster) + std::size_t(k)] += p[k];
            clusterOf[c][r] = cluster;
        }
    }
    std::vector<float> positions(sums.size());
    for (std::size_t i = 0; i < sums.size(); ++i)
        positions[i] = float(sums[i] / counts[i / 3]);

    // The triangles with three clusters, three records each, normal from the merged corners.
    std::vector<float> soup;
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        const MeshChunk& chunk = *chunks[c];
        for (std::uint32_t t = 0; t + 3 <= chunk.indexCount; t += 3) {
            const std::uint32_t k0 = clusterOf[c][chunk.indices[t]];
            const std::uint32_t k1 = clusterOf[c][chunk.indices[t + 1]];
            const std::uint32_t k2 = clusterOf[c][chunk.indices[t + 2]];
            // Two corners in one cell leave a line or a point, which has no area to draw.
            if (k0 == k1 || k1 == k2 || k0 == k2)
                continue;
            const float* a = &positions[3 * std::size_t(k0)];
            const float* b = &positions[3 * std::size_t(k1)];
            const float* d = &positions[3 * std::size_t(k2)];
            const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
            const double v[3] = {double(d[0]) - a[0], double(d[1]) - a[1], double(d[2]) - a[2]};
            double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // Three distinct clusters can still lie on one line; their normal has no length to
            // divide by.
            if (!(length > 0.0))
                continue;
            for (const float* corner : {a, b, d}) {
                soup.insert(soup.end(), corner, corner + 3);
                for (double x : n)
                    soup.push_back(float(x / length));
            }
        }
    }
    const auto corners = std::uint32_t(soup.size() / MeshChunk::kFloatsPerVertex);
    std::vector<std::uint32_t> order(corners);
    for (std::uint32_t i = 0; i < corners; ++i)
        order[i] = i;
    // Corners of one cluster copy the same floats from positions, so shareCorners' exact
    // comparison finds them equal.
    const MeshChunk merged(soup.data(), corners, order.data(), corners, 0);
    MeshDrawForm shared = shareCorners(merged);
    gatherDrawRecords(merged, shared, form.records);
    // The indices are moved out only after gatherDrawRecords has been given the complete form.
    form.indices = std::move(shared.indices);
    return form;
}

} // namespace kelvora
