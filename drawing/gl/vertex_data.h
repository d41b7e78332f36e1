#pragma once
// The vertex and index containers of every mesh on the graphics card: in OpenGL buffer objects,
// or in client arrays that point at the caller's memory (which must then stay alive and
// unchanged). The caller falls back to client arrays when a buffer load fails.

#include "geometry/graphics_data.h"

namespace kelvora {

// The byte size of one vertex: the sum of the entries' sizes.
int layoutStride(const VertexLayout& layout);

class VertexBuffer final : public VertexData {
public:
    ~VertexBuffer() override;
    // Replaces any buffer it holds; false when no name was obtained or the upload reported an
    // error (out of memory among them).
    bool load(const VertexLayout& layout, const void* data, std::uint32_t vertexCount) override;
    void bind(std::size_t byteOffset) override;
    void unbind() override;
    void drawElements(unsigned mode, std::uint32_t count, const void* indexPointer) override;
    void release() override;
    std::uint32_t vertexCount() const override { return m_count; }
    const VertexLayout& layout() const override { return m_layout; }
    unsigned bufferName() const { return m_name; }

private:
    VertexLayout m_layout;
    unsigned m_name = 0;
    int m_stride = 0;
    std::uint32_t m_count = 0;
};

class VertexArray final : public VertexData {
public:
    bool load(const VertexLayout& layout, const void* data, std::uint32_t vertexCount) override;
    void bind(std::size_t byteOffset) override;
    void unbind() override {}
    void drawElements(unsigned mode, std::uint32_t count, const void* indexPointer) override;
    void release() override { m_data = nullptr; }
    std::uint32_t vertexCount() const override { return m_count; }
    const VertexLayout& layout() const override { return m_layout; }

private:
    VertexLayout m_layout;
    const void* m_data = nullptr; // the caller's
    int m_stride = 0;
    std::uint32_t m_count = 0;
};

class IndexBuffer final : public IndexData {
public:
    ~IndexBuffer() override;
    // False when no name was obtained or the upload reported an error, so the caller falls back
    // to client arrays instead of drawing from an empty buffer.
    bool load(const std::uint32_t* indices, std::uint32_t count) override;
    void bind() override;
    void unbind() override;
    void release() override;
    std::uint32_t indexCount() const override { return m_count; }
    const void* indexPointer() const override { return nullptr; }
    unsigned bufferName() const { return m_name; }

private:
    unsigned m_name = 0;
    std::uint32_t m_count = 0;
};

class IndexArray final : public IndexData {
public:
    bool load(const std::uint32_t* indices, std::uint32_t count) override;
    void bind() override {}
    void unbind() override {}
    void release() override { m_indices = nullptr; }
    std::uint32_t indexCount() const override { return m_count; }
    const void* indexPointer() const override { return m_indices; }

private:
    const std::uint32_t* m_indices = nullptr; // the caller's
    std::uint32_t m_count = 0;
};

} // namespace kelvora
