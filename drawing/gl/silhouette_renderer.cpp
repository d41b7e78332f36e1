/*
 * Rasterises all facets as black triangles on a white square and turns the black pixels into set
 * mask bits. Vertices are transformed on the CPU, drawn one geometry at a time, and read back
 * while the framebuffer is still bound. The GL attributes and both matrices are saved first and
 * restored before the readback. On failure the mask is left untouched.
 */
#include "drawing/gl/silhouette_renderer.h"

#include "drawing/gl/framebuffer.h"
#include "drawing/gl/gl_functions.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "grid/bit_array.h"

#include <QOpenGLFramebufferObject>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kelvora::gl {

bool renderSilhouette(const SilhouetteFrame& frame, const GeometryCollection& geometries, BitBooleanArray2D& mask)
{
    constexpr int n = SilhouetteFrame::kSize;
    std::unique_ptr<QOpenGLFramebufferObject> fbo = createFramebuffer(QSize(n, n), 0);
    if (!fbo || !fbo->bind())
        return false;
    drainGlErrors();

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(0, 0, n, n);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Depth only needs to keep every vertex: depth testing is off.
    const double depth = std::max(std::fabs(frame.nearZ), std::fabs(frame.farZ)) + 1.0;
    // One unit is one pixel with the origin in the middle, so x = -n/2 falls on column 0. With
    // nearZ -20 and farZ 35 the depth is 36, and both ends fit inside -36 to 36.
    glOrtho(-n / 2.0, n / 2.0, -n / 2.0, n / 2.0, -depth, depth);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glDisable(GL_SCISSOR_TEST);
    // Smoothed edges would give greys, which the test for zero below would miss.
    if (multisampleSupported())
        glDisable(GL_MULTISAMPLE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glShadeModel(GL_FLAT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0.0f, 0.0f, 0.0f);
    // Enabled only after the clear, so everything outside the rectangle is white as well and stays
    // unset in the mask.
    glEnable(GL_SCISSOR_TEST);
    glScissor(frame.scissorX, frame.scissorY, frame.scissorWidth, frame.scissorHeight);

    // The vertices go through the render matrix here, so the model-view stays the identity.
    std::vector<float> vertices;
    glEnableClientState(GL_VERTEX_ARRAY);
    for (int g = 0; g < geometries.count(); ++g) {
        const Geometry* geometry = geometries.get(g);
        const std::uint64_t facets = geometry->getFacetCount();
        // Clearing keeps the capacity, so one allocation can serve several geometries.
        vertices.clear();
        vertices.reserve(std::size_t(facets) * 9);
        for (std::uint64_t f = 0; f < facets; ++f) {
            Facet facet;
            geometry->getFacet(f, facet, false);
            for (Point3D p : {facet.vertex0, facet.vertex1, facet.vertex2}) {
                frame.renderMatrix.transformPoint(p.x, p.y, p.z);
                vertices.push_back(float(p.x));
                vertices.push_back(float(p.y));
                vertices.push_back(float(p.z));
            }
        }
        if (vertices.empty())
            continue;
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size() / 3));
    }
    glDisableClientState(GL_VERTEX_ARRAY);

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();

    std::vector<std::uint8_t> red(std::size_t(n) * n);
    // Rows are n bytes without padding, as the index y * n + x below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, n, n, GL_RED, GL_UNSIGNED_BYTE, red.data());
    fbo->release();
    mask.resize(n, n, false);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (red[std::size_t(y) * n + std::size_t(x)] == 0)
                mask.setBit(x, y);
    return true;
}

} // namespace kelvora::gl
