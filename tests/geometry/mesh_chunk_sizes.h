#pragma once
// Sizes shared by the tests of geometries built across several mesh chunks.

#include "geometry/mesh_chunk.h"

#include <cstdint>

namespace kelvora::test {

// The facets that fill one growing chunk.
inline constexpr std::uint64_t kChunkFacets = MeshChunk::kGrowingCapacity / 3; // 58254

} // namespace kelvora::test
