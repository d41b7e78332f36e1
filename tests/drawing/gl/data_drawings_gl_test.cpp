// Data drawings drawn into a small framebuffer without a scene: a curve with a highlighted
// segment and its points.

#include "drawing/data/drawing_polyline.h"
#include "drawing/gl/framebuffer.h"
#include "drawing/gl/gl_functions.h"
#include "vector/polyline.h"
#include "view_context.h"

#include <QImage>
#include <QOpenGLFramebufferObject>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

constexpr int kDrawingSize = 64;

// Sets up a framebuffer in which one view unit is one pixel and the origin lies in the middle, so
// a test can name pixels by view coordinates through at().
class DataDrawings : public gl::ViewContext {
protected:
    void SetUp() override
    {
        ViewContext::SetUp();
        // A failed ASSERT in the base class only returns from that SetUp; without this check the
        // GL calls below would run without a usable context.
        if (HasFatalFailure())
            return;
        gl::loadGlFunctions();
        m_framebuffer = gl::createFramebuffer(QSize(kDrawingSize, kDrawingSize), 0);
        ASSERT_NE(m_framebuffer, nullptr);
        ASSERT_TRUE(m_framebuffer->bind());
        gl::initGlState(Qt::black, 0);
        // Without depth and stencil tests the pixels depend on the drawing order alone.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        gl::setViewportProjection(0, 0, kDrawingSize, kDrawingSize, -10.0, 10.0, true);
        gl::clearBuffers();
    }
    void TearDown() override
    {
        // Deleting the framebuffer needs the GL context, so it goes before the base class cleans
        // up.
        m_framebuffer.reset();
        ViewContext::TearDown();
    }
    // The pixel whose lower left corner is (x, y) in view units; image rows run top-down.
    QColor at(const QImage& image, int x, int y) const
    {
        // For example (0, -20) is column 32 and row 63 - (32 - 20) = 51.
        return QColor(image.pixel(kDrawingSize / 2 + x, kDrawingSize - 1 - (kDrawingSize / 2 + y)));
    }

    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
};

TEST_F(DataDrawings, PolylineHighlightsOneSegmentAndMarksPoints)
{
    // The corners lie on half units, which are pixel centres: an edge at -19.5 fills the pixel
    // from -20 to -19, the one at(image, 0, -20) reads.
    Polyline square;
    for (const auto& [x, y] :
         std::array<std::pair<double, double>, 4>{{{-19.5, -19.5}, {19.5, -19.5}, {19.5, 19.5}, {-19.5, 19.5}}})
        square.addPoint(x, y, 0.0);
    square.setClosed(true);
    Polyline single;
    single.addPoint(0.5, 0.5, 0.0);

    // The highlight colour is static and so shared by the drawings; the line colour belongs to
    // each one.
    Drawing_Polyline::setHighlightColour(Qt::red);
    Drawing_Polyline outline(nullptr, &square, Point3D{});
    outline.setColour(Qt::green);
    outline.setHighlight(3); // from the last point back to the first: the left edge
    outline.draw();
    Drawing_Polyline dot(nullptr, &single, Point3D{});
    dot.setColour(Qt::white);
    dot.draw();
    glFinish();
    const QImage image = m_framebuffer->toImage();
    EXPECT_EQ(at(image, 0, -20), QColor(Qt::green)) << "the bottom edge";
    EXPECT_EQ(at(image, -20, 0), QColor(Qt::red)) << "the closing segment is highlighted";
    // Three pixels wide around -20 means that -21 is covered too.
    EXPECT_EQ(at(image, -21, 0), QColor(Qt::red)) << "three times as wide";
    EXPECT_EQ(at(image, 19, 0), QColor(Qt::green));
    EXPECT_GT(at(image, 0, 0).lightness(), 100) << "a single point is always drawn";
    EXPECT_FALSE(gl::drainGlErrors());

    outline.setColour(Qt::blue);
    EXPECT_FALSE(outline.isHighlighted()) << "a new colour clears the highlight";
}

} // namespace
} // namespace kelvora
