#pragma once
// A coarser form of a whole mesh, drawn in its place while the camera moves: corners that lie
// in one cell of a regular grid merge at their mean position, triangles left with fewer than
// three distinct corners fall away, and each one left is shaded by its own new normal. The whole
// surface stays in view, where cutting the mesh to its first triangles leaves holes. Built when
// the mesh is uploaded; grids, writers and picking never read it.

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

class MeshChunk;

struct MeshCoarseForm {
    // MeshChunk's 6 floats (position, normal) per drawn vertex.
    std::vector<float> records;
    // Three per triangle in the mesh's winding; each triangle's last corner carries its normal.
    std::vector<std::uint32_t> indices;
};

// The cell edge (mm) that leaves about one triangle in `reduction`, from the median triangle
// area (a typical triangle, where a few large ones would weigh in a mean); 0 without triangles.
double coarseCellSize(const std::vector<std::unique_ptr<MeshChunk>>& chunks, double reduction);

// The chunks' triangles merged on cells of cellSize mm.
MeshCoarseForm coarsenMesh(const std::vector<std::unique_ptr<MeshChunk>>& chunks, double cellSize);

} // namespace kelvora
