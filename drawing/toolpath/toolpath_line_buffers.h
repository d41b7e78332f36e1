#pragma once
// A toolpath's line picture on the graphics card: its vertices and the index lists of its rest
// picture's levels in buffer objects, uploaded once per build of the picture (client arrays where
// buffer objects fail), so a frame only binds them.

#include "drawing/toolpath/toolpath_rest_levels.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

class IndexData;
class VertexData;

class ToolpathLineBuffers {
public:
    ToolpathLineBuffers();
    ~ToolpathLineBuffers();

    // Uploads lines and the pictures of rest unless build, the caller's count of its builds, is
    // on the card already for the current context's share group. Both must stay alive and
    // unchanged until the next call (client arrays point at them).
    void update(const ToolpathLines& lines, const std::vector<ToolpathRestLevel>& rest, std::uint64_t build);
    // Binds the vertices as the vertex array (the client state enabled by the caller), and the
    // indices of rest level restLevel unless it is kNoRestLevel (the strips drawn come with
    // their own).
    static constexpr std::size_t kNoRestLevel = std::size_t(-1);
    void bindVertices(std::size_t restLevel);
    void unbindVertices();
    // Draws a strip of indices (the bound rest level's when null) in mode; bound before.
    void drawIndexedStrip(unsigned mode, const ToolpathStrip& strip, const std::uint32_t* indices);
    // Draws every strip of the style with two vertices or more in mode, in one call where the
    // driver can.
    void drawIndexedStrips(unsigned mode, const std::vector<ToolpathStrip>& strips, std::uint8_t style,
                           const std::uint32_t* indices);
    // Deletes the buffers; a context of their share group must be current.
    void release();

private:
    std::unique_ptr<VertexData> m_vertices;
    std::vector<std::unique_ptr<IndexData>> m_rest; // a level each
    std::uint64_t m_build = 0;
    IndexData* m_restBound = nullptr;
    std::vector<int> m_counts; // of one multiple draw
    std::vector<const void*> m_starts;
    const void* m_shareGroup = nullptr;
};

} // namespace kelvora
