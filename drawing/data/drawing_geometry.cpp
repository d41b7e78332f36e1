/*
 * Draws one mesh in up to three passes, in the order points, wireframe, surface, where each pass
 * sets its OpenGL state and sends the triangles through drawMesh. The display flags are read from
 * the parent collection at draw time, so a drawing outside such a collection shows nothing. For
 * downward faces it keeps a colour buffer made from the facet normals, which draw rebuilds when
 * the mesh's drawn form version has changed. The passes leave the polygon mode at GL_LINE.
 */
#include "drawing/data/drawing_geometry.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/gl/vertex_data.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <optional>

namespace kelvora {

namespace {

// A scene that does not use fog leaves GL_FOG untouched, so the on and off calls of a pass must
// come in pairs with the same scene.
void setFog(const Drawing_ViewScene* scene, bool on)
{
    if (scene && scene->useFog()) {
        if (on)
            glEnable(GL_FOG);
        else
            glDisable(GL_FOG);
    }
}

void material(GLenum face, const QColor& colour)
{
    GLfloat c[4];
    gl::toGlColor(colour, c, 1.0f);
    glMaterialfv(face, GL_DIFFUSE, c);
}

} // namespace

std::vector<float> facetOrientationColours(const Geometry& geometry, const Matrix4x4* normalMatrix, const QColor& base,
                                           const QColor& down)
{
    // A vertex that no facet uses keeps the zeros set here.
    std::vector<float> colours(std::size_t(geometry.getVertexCount()) * 4, 0.0f);
    float baseRgba[4];
    float downRgba[4];
    gl::toGlColor(base, baseRgba, 1.0f);
    gl::toGlColor(down, downRgba, 1.0f);
    for (std::uint64_t f = 0; f < geometry.getFacetCount(); ++f) {
        const FacetVertexIndices facet = geometry.getFacetIndices(f);
        Point3D normal = geometry.getFacetNormal(f);
        if (normalMatrix)
            normal.transformNormal(*normalMatrix);
        // The small tolerance keeps upright walls in the base colour despite rounding: a normal z
        // of -0.00005 counts as upright, -0.5 as downward.
        const float* colour = normal.z < -1e-4 ? downRgba : baseRgba;
        // Facets sharing a vertex overwrite each other, so the last facet decides its colour.
        // Vertex 5 fills floats 20 to 23; an index past the vertex count is skipped, as it would
        // write outside the array.
        for (std::uint64_t v : facet.vertices)
            if (v < geometry.getVertexCount())
                std::copy(colour, colour + 4, colours.begin() + std::ptrdiff_t(v * 4));
    }
    return colours;
}

Drawing_Geometry::Drawing_Geometry(Drawing_ViewScene* scene, Geometry* geometry, int kind)
    : m_scene(scene), m_geometry(geometry), m_kind(kind)
{
}

Drawing_Geometry::~Drawing_Geometry()
{
    removeColorBuffer();
}

void Drawing_Geometry::copyStateFrom(const Drawing& other)
{
    Drawing::copyStateFrom(other);
    // Both drawings then point at the same mesh, but each keeps its own colour buffer.
    if (const auto* g = dynamic_cast<const Drawing_Geometry*>(&other)) {
        m_scene = g->m_scene;
        m_geometry = g->m_geometry;
        m_selected = g->m_selected;
        m_kind = g->m_kind;
    }
}

const Drawing_GeometryCollection* Drawing_Geometry::options() const
{
    return dynamic_cast<const Drawing_GeometryCollection*>(parent());
}

void Drawing_Geometry::draw()
{
    const Drawing_GeometryCollection* c = options();
    if (!isVisible() || !m_geometry || !c)
        return;
    if (c->showPoints())
        drawPoints();
    // The hidden-line pass is only needed without a rendered surface, since the surface itself
    // covers the lines behind it.
    if (c->showWireframe() && c->removeHiddenLines() && !c->showRendered())
        drawHiddenLineWireframe();
    else if (c->showWireframe())
        drawWireframe();
    // A reload (new placement, normals flipped) builds the mesh's drawn form anew.
    if (m_colourBuffer && m_coloursForm != m_geometry->drawnFormVersion())
        loadColorBuffer();
    // With wireframe and rendering both on, part geometry gets lines and surface, while a support
    // tab gets lines only.
    if (c->showRendered() && (m_kind == kPartGeometry || !c->showWireframe()))
        drawSurface();
}

void Drawing_Geometry::drawMesh(VertexData* colours, bool filled) const
{
    const bool quick = m_scene && m_scene->isQuickDrawing();
    // The window is asked for only when filling at rest. It has to live in this scope, because
    // draw receives a pointer to it.
    const std::optional<PixelWindow> window = filled && !quick ? gl::fillWindow() : std::nullopt;
    // The budget is clamped at 0 before the cast, since -1 would become 4294967295 as an unsigned
    // number.
    m_geometry->draw(quick, quick ? std::uint32_t(std::max(m_scene->drawingBudget(), 0)) : 0, colours,
                     window ? &*window : nullptr);
}

void Drawing_Geometry::drawPoints() const
{
    setFog(m_scene, true);
    glPushAttrib(GL_POINT_BIT);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPointSize(GLfloat(m_scene ? m_scene->pointSize(2, true) : 2.0));
    // Polygon mode GL_POINT makes the triangles appear as their corners, so the same mesh call
    // serves this pass too.
    glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    gl::setGlColor(toQColor(drawingPreferences().geometryPointsColor()), 1.0f);
    drawMesh(nullptr, false);
    glPopAttrib();
    // GL_POINT_BIT saved the point size and smoothing but not blending, which therefore needs
    // switching off by hand.
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    setFog(m_scene, false);
}

void Drawing_Geometry::drawWireframe() const
{
    setFog(m_scene, true);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    gl::setGlColor(toQColor(drawingPreferences().geometryWireframeColor()), 1.0f);
    drawMesh(nullptr, false);
    setFog(m_scene, false);
}

void Drawing_Geometry::drawHiddenLineWireframe() const
{
    drawWireframe();
    // Faces in the background colour, pushed back, cover the lines behind them.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Without the offset the fill would lie at the same depth as the visible lines and could break
    // them up.
    glPolygonOffset(1.0f, 1.0f);
    gl::setGlColor(toQColor(drawingPreferences().backgroundColor()), 1.0f);
    drawMesh(nullptr, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

// Uses options() without a check, which holds because draw has already returned when there is no
// collection.
void Drawing_Geometry::drawSurface() const
{
    const Drawing_GeometryCollection* c = options();
    const bool offset = c->showWireframe();
    if (offset) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The wireframe is already drawn at this point; pushing the surface back keeps its lines
        // visible on top.
        glPolygonOffset(1.0f, 1.0f);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_FLAT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Two-sided lighting is what gives the GL_BACK material below its effect: with skipBackfaces
    // set, triangles seen from behind turn red.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    const Preferences& p = drawingPreferences();
    const QColor colour = m_selected
                              ? QColor(255, 255, 0)
                              : toQColor(m_kind == kSupportTab ? p.supportTabsColor() : p.geometryRenderedColor());
    const KvProject* project = m_scene ? m_scene->project() : nullptr;
    if (project && project->skipBackfaces()) {
        material(GL_FRONT, colour);
        material(GL_BACK, QColor(255, 0, 0));
    } else {
        material(GL_FRONT_AND_BACK, colour);
    }
    if (c->showDownwardFaces() && m_colourBuffer) {
        glEnableClientState(GL_COLOR_ARRAY);
        // Selected before GL_COLOR_MATERIAL is enabled, because enabling it copies the current
        // colour into the tracked material at once. Only the front follows the colour array, so
        // the back keeps the material set above.
        glColorMaterial(GL_FRONT, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        glColor4f(0, 0, 0, 1);
        drawMesh(m_colourBuffer.get(), true);
        glDisable(GL_COLOR_MATERIAL);
        glDisableClientState(GL_COLOR_ARRAY);
    } else {
        drawMesh(nullptr, true);
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (offset)
        glDisable(GL_POLYGON_OFFSET_FILL);
}

void Drawing_Geometry::loadColorBuffer()
{
    removeColorBuffer();
    if (!m_geometry)
        return;
    const Preferences& p = drawingPreferences();
    const QColor base = toQColor(m_kind == kSupportTab ? p.supportTabsColor() : p.geometryRenderedColor());
    const Matrix4x4* normals = nullptr;
    // Only an unnamed mesh in a scene has its normals put through the part's transform; a named
    // one is judged by its normals as they are.
    if (m_geometry->getName().empty() && m_scene)
        normals = &m_scene->part().geometrySettings().normalTransform();
    const std::vector<float> byRecord = facetOrientationColours(*m_geometry, normals, base, gl::inverseColor(base));
    // The mesh draws fewer vertices than it has records, each a copy of one record.
    const std::vector<std::uint64_t> records = m_geometry->drawnVertexRecords();
    m_coloursForm = m_geometry->drawnFormVersion();
    // Colours are reordered from record order to drawn order. If records starts 7, 2, then floats
    // 28 to 31 go to 0 to 3 and floats 8 to 11 go to 4 to 7.
    m_colours.resize(records.size() * 4);
    for (std::size_t k = 0; k < records.size(); ++k)
        std::copy_n(byRecord.begin() + std::ptrdiff_t(records[k] * 4), 4, m_colours.begin() + std::ptrdiff_t(k * 4));
    const VertexLayout layout = {{VertexAttributeKind::Colour, 16, 0}};
    const auto count = std::uint32_t(m_colours.size() / 4);
    // A buffer object is tried first; when it is unsupported or fails to load, a client array
    // takes over, which is why m_colours has to stay alive after this method.
    if (gl::bufferObjectsSupported()) {
        auto buffer = std::make_unique<VertexBuffer>();
        if (buffer->load(layout, m_colours.data(), count)) {
            m_colourBuffer = std::move(buffer);
            return;
        }
        buffer->release();
    }
    auto array = std::make_unique<VertexArray>();
    array->load(layout, m_colours.data(), count);
    m_colourBuffer = std::move(array);
}

void Drawing_Geometry::removeColorBuffer()
{
    if (m_colourBuffer)
        m_colourBuffer->release();
    // The buffer goes before the floats, as a client array still points at them.
    m_colourBuffer.reset();
    m_colours.clear();
    m_colours.shrink_to_fit();
}

} // namespace kelvora
