/*
 * Puts a line picture's vertices and index lists into buffer objects or, if that fails, client
 * arrays, and draws strips from either through the same base classes. A frame calls update,
 * bindVertices, the draw functions and unbindVertices in that order, with the context current. The
 * binding chosen by bindVertices stays in m_restBound, which the draw functions use when they are
 * given no indices.
 */
#include "drawing/toolpath/toolpath_line_buffers.h"

#include "drawing/gl/gl_functions.h"
#include "drawing/gl/vertex_data.h"

#include <QOpenGLContext>

namespace kelvora {

namespace {

// Identifies the share group by address only; null when no context is current.
const void* currentShareGroup()
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? static_cast<const void*>(context->shareGroup()) : nullptr;
}

} // namespace

// Constructor and destructor are defined here because the header only declares IndexData and
// VertexData, and unique_ptr needs the whole type to delete them.
ToolpathLineBuffers::ToolpathLineBuffers() = default;

ToolpathLineBuffers::~ToolpathLineBuffers() = default;

void ToolpathLineBuffers::update(const ToolpathLines& lines, const std::vector<ToolpathRestLevel>& rest,
                                 std::uint64_t build)
{
    const void* group = currentShareGroup();
    // The pointer test matters on the first call: m_build starts at 0 and could equal the caller's
    // build before anything is loaded.
    if (m_vertices && m_build == build && m_shareGroup == group)
        return;
    // Has to come before m_shareGroup is overwritten below, as it compares the old group with the
    // current one.
    if (m_shareGroup == group)
        release();
    // Names of another share group mean nothing here; they are left to that group's end.
    m_vertices.reset();
    m_rest.clear();
    m_build = build;
    m_shareGroup = group;
    const VertexLayout layout = {{VertexAttributeKind::Position, 12, 0}};
    if (gl::bufferObjectsSupported()) {
        m_vertices = std::make_unique<VertexBuffer>();
        bool loaded = m_vertices->load(layout, lines.vertices.data(), lines.vertexCount());
        for (const ToolpathRestLevel& level : rest) {
            if (!loaded)
                break;
            // Stored before loading, so that release also reaches a buffer whose load fails.
            m_rest.push_back(std::make_unique<IndexBuffer>());
            loaded = m_rest.back()->load(level.picture.indices.data(), level.picture.indexCount());
        }
        if (loaded)
            return;
        // Out of card memory is no error: client arrays draw the same.
        release();
        // The fallback starts again from level 0; leftover entries would shift the levels that
        // bindVertices looks up by index.
        m_rest.clear();
    }
    m_vertices = std::make_unique<VertexArray>();
    m_vertices->load(layout, lines.vertices.data(), lines.vertexCount());
    for (const ToolpathRestLevel& level : rest) {
        m_rest.push_back(std::make_unique<IndexArray>());
        m_rest.back()->load(level.picture.indices.data(), level.picture.indexCount());
    }
}

void ToolpathLineBuffers::bindVertices(std::size_t restLevel)
{
    if (!m_vertices)
        return;
    m_vertices->bind(0);
    // kNoRestLevel is beyond any list size and so ends up as null. Use it before drawing with
    // indices of your own: while an index buffer is bound, GL reads a pointer as an offset into
    // it.
    m_restBound = restLevel < m_rest.size() ? m_rest[restLevel].get() : nullptr;
    if (m_restBound)
        m_restBound->bind();
}

void ToolpathLineBuffers::unbindVertices()
{
    if (!m_vertices)
        return;
    if (m_restBound)
        m_restBound->unbind();
    // m_restBound does not own its level. A new build in update destroys the levels, so unbind
    // before calling it.
    m_restBound = nullptr;
    m_vertices->unbind();
}

void ToolpathLineBuffers::drawIndexedStrip(unsigned mode, const ToolpathStrip& strip, const std::uint32_t* indices)
{
    if (!m_vertices)
        return;
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(indices);
    if (!indices) {
        if (!m_restBound || strip.firstVertex + strip.vertexCount > m_restBound->indexCount())
            return;
        // From a bound buffer the pointer is an offset into it.
        at = reinterpret_cast<std::uintptr_t>(m_restBound->indexPointer());
    }
    // Works in bytes for an address and an offset alike: firstVertex 10 adds 40.
    at += std::uintptr_t(strip.firstVertex) * sizeof(std::uint32_t);
    glDrawElements(GLenum(mode), GLsizei(strip.vertexCount), GL_UNSIGNED_INT, reinterpret_cast<const void*>(at));
}

void ToolpathLineBuffers::drawIndexedStrips(unsigned mode, const std::vector<ToolpathStrip>& strips, std::uint8_t style,
                                            const std::uint32_t* indices)
{
    if (!m_vertices || (!indices && !m_restBound))
        return;
    // Null where the driver lacks the call; the strips are then drawn one by one.
    const PFNGLMULTIDRAWELEMENTSPROC multiDraw = gl::bufferFunctions().multiDrawElements;
    const std::uintptr_t base = indices ? reinterpret_cast<std::uintptr_t>(indices)
                                        : reinterpret_cast<std::uintptr_t>(m_restBound->indexPointer());
    // Kept as members so that their memory is reused from one draw to the next.
    m_counts.clear();
    m_starts.clear();
    for (const ToolpathStrip& strip : strips) {
        // The style must match exactly, not just share a bit.
        if (strip.style != style || strip.vertexCount < 2)
            continue;
        if (!multiDraw) {
            drawIndexedStrip(mode, strip, indices);
            continue;
        }
        // Counts and starts run in parallel: strips (0, 4), (4, 1) and (5, 3), as first vertex and
        // count, give counts 4 and 3 with starts at base + 0 and base + 20.
        m_counts.push_back(int(strip.vertexCount));
        m_starts.push_back(
            reinterpret_cast<const void*>(base + std::uintptr_t(strip.firstVertex) * sizeof(std::uint32_t)));
    }
    if (multiDraw && !m_counts.empty())
        multiDraw(GLenum(mode), m_counts.data(), GL_UNSIGNED_INT, m_starts.data(), GLsizei(m_counts.size()));
}

void ToolpathLineBuffers::release()
{
    // The wrapper objects stay in place here; update drops them itself afterwards.
    if (m_vertices)
        m_vertices->release();
    for (const std::unique_ptr<IndexData>& level : m_rest)
        level->release();
}

} // namespace kelvora
