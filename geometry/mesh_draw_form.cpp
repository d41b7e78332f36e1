#include "geometry/mesh_draw_form.h"

#include "geometry/mesh_chunk.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kelvora {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// The latest drawn vertex at each position: open addressing over the chunk's records, keyed by
// the position's float bits (a chunk holds at most its capacity of distinct positions).
class PositionTable {
public:
    PositionTable(const MeshChunk& chunk, const std::vector<std::uint32_t>& sources)
        : m_chunk(chunk), m_sources(sources),
          m_slots(std::bit_ceil(std::max<std::size_t>(2 * std::size_t(chunk.vertexCount), 16)), kNone),
          m_mask(m_slots.size() - 1)
    {
    }
    // The slot holding the position of record, or the empty slot where it would go.
    std::uint32_t& slot(std::uint32_t record)
    {
        const float* p = m_chunk.record(record);
        std::size_t i = hash(p) & m_mask;
        while (m_slots[i] != kNone && !samePosition(m_chunk.record(m_sources[m_slots[i]]), p))
            i = (i + 1) & m_mask;
        return m_slots[i];
    }

private:
    static std::size_t hash(const float* p)
    {
        std::uint32_t b[3];
        std::memcpy(b, p, sizeof b);
        std::uint64_t h = b[0] * 0x9E3779B97F4A7C15ull;
        h ^= (h >> 29) + b[1] * 0xBF58476D1CE4E5B9ull;
        h ^= (h >> 31) + b[2] * 0x94D049BB133111EBull;
        return std::size_t(h ^ (h >> 32));
    }
    static bool samePosition(const float* a, const float* b) { return std::memcmp(a, b, 3 * sizeof(float)) == 0; }

    const MeshChunk& m_chunk;
    const std::vector<std::uint32_t>& m_sources;
    std::vector<std::uint32_t> m_slots; // drawn vertex numbers
    std::size_t m_mask;
};

bool sameNormal(const float* a, const float* b)
{
    return std::memcmp(a + 3, b + 3, 3 * sizeof(float)) == 0;
}

} // namespace

MeshDrawForm shareCorners(const MeshChunk& chunk)
{
    MeshDrawForm form;
    form.indices.resize(chunk.indexCount);
    form.sourceRecords.reserve(chunk.indexCount / 3 + chunk.indexCount / 12);
    PositionTable latest(chunk, form.sourceRecords);
    const auto add = [&form](std::uint32_t record, std::uint32_t& at) {
        at = std::uint32_t(form.sourceRecords.size());
        form.sourceRecords.push_back(record);
        return at;
    };
    for (std::uint32_t t = 0; t + 3 <= chunk.indexCount; t += 3) {
        const std::uint32_t records[3] = {chunk.indices[t], chunk.indices[t + 1], chunk.indices[t + 2]};
        std::uint32_t seen[3];
        for (int k = 0; k < 3; ++k)
            seen[k] = latest.slot(records[k]);
        // The corner that carries the normal of the stored last one (which flat shading took):
        // one whose vertex has it already (a flat neighbour), else one at a position not seen
        // yet, else the stored last corner in a vertex of its own.
        const float* own = chunk.record(records[2]);
        int lead = -1;
        bool reuse = false;
        for (int k = 2; k >= 0 && lead < 0; --k)
            if (seen[k] != kNone && sameNormal(chunk.record(form.sourceRecords[seen[k]]), own)) {
                lead = k;
                reuse = true;
            }
        for (int k = 2; k >= 0 && lead < 0; --k)
            if (seen[k] == kNone && sameNormal(chunk.record(records[k]), own))
                lead = k;
        if (lead < 0)
            lead = 2;
        std::uint32_t vertex[3];
        vertex[lead] = reuse ? seen[lead] : add(records[lead], latest.slot(records[lead]));
        for (int k = 0; k < 3; ++k) {
            if (k == lead)
                continue;
            // Looked up again: an earlier corner of this triangle may have taken the slot.
            std::uint32_t& slot = latest.slot(records[k]);
            vertex[k] = slot != kNone ? slot : add(records[k], slot);
        }
        // Turned, not mirrored, so the winding stays and the lead corner comes last.
        for (int k = 0; k < 3; ++k)
            form.indices[t + std::uint32_t(k)] = vertex[(lead + 1 + k) % 3];
    }
    return form;
}

void gatherDrawRecords(const MeshChunk& chunk, const MeshDrawForm& form, std::vector<float>& out)
{
    out.resize(form.sourceRecords.size() * MeshChunk::kFloatsPerVertex);
    float* to = out.data();
    for (std::uint32_t record : form.sourceRecords) {
        std::copy_n(chunk.record(record), MeshChunk::kFloatsPerVertex, to);
        to += MeshChunk::kFloatsPerVertex;
    }
}

} // namespace kelvora
