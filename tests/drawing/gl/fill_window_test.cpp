/*
 * Draws a fine mesh twice for each of several views, once in full and once with a pixel window
 * that lets triangles lighting no pixel be left out, and requires both images to be identical. The
 * fixture installs the graphics hooks and binds the framebuffer that both drawings go to. Each
 * call of draw() sets up the GL state afresh, asks for the window once that state is complete, and
 * returns the picture. The mesh keeps the triangle count of its latest drawing, so the reduced one
 * has to come second.
 */
#include "drawing/gl/framebuffer.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/gl/gl_graphics_hooks.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "support/hemisphere_on_floor.h"
#include "view_context.h"

#include <QColor>
#include <QImage>
#include <QOpenGLFramebufferObject>

#include <gtest/gtest.h>

#include <optional>

namespace kelvora {
namespace {

constexpr int kFrameWidth = 400;
constexpr int kFrameHeight = 300;

class FillWindow : public gl::ViewContext {
protected:
    void SetUp() override
    {
        ViewContext::SetUp();
        // Stops here when the base class could not provide a context; its ASSERT does not leave
        // this method.
        if (HasFatalFailure())
            return;
        gl::loadGlFunctions();
        setGraphicsHooks(&m_hooks);
        m_framebuffer = gl::createFramebuffer(QSize(kFrameWidth, kFrameHeight), 0);
        ASSERT_NE(m_framebuffer, nullptr);
        ASSERT_TRUE(m_framebuffer->bind());
    }
    void TearDown() override
    {
        // Taken down in reverse: the mesh while hooks and context still exist, then the hooks,
        // then the framebuffer, and the context last.
        m_mesh.reset();
        setGraphicsHooks(nullptr);
        m_framebuffer.reset();
        ViewContext::TearDown();
    }

    struct View {
        const char* name;
        double tiltDeg; // about x, 0 looking straight down
        double turnDeg; // about z
        // Only used without perspective; there the frustum and the eye distance set the size.
        double pixelsPerMm;
        bool perspective;
        QRect viewport; // with the scissor on it, as a view sets them
    };

    // The mesh lit and filled as a rest frame draws it: flat, two-sided, depth tested.
    QImage draw(const View& v, bool pick)
    {
        gl::initGlState(QColor(0, 0, 0), 0);
        gl::setViewportProjection(v.viewport.x(), v.viewport.y(), v.viewport.width(), v.viewport.height(), -1000.0,
                                  1000.0, true);
        // glClear() obeys the scissor. Left on, it would keep old pixels outside a small viewport,
        // and the comparison would see the previous picture.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        if (v.perspective) {
            // The eye 150 mm from the dome's middle.
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            // Width to height is 1 to 0.75, like the 400 by 300 frame. At 150 mm the view is 150
            // mm wide, about 2.7 pixels per mm.
            glFrustum(-0.5, 0.5, -0.375, 0.375, 1.0, 1000.0);
            glMatrixMode(GL_MODELVIEW);
            glTranslated(0.0, 0.0, -150.0);
        }
        // GL applies the last call to the vertices first: the mesh is centred, scaled, turned
        // about z and then tilted.
        glRotated(-v.tiltDeg, 1.0, 0.0, 0.0);
        glRotated(v.turnDeg, 0.0, 0.0, 1.0);
        if (!v.perspective)
            glScaled(v.pixelsPerMm, v.pixelsPerMm, v.pixelsPerMm);
        glTranslated(-50.0, -50.0, -15.0);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_FLAT);
        glEnable(GL_LIGHTING);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        const GLfloat diffuse[] = {0.2f, 0.8f, 0.3f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        // fillWindow() takes no arguments and works from the current GL state, so matrices,
        // viewport, scissor and polygon mode must be set before it.
        const std::optional<PixelWindow> window = pick ? gl::fillWindow() : std::nullopt;
        EXPECT_EQ(window.has_value(), pick);
        m_mesh->draw(false, 0, nullptr, window ? &*window : nullptr);
        glDisable(GL_LIGHTING);
        glFinish();
        EXPECT_FALSE(gl::drainGlErrors());
        return m_framebuffer->toImage().convertToFormat(QImage::Format_RGB32);
    }

    gl::GlGraphicsHooks m_hooks;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    std::unique_ptr<Geometry> m_mesh;
};

TEST_F(FillWindow, AFineMeshDrawnOnlyWhereItsTrianglesCanLightAPixelLooksTheSame)
{
    // 120,000 triangles, most of them smaller than a pixel seen whole.
    GeometryBuilder builder;
    for (const Facet& f : test::hemisphereOnFloor(100.0, 30.0, 200, 300))
        builder.addFacet(f);
    m_mesh = builder.createGeometry();
    ASSERT_NE(m_mesh, nullptr);
    // More than one buffer chunk, so that leaving out triangles is also tested across chunks.
    ASSERT_GT(m_mesh->getBufferChunks(), 1);
    const std::uint64_t facets = m_mesh->getFacetCount();
    const QRect whole(0, 0, kFrameWidth, kFrameHeight);
    const View views[] = {
        {"from above, whole", 0.0, 0.0, 2.5, false, whole},
        {"tilted and turned, whole", 55.0, 30.0, 2.5, false, whole},
        {"from below, the dome's inside through its foot", 150.0, 10.0, 2.5, false, whole},
        {"close up, most of it outside", 60.0, 20.0, 40.0, false, whole},
        {"in a viewport in the middle", 50.0, 40.0, 2.5, false, QRect(120, 70, 150, 110)},
        {"in perspective", 65.0, 15.0, 1.0, true, whole},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        const QImage full = draw(v, false);
        const QImage picked = draw(v, true);
        int differing = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                differing += full.pixel(x, y) != picked.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
        // The count is that of the second drawing. For about 120,000 facets the limit is about
        // 90,000; the check against 0 below rules out two equal but empty pictures.
        EXPECT_LT(m_mesh->drawnTriangleCount(), facets * 3 / 4) << "most triangles light no pixel";
        EXPECT_GT(m_mesh->drawnTriangleCount(), 0u);
    }
}

} // namespace
} // namespace kelvora
