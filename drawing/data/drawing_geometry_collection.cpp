/*
 * Keeps the display flags that the mesh drawings look up through their parent, and keeps the
 * colour buffers in step with the downward-faces flag when a mesh is added, the flag is switched
 * or a refresh is asked for. Drawing_Geometries sets placement and winding around the part
 * collection, restores both before the tabs draw, and counts itself modified when either
 * collection is.
 */
#include "drawing/data/drawing_geometry_collection.h"

#include "drawing/data/drawing_geometry.h"
#include "drawing/scene/drawing_view_scene.h"
#include "geometry/cad_io_controller.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <GL/gl.h>

namespace kelvora {

Drawing_GeometryCollection::Drawing_GeometryCollection(Drawing_ViewScene* scene) : m_scene(scene) {}

Drawing_GeometryCollection::~Drawing_GeometryCollection() = default;

void Drawing_GeometryCollection::setFlag(bool& flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    setModified();
}

// The flags are written directly, so no colour buffer is loaded or removed here;
// refreshColourBuffers brings the buffers in line with the copied flag.
void Drawing_GeometryCollection::copyDisplayStateFrom(const Drawing_GeometryCollection& other)
{
    copyStateFrom(other);
    m_rendered = other.m_rendered;
    m_downwardFaces = other.m_downwardFaces;
    m_wireframe = other.m_wireframe;
    m_removeHiddenLines = other.m_removeHiddenLines;
    m_points = other.m_points;
}

Drawing_Geometry* Drawing_GeometryCollection::addGeometry(Geometry* geometry, int kind)
{
    auto* child = new Drawing_Geometry(m_scene, geometry, kind);
    addDrawing(child);
    // Needed at this point because the mesh drawing's own draw only rebuilds a buffer it already
    // has and never creates the first one.
    if (m_downwardFaces)
        child->loadColorBuffer();
    return child;
}

Drawing_Geometry* Drawing_GeometryCollection::findGeometry(const Geometry* geometry) const
{
    // Meshes are matched by address, not by content, and the first match wins.
    for (std::size_t i = 0; i < drawingCount(); ++i)
        if (auto* child = dynamic_cast<Drawing_Geometry*>(drawing(i)); child && child->geometry() == geometry)
            return child;
    return nullptr;
}

Drawing_Geometry* Drawing_GeometryCollection::removeGeometry(const Geometry* geometry)
{
    Drawing_Geometry* child = findGeometry(geometry);
    if (child)
        removeDrawing(child);
    return child;
}

void Drawing_GeometryCollection::deleteGeometry(const Geometry* geometry)
{
    // The drawing is detached before it is deleted, so the collection keeps no dangling pointer.
    // For an unknown mesh this deletes null, which does nothing.
    delete removeGeometry(geometry);
}

void Drawing_GeometryCollection::setShowDownwardFaces(bool on)
{
    if (on == m_downwardFaces)
        return;
    m_downwardFaces = on;
    setModified();
    // A missing scene, project or controller all end in null, and the buffers are then handled
    // here directly.
    ICadIOController* controller = m_scene && m_scene->project() ? m_scene->project()->cadIOController() : nullptr;
    if (controller) {
        if (on)
            controller->loadGeoColorBufferToGraphicsCard(this);
        else
            controller->removeGeoColorBufferFromGraphicsCard(this);
    } else if (on) {
        loadColourBuffers();
    } else {
        removeColourBuffers();
    }
}

void Drawing_GeometryCollection::loadColourBuffers()
{
    for (std::size_t i = 0; i < drawingCount(); ++i)
        if (auto* child = dynamic_cast<Drawing_Geometry*>(drawing(i)))
            child->loadColorBuffer();
}

void Drawing_GeometryCollection::removeColourBuffers()
{
    for (std::size_t i = 0; i < drawingCount(); ++i)
        if (auto* child = dynamic_cast<Drawing_Geometry*>(drawing(i)))
            child->removeColorBuffer();
}

void Drawing_GeometryCollection::refreshColourBuffers()
{
    // Runs even while the flag is off, so no buffer of the old geometry lingers.
    removeColourBuffers();
    if (m_downwardFaces)
        loadColourBuffers();
}

Drawing_Geometries::Drawing_Geometries(Drawing_ViewScene* scene)
    : m_scene(scene), m_partGeometry(new Drawing_GeometryCollection(scene)),
      m_supportTabs(new Drawing_GeometryCollection(scene))
{
    // The members are plain pointers for direct access to the two children; the defaulted
    // destructor does not delete through them.
    addDrawing(m_partGeometry);
    addDrawing(m_supportTabs);
}

Drawing_Geometries::~Drawing_Geometries() = default;

void Drawing_Geometries::draw()
{
    if (!isVisible())
        return;
    const PartGeometrySettings* placement = m_scene ? &m_scene->part().geometrySettings() : nullptr;
    glPushMatrix();
    bool mirrored = false;
    if (placement) {
        // OpenGL applies the last call to a vertex first: centring, then scale, then the turns
        // about X, Y and Z. With the centre at x 50 and scale 2, a vertex at x 60 moves to 10 and
        // then 20 before it is turned.
        glRotated(placement->rotationZ(), 0, 0, 1);
        glRotated(placement->rotationY(), 0, 1, 0);
        glRotated(placement->rotationX(), 1, 0, 0);
        glScaled(placement->signedScaleX(), placement->signedScaleY(), placement->signedScaleZ());
        const KvProject* project = m_scene->project();
        if (placement->centeringGeometry() && project) {
            const Point3D c = project->geometryCollection().getBounds().center();
            glTranslated(-c.x, -c.y, -c.z);
        }
        // One or three mirrored axes reverse the winding of the triangles, while two cancel out.
        // Without the switch to GL_CW, front and back would be swapped in lighting.
        mirrored = (int(placement->mirrorX()) + int(placement->mirrorY()) + int(placement->mirrorZ())) % 2 == 1;
    }
    if (mirrored)
        glFrontFace(GL_CW);
    m_partGeometry->draw();
    if (mirrored)
        glFrontFace(GL_CCW);
    // The placement ends here, so the tabs below draw in untransformed part coordinates.
    glPopMatrix();
    m_supportTabs->draw();
}

void Drawing_Geometries::clearModified()
{
    Drawing::clearModified();
    // Has to cover the same collections as isModified, or the drawing would still report a change
    // after being cleared.
    m_partGeometry->clearModified();
    m_supportTabs->clearModified();
}

bool Drawing_Geometries::isModified() const
{
    return Drawing::isModified() || m_partGeometry->isModified() || m_supportTabs->isModified();
}

void Drawing_Geometries::copyDisplayStateFrom(const Drawing_Geometries& other)
{
    copyStateFrom(other);
    m_partGeometry->copyDisplayStateFrom(*other.m_partGeometry);
    m_supportTabs->copyDisplayStateFrom(*other.m_supportTabs);
}

} // namespace kelvora
