/*
 * Turns a part's placement settings into a matrix, and that matrix into boxes, radii and facets in
 * part coordinates. The setters store a changed value and report it through notifyPart; they
 * recompute no matrix or box themselves. updateTransform therefore has to run before updateBoxes
 * or a facet read, since these use the stored matrices as they stand. The project's geometry is
 * only read, and the matrix is applied to the facets handed out. Tabs come from the part already
 * placed, so they join the boxes and the facet numbering untransformed.
 */
#include "model/part/part_geometry_settings.h"

#include "foundation/math/angles.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

PartGeometrySettings::PartGeometrySettings(Part& part) : m_part(part) {}

// Null when the part has no project, so callers test the result or first check that
// geometryFacetCount() is above 0.
const GeometryCollection* PartGeometrySettings::geometries() const
{
    const KvProject* project = m_part.project();
    return project ? &project->geometryCollection() : nullptr;
}

const GeometryCollection& PartGeometrySettings::tabs() const
{
    return m_part.geometryTabs();
}

void PartGeometrySettings::setScale(double x, double y, double z)
{
    // Zeros are replaced before the comparison, so (0, 1, 1) on an unscaled part counts as no
    // change. A zero factor would also leave the matrix without the inverse that the normals need.
    if (x == 0.0)
        x = 1.0;
    if (y == 0.0)
        y = 1.0;
    if (z == 0.0)
        z = 1.0;
    if (x == m_scaleX && y == m_scaleY && z == m_scaleZ)
        return;
    m_scaleX = x;
    m_scaleY = y;
    m_scaleZ = z;
    notifyPart(true);
}

void PartGeometrySettings::setMirror(bool x, bool y, bool z)
{
    if (x == m_mirrorX && y == m_mirrorY && z == m_mirrorZ)
        return;
    m_mirrorX = x;
    m_mirrorY = y;
    m_mirrorZ = z;
    notifyPart(true);
}

void PartGeometrySettings::setRotation(double x, double y, double z)
{
    if (x == m_rotationX && y == m_rotationY && z == m_rotationZ)
        return;
    m_rotationX = x;
    m_rotationY = y;
    m_rotationZ = z;
    notifyPart(true);
    // copied tabs keep their place on the geometry, so they turn with it
    if (m_part.geometryTabMethod() == 3)
        m_part.setGeometryTabMethod(3, true, false);
}

void PartGeometrySettings::setInverseMilling(bool on)
{
    if (on == m_inverseMilling)
        return;
    m_inverseMilling = on;
    // The boxes stay valid because this flag enters neither updateTransform nor updateBoxes.
    notifyPart(false);
}

void PartGeometrySettings::setCenteringGeometry(bool on)
{
    if (on == m_centeringGeometry)
        return;
    m_centeringGeometry = on;
    notifyPart(false);
}

void PartGeometrySettings::notifyPart(bool invalidateBoxes)
{
    m_part.setModified();
    m_part.onDataSettingsChanged(1, 3, false);
    if (invalidateBoxes)
        m_part.invalidateBoundings();
}

void PartGeometrySettings::updateTransform()
{
    Point3D offset;
    const GeometryCollection* collection = geometries();
    if (m_centeringGeometry && collection && collection->count() > 0) {
        Box3D combined = Box3D::emptyBox();
        for (int i = 0; i < collection->count(); ++i)
            combined.unite(collection->get(i)->getBoundingBox());
        // The offset is applied before scale and rotation, so both act about the box centre. With
        // X from 10 to 30 the offset is -20, and a scale of 2 gives -20 to 20; moving by -20 after
        // scaling would give 0 to 40.
        offset = -combined.center();
    }
    m_transform.setIdentity();
    m_transform.translate(offset);
    m_transform.scale(signedScaleX(), signedScaleY(), signedScaleZ());
    m_transform.rotateX(m_rotationX * DEG_TO_RAD);
    m_transform.rotateY(m_rotationY * DEG_TO_RAD);
    m_transform.rotateZ(m_rotationZ * DEG_TO_RAD);

    m_transform.inverted(m_normalTransform);
    // With row vectors the translation sits in the bottom row, so it is cleared before the
    // transpose would carry it into the last column. A scale of 2 in X then becomes a factor of
    // 0.5 for normals.
    m_normalTransform.clearTranslation();
    m_normalTransform.transpose();
    // Negative when an odd number of the signed scales is negative: a mirror in X alone reflects,
    // mirrors in X and Y together do not, and a mirror in X cancels a negative X factor.
    m_isReflected = m_transform.determinant() < 0.0;
    // the part rebuilds regular tabs on a changed transform once the boxes are known
}

double PartGeometrySettings::updateBoxes()
{
    m_geometryBox = Box3D::emptyBox();
    m_geometryMaxRadius = 0.0;
    if (const GeometryCollection* collection = geometries(); collection && collection->count() > 0) {
        const KvProject* project = m_part.project();
        double radius = 0.0;
        double lowest = 0.0;
        collection->computeExtents(m_geometryBox, m_part.useRotationAxis(), radius, lowest,
                                   project && project->skipBackfaces(), &m_transform);
        m_geometryMaxRadius = std::max(0.0, radius);
        m_geometryLowestZ = lowest;
    }
    const GeometryCollection& tabCollection = tabs();
    m_geometryWithTabsBox = m_geometryBox;
    double tabRadius = 0.0;
    if (tabCollection.count() > 0) {
        // The null matrix leaves the tabs where they are; passing m_transform would place them
        // twice.
        m_geometryWithTabsBox.unite(tabCollection.computeBounds(nullptr));
        tabRadius = std::max(0.0, tabCollection.maxDistanceFromXAxis(nullptr));
    }
    m_maxRadiusWithTabs = std::max(tabRadius, m_geometryMaxRadius);
    // Only the tabs' radius is returned, 0 without tabs. With tabs at 8 and geometry at 10 it
    // returns 8, while m_maxRadiusWithTabs holds 10.
    return tabRadius;
}

// Writes the fields directly, so the part gets no notification. The matrices and boxes come along
// with the settings they were built from, and m_part stays bound to its own part.
void PartGeometrySettings::copyFrom(const PartGeometrySettings& other)
{
    m_scaleX = other.m_scaleX;
    m_scaleY = other.m_scaleY;
    m_scaleZ = other.m_scaleZ;
    m_mirrorX = other.m_mirrorX;
    m_mirrorY = other.m_mirrorY;
    m_mirrorZ = other.m_mirrorZ;
    m_rotationX = other.m_rotationX;
    m_rotationY = other.m_rotationY;
    m_rotationZ = other.m_rotationZ;
    m_inverseMilling = other.m_inverseMilling;
    m_centeringGeometry = other.m_centeringGeometry;
    m_isReflected = other.m_isReflected;
    m_transform = other.m_transform;
    m_normalTransform = other.m_normalTransform;
    m_geometryBox = other.m_geometryBox;
    m_geometryWithTabsBox = other.m_geometryWithTabsBox;
    m_maxRadiusWithTabs = other.m_maxRadiusWithTabs;
    m_geometryMaxRadius = other.m_geometryMaxRadius;
}

std::size_t PartGeometrySettings::geometryFacetCount() const
{
    const GeometryCollection* collection = geometries();
    return collection ? collection->facetTotal() : 0;
}

std::size_t PartGeometrySettings::tabFacetCount() const
{
    return tabs().facetTotal();
}

std::size_t PartGeometrySettings::facetCount() const
{
    return geometryFacetCount() + tabFacetCount();
}

// With 100 geometry facets, index 99 is the last of them and index 100 is tab facet 0. Without a
// project the geometry count is 0, so each index goes to the tabs and the null collection is never
// reached.
void PartGeometrySettings::facet(std::size_t index, Facet& out, bool withNormal) const
{
    const std::size_t geometryCount = geometryFacetCount();
    if (index >= geometryCount) {
        tabs().getFacet(index - geometryCount, out, withNormal);
        return;
    }
    geometries()->getFacet(index, out, withNormal);
    out.vertex0.transform(m_transform);
    out.vertex1.transform(m_transform);
    // The vertex order is not swapped for a reflected transform, so the winding reverses while the
    // normal keeps its side; isReflected() tells callers.
    out.vertex2.transform(m_transform);
    if (withNormal)
        out.normal.transformNormal(m_normalTransform);
}

// Rely only on out.normal: the geometry branch places no vertices, unlike facet().
void PartGeometrySettings::facetNormal(std::size_t index, Facet& out) const
{
    const std::size_t geometryCount = geometryFacetCount();
    if (index >= geometryCount) {
        tabs().getFacet(index - geometryCount, out, true);
        return;
    }
    geometries()->getFacetNormal(index, out);
    out.normal.transformNormal(m_normalTransform);
}

} // namespace kelvora
