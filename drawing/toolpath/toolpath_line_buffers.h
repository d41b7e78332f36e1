#pragma once
// A toolpath's line picture on the graphics card: its vertices and the index list of its rest
// picture in buffer objects, uploaded once per build of the picture (client arrays where buffer
// objects fail), so a frame only binds them.

#include "drawing/toolpath/toolpath_line_detail.h"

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

    // Uploads lines and rest unless build, the caller's count of its builds, is on the card
    // already for the current context's share group. Both must stay alive and unchanged until
    // the next call (client arrays point at them).
    void update(const ToolpathLines& lines, const ToolpathLineIndices& rest, std::uint64_t build);
    // Binds the vertices as the vertex array (the client state enabled by the caller), and the
    // rest picture's indices unless the strips drawn come with their own.
    void bindVertices(bool restIndices);
    void unbindVertices();
    // Draws a strip of indices (the rest picture's when null) in mode; bound before.
    void drawIndexedStrip(unsigned mode, const ToolpathStrip& strip, const std::uint32_t* indices);
    // Draws every strip of the style with two vertices or more in mode, in one call where the
    // driver can.
    void drawIndexedStrips(unsigned mode, const std::vector<ToolpathStrip>& strips, std::uint8_t style,
                           const std::uint32_t* indices);
    // Deletes the buffers; a context of their share group must be current.
    void release();

private:
    std::unique_ptr<VertexData> m_vertices;
    std::unique_ptr<IndexData> m_rest;
    std::uint64_t m_build = 0;
    bool m_restBound = false;
    std::vector<int> m_counts; // of one multiple draw
    std::vector<const void*> m_starts;
    const void* m_shareGroup = nullptr;
};

} // namespace kelvora
