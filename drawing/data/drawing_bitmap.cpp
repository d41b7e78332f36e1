/*
 * Draws the project's bitmap as a textured mesh that is kept between frames. draw reads size,
 * rotary use and block height from the project and part, lets needsRebuild compare them with the
 * values of the last build, and calls rebuild on a difference. rebuild takes the vertices from
 * buildBitmapMesh and loads them into buffer objects, or into vertex arrays where that is not
 * possible. The mesh lies in part coordinates; draw moves it by the scene centre when drawing.
 */
#include "drawing/data/drawing_bitmap.h"

#include "drawing/core/drawing_angles.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/gl/texture.h"
#include "drawing/gl/vertex_data.h"
#include "drawing/scene/drawing_view_scene.h"
#include "geometry/bitmap_data.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"

#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

// Appends eight floats, the unit BitmapMesh::vertexCount divides by. Their order has to match
// bitmapLayout.
void push(std::vector<float>& v, const Point3D& p, const Point3D& n, double s, double t)
{
    for (double value : {p.x, p.y, p.z, n.x, n.y, n.z, s, t})
        v.push_back(float(value));
}

// Sizes and offsets are in bytes: three floats of position at 0, three of normal at 12 and two
// texture coordinates at 24, making 32 bytes a vertex.
const VertexLayout& bitmapLayout()
{
    static const VertexLayout layout = {{VertexAttributeKind::Position, 12, 0},
                                        {VertexAttributeKind::Normal, 12, 12},
                                        {VertexAttributeKind::TextureCoordinate, 8, 24}};
    return layout;
}

} // namespace

// A wrap of 10 degrees gives 2.5, rounded up to 3 segments; 400 degrees would give 100 and is cut
// to 90. Zero degrees gives 0, which buildBitmapMesh raises to 1 before dividing by it.
int bitmapWrapSegments(double wrapDeg)
{
    return std::min(int(std::ceil(wrapDeg * 90.0 / 360.0)), 90);
}

BitmapMesh buildBitmapMesh(double sizeX, double sizeY, double panY, bool wrapped, double r0, double usedU, double usedV)
{
    BitmapMesh mesh;
    if (!wrapped) {
        const Point3D n{0, 0, 1};
        push(mesh.vertices, {0, 0, 0}, n, 0, 0);
        push(mesh.vertices, {sizeX, 0, 0}, n, usedU, 0);
        push(mesh.vertices, {sizeX, sizeY, 0}, n, usedU, usedV);
        push(mesh.vertices, {0, 0, 0}, n, 0, 0);
        push(mesh.vertices, {sizeX, sizeY, 0}, n, usedU, usedV);
        push(mesh.vertices, {0, sizeY, 0}, n, 0, usedV);
        return mesh;
    }
    if (std::abs(r0) < 1e-4 || std::abs(sizeX) < 1e-6)
        return mesh;
    // Arc length over radius is the angle in radians: a bitmap 31.4 high on radius 20 covers about
    // 90 degrees and gets 23 segments.
    const double wrapDeg = sizeY / r0 / kDegToRad;
    const double startDeg = panY / r0 / kDegToRad;
    const int n = std::max(bitmapWrapSegments(wrapDeg), 1);
    // A chord is nearest to the axis at its middle, so the corners move out by the cosine of half
    // a segment's angle until the middle reaches r0. At radius 20 and 4 degrees a segment that is
    // about 20.012; the extra 0.001 lifts the mesh just off the surface.
    const double radius = r0 / std::cos(wrapDeg / n / 2.0 * kDegToRad) + 0.001;
    mesh.radius = float(radius);
    // Angle 0 points along +Z and growing angles turn towards +Y.
    auto at = [radius](double a, double phiDeg) {
        return Point3D{a, radius * std::sin(phiDeg * kDegToRad), radius * std::cos(phiDeg * kDegToRad)};
    };
    for (int k = 0; k < n; ++k) {
        const double phi0 = startDeg + wrapDeg * k / n;
        const double phi1 = startDeg + wrapDeg * (k + 1) / n;
        const double t0 = usedV * (phi0 - startDeg) / wrapDeg;
        const double t1 = usedV * (phi1 - startDeg) / wrapDeg;
        const double mid = (phi0 + phi1) / 2.0 * kDegToRad;
        // One normal for the whole segment, taken at its middle angle, so each strip is lit as a
        // flat facet.
        const Point3D normal{0, std::sin(mid), std::cos(mid)};
        push(mesh.vertices, at(0, phi0), normal, 0, t0);
        push(mesh.vertices, at(sizeX, phi0), normal, usedU, t0);
        push(mesh.vertices, at(sizeX, phi1), normal, usedU, t1);
        push(mesh.vertices, at(0, phi0), normal, 0, t0);
        push(mesh.vertices, at(sizeX, phi1), normal, usedU, t1);
        push(mesh.vertices, at(0, phi1), normal, 0, t1);
    }
    return mesh;
}

Drawing_Bitmap::Drawing_Bitmap(Drawing_ViewScene* scene) : m_scene(scene) {}

Drawing_Bitmap::~Drawing_Bitmap()
{
    releaseMesh();
}

void Drawing_Bitmap::copyDisplayStateFrom(const Drawing_Bitmap& other)
{
    copyStateFrom(other);
    m_translucent = other.m_translucent;
}

void Drawing_Bitmap::setTranslucent(bool translucent)
{
    if (translucent == m_translucent)
        return;
    m_translucent = translucent;
    setModified();
}

void Drawing_Bitmap::releaseMesh()
{
    if (m_vertexData)
        m_vertexData->release();
    if (m_indexData)
        m_indexData->release();
    m_vertexData.reset();
    m_indexData.reset();
}

// The radius matters only to a wrapped mesh; a flat one is built at z 0 and draw translates it to
// the block's top. A missing m_vertexData also asks for a build, so after an empty mesh the next
// draw tries again.
bool Drawing_Bitmap::needsRebuild(double sizeX, double sizeY, bool wrapped, double radius) const
{
    return !m_vertexData || sizeX != m_builtSizeX || sizeY != m_builtSizeY || wrapped != m_wrapped
           || (wrapped && std::abs(radius - m_builtRadius) > 1e-6);
}

// Expects a project with a bitmap, which draw has checked. The built values are recorded even when
// the mesh turns out empty.
void Drawing_Bitmap::rebuild(double sizeX, double sizeY, bool wrapped, double radius)
{
    releaseMesh();
    const BitmapData* bitmap = m_scene->project()->bitmapData();
    m_mesh = buildBitmapMesh(sizeX, sizeY, 0.0, wrapped, radius, bitmap->textureExtentU(), bitmap->textureExtentV());
    m_builtSizeX = sizeX;
    m_builtSizeY = sizeY;
    m_wrapped = wrapped;
    m_builtRadius = radius;
    if (m_mesh.vertices.empty())
        return;
    // The triangles share no vertices, so the indices simply count up; they are there because
    // drawing goes through drawElements.
    m_indices.resize(m_mesh.vertexCount());
    for (std::uint32_t i = 0; i < m_mesh.vertexCount(); ++i)
        m_indices[i] = i;
    // Both buffers have to load. If either fails, both are released and the vertex arrays below
    // take over.
    if (gl::bufferObjectsSupported()) {
        auto vertices = std::make_unique<VertexBuffer>();
        auto indices = std::make_unique<IndexBuffer>();
        if (vertices->load(bitmapLayout(), m_mesh.vertices.data(), m_mesh.vertexCount())
            && indices->load(m_indices.data(), std::uint32_t(m_indices.size()))) {
            m_vertexData = std::move(vertices);
            m_indexData = std::move(indices);
            return;
        }
        vertices->release();
        indices->release();
    }
    m_vertexData = std::make_unique<VertexArray>();
    m_indexData = std::make_unique<IndexArray>();
    m_vertexData->load(bitmapLayout(), m_mesh.vertices.data(), m_mesh.vertexCount());
    m_indexData->load(m_indices.data(), std::uint32_t(m_indices.size()));
}

void Drawing_Bitmap::draw()
{
    const KvProject* project = m_scene ? m_scene->project() : nullptr;
    if (!isVisible() || !project || !project->bitmapData())
        return;
    const Part& part = m_scene->part();
    const Rect2D size = project->bitmapSizeInMm();
    const bool wrapped = part.useRotationAxis();
    // The wrapped mesh runs around the line y 0, z 0, so the height of the block's top serves as
    // its radius.
    const double radius = part.materialBlock().topZ();
    if (needsRebuild(size.width(), size.height(), wrapped, radius))
        rebuild(size.width(), size.height(), wrapped, radius);
    if (!m_vertexData)
        return;
    const Point3D c = part.sceneCentre();
    glPushMatrix();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    // Modulating with white keeps the texture's colours, and the alpha of 0.45 lets 55 percent of
    // the background through an opaque texture. In replace mode the texture's colour is used
    // without this one.
    const GLfloat white[4] = {1, 1, 1, m_translucent ? m_alpha : 0.0f};
    if (m_translucent) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glColor4fv(white);
    // The wrapped mesh already has its 0.001 clearance in the radius; the flat one gets it here,
    // so that it does not compete in depth with the block's top face.
    if (wrapped)
        glTranslated(-c.x, -c.y, -c.z);
    else
        glTranslated(-c.x, -c.y, part.materialBlock().topZ() - c.z + 0.001);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl::bindTexture(project->bitmapData()->textureId());
    m_indexData->bind();
    m_vertexData->bind(0);
    m_vertexData->drawElements(GL_TRIANGLES, m_indexData->indexCount(), m_indexData->indexPointer());
    m_vertexData->unbind();
    m_indexData->unbind();
    gl::unbindTexture();
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    if (m_translucent) {
        glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_COLOR, GL_DST_COLOR);
    }
    // The polygon mode is left at lines, not put back to its earlier value, so code drawing filled
    // faces afterwards must set its own mode.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPopMatrix();
}

} // namespace kelvora
