#pragma once
// The vertex and index containers a Geometry hands its chunks to, and the hook through which
// the drawing layer supplies them. Geometry code never links OpenGL: drawing/ implements these
// interfaces (buffer objects or client arrays) and installs its hooks at start-up. Without
// hooks (tests, batch runs) geometries keep their chunks and draw nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

// Attribute kinds of a vertex layout entry.
enum class VertexAttributeKind : int { Position = 0, Colour = 1, Normal = 2, TextureCoordinate = 3 };

struct VertexAttribute {
    VertexAttributeKind kind = VertexAttributeKind::Position;
    int sizeBytes = 0;
    int offsetBytes = 0; // the sum of the sizes before it
};
using VertexLayout = std::vector<VertexAttribute>;

// The OpenGL primitive mode for triangle lists, passed through drawElements.
inline constexpr unsigned kTriangleListMode = 0x0004;

class VertexData {
public:
    virtual ~VertexData() = default;
    // False when the graphics driver reports an error.
    virtual bool load(const VertexLayout& layout, const void* data, std::uint32_t vertexCount) = 0;
    virtual void bind(std::size_t byteOffset) = 0;
    virtual void unbind() = 0;
    virtual void drawElements(unsigned mode, std::uint32_t count, const void* indexPointer) = 0;
    virtual void release() = 0;
    virtual std::uint32_t vertexCount() const = 0;
    virtual const VertexLayout& layout() const = 0;
};

class IndexData {
public:
    virtual ~IndexData() = default;
    virtual bool load(const std::uint32_t* indices, std::uint32_t count) = 0;
    virtual void bind() = 0;
    virtual void unbind() = 0;
    virtual void release() = 0;
    virtual std::uint32_t indexCount() const = 0;
    // A null offset for a buffer object, the data pointer for client memory.
    virtual const void* indexPointer() const = 0;
};

// What the drawing layer provides to the geometry layer. Every call runs on the caller's
// thread, which must have a current OpenGL context.
class IGraphicsHooks {
public:
    virtual ~IGraphicsHooks() = default;
    // True when the buffer-object entry points were found.
    virtual bool bufferObjectsSupported() const = 0;
    virtual std::unique_ptr<VertexData> createVertexBuffer() = 0;
    virtual std::unique_ptr<IndexData> createIndexBuffer() = 0;
    virtual std::unique_ptr<VertexData> createVertexArray() = 0;
    virtual std::unique_ptr<IndexData> createIndexArray() = 0;
    // One RGBA texture of width x height from 4 bytes per pixel; false on any driver error.
    virtual bool createRgbaTexture(unsigned& textureName, int width, int height, const unsigned char* rgba) = 0;
    virtual void deleteTexture(unsigned textureName) = 0;
};

// Null until drawing/ installs its hooks. Installed once at start-up, read from any thread.
IGraphicsHooks* graphicsHooks();
void setGraphicsHooks(IGraphicsHooks* hooks);

} // namespace kelvora
