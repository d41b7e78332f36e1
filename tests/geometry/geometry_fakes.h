/*
 * Replaces the calls that would reach OpenGL with bookkeeping a test can read afterwards. An
 * installed hooks object hands out vertex and index containers that write their loads, binds,
 * draws and releases into one log held by reference, so the hooks have to outlive the geometries
 * built under them. The I/O controller builds geometries straight from the builder and counts or
 * refuses uploads, and the progress can ask for a cancel. Limits and switches are public fields,
 * to be set before the call they should affect.
 */
#pragma once
// Stand-ins for the drawing layer and the progress display, so the geometry tests run without
// an OpenGL context: graphics hooks that keep client memory and can be told to fail buffer
// loads, a graphics controller that builds geometries directly, and a recording progress.

#include "foundation/core/progress.h"
#include "geometry/bitmap_data.h"
#include "geometry/cad_io_controller.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/graphics_data.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvora::test {

// Shared by all containers of one hooks object, so the counts add up over the chunks of a mesh.
struct FakeBufferLog {
    int buffersCreated = 0;
    int arraysCreated = 0;
    int released = 0;
    int loadsAllowed = 1 << 30; // buffer-object loads that succeed before they start failing
    std::vector<std::uint32_t> drawCounts;
    std::vector<std::size_t> colourOffsets;
    // What the last loads with data handed over: mesh records (6 floats each) and indices.
    std::vector<float> lastRecords;
    std::vector<std::uint32_t> lastIndices;
    int indexLoads = 0;
};

class FakeVertexData final : public VertexData {
public:
    FakeVertexData(FakeBufferLog& log, bool buffer) : m_log(log), m_buffer(buffer) {}
    bool load(const VertexLayout& layout, const void* data, std::uint32_t count) override
    {
        // The short circuit keeps client arrays from using up the allowance. With loadsAllowed at
        // 1 the first buffer load passes and leaves 0, the second finds 0 and fails. A failed load
        // leaves layout and count as they were.
        if (m_buffer && m_log.loadsAllowed-- <= 0)
            return false;
        m_layout = layout;
        m_count = count;
        // Null data records a count and no floats, which lets a test make a colour container of a
        // chosen size. Data handed over must hold six floats for each of the count vertices.
        if (const auto* floats = static_cast<const float*>(data))
            m_log.lastRecords.assign(floats, floats + std::size_t(count) * 6);
        return true;
    }
    // Vertex and colour containers both end up here, so the list mixes the two in call order.
    void bind(std::size_t byteOffset) override { m_log.colourOffsets.push_back(byteOffset); }
    void unbind() override {}
    void drawElements(unsigned, std::uint32_t count, const void*) override { m_log.drawCounts.push_back(count); }
    void release() override { ++m_log.released; }
    std::uint32_t vertexCount() const override { return m_count; }
    const VertexLayout& layout() const override { return m_layout; }

private:
    FakeBufferLog& m_log;
    bool m_buffer;
    VertexLayout m_layout;
    std::uint32_t m_count = 0;
};

class FakeIndexData final : public IndexData {
public:
    explicit FakeIndexData(FakeBufferLog& log) : m_log(log) {}
    // Succeeds whatever loadsAllowed says: a buffer chunk can be made to fail through its vertices
    // alone.
    bool load(const std::uint32_t* indices, std::uint32_t count) override
    {
        m_count = count;
        ++m_log.indexLoads;
        m_log.lastIndices.assign(indices, indices + count);
        return true;
    }
    void bind() override {}
    void unbind() override {}
    void release() override { ++m_log.released; }
    std::uint32_t indexCount() const override { return m_count; }
    // The fake drawElements ignores its pointer, so null will do for buffers and arrays alike.
    const void* indexPointer() const override { return nullptr; }

private:
    FakeBufferLog& m_log;
    std::uint32_t m_count = 0;
};

// Installed for the lifetime of the object.
class FakeGraphicsHooks final : public IGraphicsHooks {
public:
    explicit FakeGraphicsHooks(bool buffersSupported = true) : m_buffersSupported(buffersSupported)
    {
        setGraphicsHooks(this);
    }
    // Installs null and not the hooks that were there before, so these objects do not nest.
    ~FakeGraphicsHooks() override { setGraphicsHooks(nullptr); }
    bool bufferObjectsSupported() const override { return m_buffersSupported; }
    std::unique_ptr<VertexData> createVertexBuffer() override
    {
        ++log.buffersCreated;
        return std::make_unique<FakeVertexData>(log, true);
    }
    std::unique_ptr<IndexData> createIndexBuffer() override { return std::make_unique<FakeIndexData>(log); }
    std::unique_ptr<VertexData> createVertexArray() override
    {
        ++log.arraysCreated;
        return std::make_unique<FakeVertexData>(log, false);
    }
    std::unique_ptr<IndexData> createIndexArray() override { return std::make_unique<FakeIndexData>(log); }
    bool createRgbaTexture(unsigned& name, int width, int height, const unsigned char*) override
    {
        // Noted before the switch is looked at, so refused textures show up here too, with name
        // left unwritten. Names count from 1, as 0 is no texture in OpenGL.
        textureSizes.emplace_back(width, height);
        if (!texturesWork)
            return false;
        name = ++lastTexture;
        return true;
    }
    void deleteTexture(unsigned name) override { deletedTextures.push_back(name); }

    FakeBufferLog log;
    bool texturesWork = true;
    unsigned lastTexture = 0;
    std::vector<std::pair<int, int>> textureSizes;
    std::vector<unsigned> deletedTextures;

private:
    bool m_buffersSupported;
};

class FakeCadIOController final : public ICadIOController {
public:
    std::unique_ptr<Geometry> loadGeoToGraphicsCard(GeometryBuilder* builder) override
    {
        // Counted before the throw, so a refused upload is in the count as well.
        ++geometryUploads;
        if (throwOnUpload)
            throw std::runtime_error("upload failed");
        return builder->createGeometry();
    }
    // Rebuilds from the facets; it is not counted as an upload and does not obey throwOnUpload.
    std::unique_ptr<Geometry> copyGeoToGraphicsCard(Geometry* geometry) override
    {
        GeometryBuilder builder;
        builder.appendFacetsOf(*geometry);
        return builder.createGeometry();
    }
    void updateGeoOnGraphicsCard(Geometry* geometry) override { geometry->reloadBuffers(); }
    // The geometry is handed over by value and is destroyed with the parameter once the call is
    // over.
    void removeGeoFromGraphicsCard(std::unique_ptr<Geometry>) override {}
    void removeGeoFromGraphicsCard(GeometryCollection*) override {}
    bool loadBmpToGraphicsCard(BitmapData* bitmap) override
    {
        ++bitmapUploads;
        if (throwOnUpload)
            throw std::runtime_error("upload failed");
        return bitmap->uploadTexture() == LoadResult::Loaded;
    }
    void loadGeoColorBufferToGraphicsCard(Drawing_GeometryCollection*) override {}
    void removeGeoColorBufferFromGraphicsCard(Drawing_GeometryCollection*) override {}

    bool throwOnUpload = false;
    int geometryUploads = 0;
    int bitmapUploads = 0;
};

// Records what it is told; answers "cancel" from the cancelAfter-th percentage call on.
class RecordingProgress final : public IProgress {
public:
    void setCaption(int textId) override { captions.push_back(textId); }
    void setStatus(int textId, const std::string& text1, const std::string&) override
    {
        statuses.push_back(textId);
        statusTexts.push_back(text1);
    }
    bool setPercentage(int percent) override
    {
        percentages.push_back(percent);
        // True means carry on. With cancelAfter at 2 the first call gets true (1 < 2) and the
        // second false (2 < 2). A negative value turns cancelling off, and 0 acts like 1.
        return cancelAfter < 0 || int(percentages.size()) < cancelAfter;
    }
    // A cancel is signalled through setPercentage alone; code that polls here is told to go on.
    bool isCancelled() override { return false; }
    void setBusy(bool busy) override { busyCalls.push_back(busy); }

    int cancelAfter = -1;
    std::vector<int> captions;
    std::vector<int> statuses;
    std::vector<std::string> statusTexts;
    std::vector<int> percentages;
    std::vector<bool> busyCalls;
};

} // namespace kelvora::test
