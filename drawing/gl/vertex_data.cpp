/*
 * Feeds meshes to fixed-function drawing from either buffer objects or the caller's own memory,
 * behind the same calls. Load comes first, then bind sets the attribute pointers and drawElements
 * uses them with an index pointer that is an offset or an address. The buffer variants upload
 * through uploadBuffer and keep a count of 0 after a failure, while the array variants just store
 * the pointer and report success.
 */
#include "drawing/gl/vertex_data.h"

#include "drawing/gl/gl_functions.h"

#include <cstdint>

namespace kelvora {

namespace {

// The base is a byte offset into the bound buffer or a client address, and the sum is the same for
// both. With a stride of 24 and a normal at offset 12, base 240 puts the first normal at 252.
void setPointers(const VertexLayout& layout, int stride, std::uintptr_t base)
{
    for (const VertexAttribute& entry : layout) {
        const void* p = reinterpret_cast<const void*>(base + std::uintptr_t(entry.offsetBytes));
        switch (entry.kind) {
        case VertexAttributeKind::Position: glVertexPointer(3, GL_FLOAT, stride, p); break;
        case VertexAttributeKind::Colour: glColorPointer(4, GL_FLOAT, stride, p); break;
        case VertexAttributeKind::Normal: glNormalPointer(GL_FLOAT, stride, p); break;
        case VertexAttributeKind::TextureCoordinate: glTexCoordPointer(2, GL_FLOAT, stride, p); break;
        }
    }
}

void drawTriangles(unsigned mode, std::uint32_t count, const void* indexPointer)
{
    // Only positions and normals are switched on here; colour and texture coordinate arrays take
    // part only if the caller has enabled them.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDrawElements(mode, GLsizei(count), GL_UNSIGNED_INT, indexPointer);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

// Uploads into a fresh buffer of the given target; 0 when no name was obtained or the driver
// reported an error, which then is drained so it does not reach the next check.
unsigned uploadBuffer(GLenum target, const void* data, std::size_t bytes)
{
    gl::BufferFunctions& f = gl::bufferFunctions();
    if (!f.genBuffers)
        return 0;
    gl::drainGlErrors(); // an older error must not fail this upload
    GLuint name = 0;
    f.genBuffers(1, &name);
    if (name == 0)
        return 0;
    f.bindBuffer(target, name);
    f.bufferData(target, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
    // Unbound before the error check, so neither outcome leaves a buffer bound that would turn
    // later client addresses into offsets.
    f.bindBuffer(target, 0);
    if (gl::drainGlErrors()) {
        f.deleteBuffers(1, &name);
        return 0;
    }
    return name;
}

void deleteBuffer(unsigned& name)
{
    // A zero name returns before the function table is touched, so release can be repeated.
    if (name == 0)
        return;
    gl::bufferFunctions().deleteBuffers(1, &name);
    name = 0;
}

} // namespace

int layoutStride(const VertexLayout& layout)
{
    int stride = 0;
    for (const VertexAttribute& entry : layout)
        stride += entry.sizeBytes;
    return stride;
}

// Owners release while a sharing context is current; a destructor cannot know one is.
VertexBuffer::~VertexBuffer() = default;

bool VertexBuffer::load(const VertexLayout& layout, const void* data, std::uint32_t vertexCount)
{
    m_layout = layout;
    m_stride = layoutStride(layout);
    // The old buffer goes before the new upload, so a failed load leaves none at all.
    release();
    m_name = uploadBuffer(GL_ARRAY_BUFFER, data, std::size_t(vertexCount) * std::size_t(m_stride));
    m_count = m_name ? vertexCount : 0;
    return m_name != 0;
}

void VertexBuffer::bind(std::size_t byteOffset)
{
    gl::bufferFunctions().bindBuffer(GL_ARRAY_BUFFER, m_name);
    // With a buffer bound the pointers are offsets into it.
    setPointers(m_layout, m_stride, std::uintptr_t(byteOffset));
}

void VertexBuffer::unbind()
{
    gl::bufferFunctions().bindBuffer(GL_ARRAY_BUFFER, 0);
}

void VertexBuffer::drawElements(unsigned mode, std::uint32_t count, const void* indexPointer)
{
    drawTriangles(mode, count, indexPointer);
}

void VertexBuffer::release()
{
    deleteBuffer(m_name);
}

bool VertexArray::load(const VertexLayout& layout, const void* data, std::uint32_t vertexCount)
{
    m_layout = layout;
    m_stride = layoutStride(layout);
    m_data = data;
    m_count = vertexCount;
    return true;
}

void VertexArray::bind(std::size_t byteOffset)
{
    // No array buffer may be bound here, or GL would read the address as an offset.
    setPointers(m_layout, m_stride, reinterpret_cast<std::uintptr_t>(m_data) + byteOffset);
}

void VertexArray::drawElements(unsigned mode, std::uint32_t count, const void* indexPointer)
{
    drawTriangles(mode, count, indexPointer);
}

IndexBuffer::~IndexBuffer() = default;

bool IndexBuffer::load(const std::uint32_t* indices, std::uint32_t count)
{
    release();
    m_name = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices, std::size_t(count) * sizeof(std::uint32_t));
    m_count = m_name ? count : 0;
    return m_name != 0;
}

void IndexBuffer::bind()
{
    // While bound, the null from indexPointer means offset 0 in this buffer.
    gl::bufferFunctions().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_name);
}

void IndexBuffer::unbind()
{
    gl::bufferFunctions().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void IndexBuffer::release()
{
    deleteBuffer(m_name);
}

bool IndexArray::load(const std::uint32_t* indices, std::uint32_t count)
{
    m_indices = indices;
    m_count = count;
    return true;
}

} // namespace kelvora
