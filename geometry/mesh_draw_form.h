#pragma once
// The form a mesh chunk is drawn in: its triangles indexed into fewer vertex records than the
// chunk's three per triangle. Flat shading takes a triangle's colour from its last corner, so
// only that corner needs the triangle's own normal; the other two take any record at their
// position, which the renderer then shades once for several triangles. The chunk itself stays
// as it is (grids and writers read it).

#include <cstdint>
#include <vector>

namespace kelvora {

class MeshChunk;

struct MeshDrawForm {
    // Per drawn vertex, the chunk record (local) it copies position and normal from.
    std::vector<std::uint32_t> sourceRecords;
    // Three per triangle in the chunk's triangle order and winding; each triangle's last index
    // is a vertex with its own normal.
    std::vector<std::uint32_t> indices;
};

// Corners share a vertex when their positions are the same floats.
MeshDrawForm shareCorners(const MeshChunk& chunk);

// The drawn vertices' records (MeshChunk's 6 floats each) gathered from the chunk into out.
void gatherDrawRecords(const MeshChunk& chunk, const MeshDrawForm& form, std::vector<float>& out);

} // namespace kelvora
