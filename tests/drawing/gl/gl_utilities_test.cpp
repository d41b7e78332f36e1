/*
 * Checks the GL helpers against a real context by drawing a small known mesh offscreen and
 * comparing pixels exactly. The fixture loads the buffer functions, installs the geometry hooks
 * and binds a framebuffer, and each picture is read back from that framebuffer. Two tests swap the
 * upload entry in the shared function table for one that fails, which must happen before a
 * geometry is built, and TearDown puts the real entry back for the next test.
 */
#include "drawing/gl/framebuffer.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/gl/gl_graphics_hooks.h"
#include "drawing/gl/overlay.h"
#include "drawing/gl/texture.h"
#include "drawing/gl/vertex_data.h"
#include "geometry/geometry.h"
#include "geometry/mesh_chunk.h"
#include "view_context.h"

#include "support/test_env.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kelvora::gl {
namespace {

// The pixel positions in expectKnownPicture and the overlay test assume this size, so they have to
// change with it.
constexpr int kUtilitiesSize = 64;
const QColor kUtilitiesBackground(0, 0, 64);
const QColor kMeshColour(255, 160, 0);

// Refuses buffer uploads like a driver out of memory: the real call with a size it rejects.
PFNGLBUFFERDATAPROC g_realBufferData = nullptr;
// Zero refuses uploads to every target. TearDown leaves the value as it is, so a test sets it
// before installing refusingBufferData.
GLenum g_refusedTarget = 0;

void APIENTRY refusingBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    // A negative size makes the real glBufferData raise GL_INVALID_VALUE and store nothing, so the
    // code under test meets a genuine GL error rather than a simulated return value.
    if (target == g_refusedTarget || g_refusedTarget == 0)
        g_realBufferData(target, -1, nullptr, usage);
    else
        g_realBufferData(target, size, data, usage);
}

// A current context with the buffer functions loaded, the geometry hooks installed and a
// framebuffer object of 64 x 64 bound.
class GlUtilities : public ViewContext {
protected:
    void SetUp() override
    {
        ViewContext::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the GL calls below would run after a failed setup.
        if (HasFatalFailure())
            return;
        loadGlFunctions();
        ASSERT_TRUE(bufferObjectsSupported());
        // Saved before a test swaps the entry: if this held refusingBufferData, that function
        // would call itself without end.
        g_realBufferData = bufferFunctions().bufferData;
        setGraphicsHooks(&m_hooks);
        m_framebuffer = createFramebuffer(QSize(kUtilitiesSize, kUtilitiesSize), 0);
        ASSERT_NE(m_framebuffer, nullptr);
        ASSERT_TRUE(m_framebuffer->bind());
    }
    void TearDown() override
    {
        bufferFunctions().bufferData = g_realBufferData;
        // The hooks are a member of the fixture, so the global pointer must not outlive it.
        // Geometries are locals of the test bodies and are destroyed before this runs, while the
        // hooks are still installed.
        setGraphicsHooks(nullptr);
        // The framebuffer's GL names belong to the context, so it is released before the base
        // class tears down.
        m_framebuffer.reset();
        ViewContext::TearDown();
    }

    // One chunk: a square from (-24, -24) to (8, 8) and a triangle at the upper right. A chunk
    // holds one index per vertex, so the square's two triangles repeat their shared corners.
    static std::unique_ptr<Geometry> makeGeometry()
    {
        // Six floats a vertex: the position, then the normal (0, 0, 1). All vertices lie at z 0,
        // within the depth range drawPicture sets.
        const std::array<float, 9 * 6> vertices = {
            -24, -24, 0, 0,   0, 1, 8, -24, 0, 0,  0,  1, 8, 8, 0, 0,  0,  1, -24, -24, 0, 0,  0,  1, 8, 8, 0,
            0,   0,   1, -24, 8, 0, 0, 0,   1, 12, 12, 0, 0, 0, 1, 28, 12, 0, 0,   0,   1, 28, 28, 0, 0, 0, 1,
        };
        const std::array<std::uint32_t, 9> indices = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        std::vector<std::unique_ptr<MeshChunk>> chunks;
        chunks.push_back(std::make_unique<MeshChunk>(vertices.data(), 9, indices.data(), 9, 0));
        return std::make_unique<Geometry>(std::move(chunks));
    }

    // Sets up the state, projection and clear colour anew at each call, so pictures from different
    // geometries can be compared pixel by pixel.
    QImage drawPicture(const Geometry& geometry, const char* artefact)
    {
        initGlState(kUtilitiesBackground, 0);
        // Without lighting the mesh colour reaches the framebuffer unchanged, which the exact
        // comparisons in expectKnownPicture need.
        glDisable(GL_LIGHTING);
        setViewportProjection(0, 0, kUtilitiesSize, kUtilitiesSize, -10.0, 10.0, true);
        clearBuffers();
        setGlColor(kMeshColour, 1.0f);
        geometry.draw(false, 0, nullptr);
        glFinish();
        // Also fails if a refused upload left its GL error pending, so the loading code has to
        // consume the errors it falls back from.
        EXPECT_FALSE(drainGlErrors());
        QImage image = m_framebuffer->toImage();
        const QString dir = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(dir);
        image.save(dir + "/" + artefact);
        return image;
    }

    // With a unit to a pixel, (16, 48) is (16 - 32, 32 - 48) = (-16, -16), inside the square,
    // while (48, 48) is (16, -16), right of the square and below the triangle.
    static void expectKnownPicture(const QImage& image)
    {
        // Image rows run top-down; the view centre is (32, 32).
        EXPECT_EQ(QColor(image.pixel(16, 48)), kMeshColour) << "inside the square";
        EXPECT_EQ(QColor(image.pixel(57, 6)), kMeshColour) << "inside the triangle";
        EXPECT_EQ(QColor(image.pixel(48, 48)), kUtilitiesBackground);
        EXPECT_EQ(QColor(image.pixel(45, 6)), kUtilitiesBackground) << "above the triangle's diagonal";
    }

    GlGraphicsHooks m_hooks;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
};

TEST_F(GlUtilities, BufferObjectsAndClientArraysDrawTheSamePicture)
{
    const std::unique_ptr<Geometry> buffered = makeGeometry();
    EXPECT_EQ(buffered->getBufferChunks(), 1);
    const QImage fromBuffers = drawPicture(*buffered, "gl_utilities_buffers.png");
    expectKnownPicture(fromBuffers);

    // Every buffer upload refused: the geometry falls back to client arrays.
    g_refusedTarget = 0;
    // Installed before makeGeometry because the choice between buffers and client arrays is
    // already made when the geometry is built, as the counts checked before drawing show.
    bufferFunctions().bufferData = refusingBufferData;
    const std::unique_ptr<Geometry> refused = makeGeometry();
    EXPECT_EQ(refused->getBufferChunks(), 0);
    EXPECT_EQ(refused->getArrayChunks(), 1);
    const QImage fromArrays = drawPicture(*refused, "gl_utilities_arrays.png");
    EXPECT_EQ(fromArrays, fromBuffers);
}

TEST_F(GlUtilities, IndexBufferThatFailsToAllocateFallsBackToClientArrays)
{
    // Vertex uploads still succeed here. A chunk with its vertices in a buffer but no index buffer
    // must count as an array chunk, not as a half-buffered one.
    g_refusedTarget = GL_ELEMENT_ARRAY_BUFFER;
    bufferFunctions().bufferData = refusingBufferData;
    IndexBuffer index;
    const std::array<std::uint32_t, 3> indices = {0, 1, 2};
    EXPECT_FALSE(index.load(indices.data(), 3)) << "a refused upload is not reported as success";
    EXPECT_EQ(index.bufferName(), 0u);
    EXPECT_EQ(index.indexCount(), 0u);

    const std::unique_ptr<Geometry> geometry = makeGeometry();
    EXPECT_EQ(geometry->getArrayChunks(), 1);
    expectKnownPicture(drawPicture(*geometry, "gl_utilities_index_refused.png"));
}

TEST_F(GlUtilities, ReloadingAVertexBufferKeepsOneName)
{
    VertexBuffer buffer;
    // Position in bytes 0 to 11 and normal in bytes 12 to 23 make 24 bytes a vertex, so the 12
    // floats below hold 2 vertices.
    const VertexLayout layout = {{VertexAttributeKind::Position, 12, 0}, {VertexAttributeKind::Normal, 12, 12}};
    const std::array<float, 12> data{};
    ASSERT_TRUE(buffer.load(layout, data.data(), 2));
    const unsigned first = buffer.bufferName();
    ASSERT_TRUE(buffer.load(layout, data.data(), 2));
    // Reloading may keep the name or take a new one; a new one is accepted if the old buffer was
    // deleted, so repeated loads don't leak.
    if (first != buffer.bufferName()) {
        EXPECT_FALSE(m_context.functions()->glIsBuffer(first)) << "the first name was freed";
    }
    buffer.release();
    EXPECT_EQ(buffer.bufferName(), 0u);
}

TEST_F(GlUtilities, FailedFramebufferAndTextureAreReported)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // One pixel above the driver's limit, then an empty width: both must give null, not an
    // incomplete framebuffer.
    EXPECT_EQ(createFramebuffer(QSize(maxSize + 1, 4), 0), nullptr);
    EXPECT_EQ(createFramebuffer(QSize(0, 4), 0), nullptr);

    unsigned id = 0;
    // GL rejects the negative width after the name was generated, so a caller must call
    // deleteTexture even when createTexture fails.
    EXPECT_FALSE(createTexture(id, -1, 4, nullptr));
    EXPECT_NE(id, 0u) << "the name obtained is kept for deleteTexture";
    deleteTexture(id);
    EXPECT_EQ(id, 0u);

    const std::array<unsigned char, 16> rgba = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ASSERT_TRUE(createTexture(id, 2, 2, rgba.data()));
    EXPECT_TRUE(glIsTexture(id));
    deleteTexture(id);

    // The failures above must have cleared their own errors. The invalid glEnable then raises one,
    // which the first drain reports and removes, leaving nothing for the second.
    EXPECT_FALSE(drainGlErrors());
    glEnable(0x7fff);
    EXPECT_TRUE(drainGlErrors());
    EXPECT_FALSE(drainGlErrors());
}

TEST_F(GlUtilities, OverlayDrawnTwiceRestoresThePicture)
{
    const std::unique_ptr<Geometry> geometry = makeGeometry();
    const QImage before = drawPicture(*geometry, "gl_utilities_overlay_before.png");

    OverlayRect viewport = beginOverlay(false);
    // The far edge is inclusive: a viewport 64 pixels wide from 0 ends at 63.
    EXPECT_EQ(viewport.x2, kUtilitiesSize - 1);
    CrosshairTracker crosshair;
    crosshair.setViewport(viewport);
    crosshair.show(QPoint(20, 40), true);
    // A rubber band over the square's corner.
    const auto rubberBand = [] {
        glBegin(GL_LINE_LOOP);
        glVertex2i(5, 5);
        glVertex2i(40, 5);
        glVertex2i(40, 30);
        glVertex2i(5, 30);
        glEnd();
    };
    rubberBand();
    endOverlay();
    const QImage drawn = m_framebuffer->toImage();
    drawn.save(QString::fromStdString(kelvora::test::buildPath("artefacts/gl_utilities_overlay.png")));
    EXPECT_NE(drawn, before);
    // Column 20 carries the vertical line, and row 10 lies above the square, so the colour
    // inverted there is the background.
    EXPECT_EQ(QColor(drawn.pixel(20, 10)), inverseColor(kUtilitiesBackground))
        << "the crosshair's vertical line inverts";

    beginOverlay(false);
    // Hiding erases the crosshair by inverting its pixels a second time, so it needs an overlay
    // begun again, and the rubber band must repeat exactly the same corners.
    crosshair.hide();
    EXPECT_FALSE(crosshair.isDrawn());
    rubberBand();
    endOverlay();
    EXPECT_EQ(m_framebuffer->toImage(), before);
    EXPECT_FALSE(drainGlErrors());
}

} // namespace
} // namespace kelvora::gl
