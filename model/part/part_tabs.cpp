// The geometry tabs a part holds: adding, removing, copying and reorienting tab solids, and
// the four tab methods (none, regular, special, copy of the first part) with the rebuilds
// they trigger.

#include "model/part/part.h"

#include "model/part/drawing_scene.h"
#include "foundation/math/angles.h"
#include "geometry/cad_io_controller.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "model/project/kv_project.h"
#include "model/part/orientation.h"
#include "model/part/part_geometry_settings.h"

#include <cmath>

namespace kelvora {

namespace {

// Keeps the part's tab solids, their drawings and their graphics buffers in step while tabs are
// added, removed, copied or turned. setGeometryTabMethod() drives the rebuilds: it compares a hash
// of the tabs before and after, and only a real change of tabs or method goes on to mark the part
// modified. Changes to the project's first part are then passed to the parts that copy its tabs.
// Adding a tab also stores an orientation class, which the two queries for aligned and free tabs
// read later.
bool isMultipleOf(double angle, double step)
{
    const double r = std::fmod(angle, step);
    // fmod can end just below the step when the angle falls slightly short of a multiple:
    // 179.9999999 leaves 89.9999999 for a step of 90, which only the second test accepts. The
    // absolute values cover negative angles, whose remainder is negative.
    return std::abs(r) <= 1e-6 || std::abs(std::abs(r) - step) <= 1e-6;
}

double into360(double angle)
{
    // fmod keeps the sign of the angle, so -90 stays -90 here and becomes 270 below.
    double a = std::fmod(angle, 360.0);
    if (a < 0.0)
        a += 360.0;
    return a;
}

bool near360(double a, double target)
{
    // Compares across the wrap as well: 359.9999999 matches a target of 0 through the second test.
    return std::abs(a - target) <= 1e-6 || std::abs(a - target - 360.0) <= 1e-6 || std::abs(a - target + 360.0) <= 1e-6;
}

std::unique_ptr<Geometry> plainCopy(const Geometry& source)
{
    GeometryBuilder builder;
    builder.appendVertexRecords(source);
    builder.setName(source.getName());
    std::unique_ptr<Geometry> copy = builder.createGeometry();
    if (!copy)
        return nullptr;
    // The builder received only vertex records and the name, so placement, tab data and bounding
    // box are carried over separately.
    copy->setMatrix(source.getMatrix());
    copy->setTabShape(source.getTabShape());
    copy->setTabType(source.getTabType());
    copy->setBoundingBox(source.getBoundingBox());
    return copy;
}

} // namespace

// The tests overlap, so their order matters: angles of 90, 0, 90 would pass both and get class 1.
// The Z angle is free in class 1, so 90, 0, 37 belongs there too, while 0, 0, 90 gives 2 and 0, 0,
// 45 gives 3.
int Part::tabOrientationClass(const Matrix4x4& matrix)
{
    const Point3D angles = Orientation::anglesOfMatrix(matrix);
    if (near360(into360(angles.x), 90.0) && near360(into360(angles.y), 0.0))
        return 1;
    if (isMultipleOf(angles.x, 90.0) && isMultipleOf(angles.y, 90.0) && isMultipleOf(angles.z, 90.0))
        return 2;
    return 3;
}

bool Part::hasAxisAlignedTabs() const
{
    for (int i = 0; i < m_geometryTabs.count(); ++i)
        if (m_geometryTabs.get(i)->getTabType() == 2)
            return true;
    return false;
}

bool Part::hasFreeTabs() const
{
    for (int i = 0; i < m_geometryTabs.count(); ++i)
        if (m_geometryTabs.get(i)->getTabType() == 3)
            return true;
    return false;
}

// Takes over the tab, as copyGeometryTabsFrom() releases its pointer into this call. The class is
// stored before the scenes and the collection receive the tab.
void Part::addGeometryTab(Geometry* tab)
{
    if (!tab)
        return;
    tab->setTabType(tabOrientationClass(tab->getMatrix()));
    for (auto& scene : m_scenes)
        scene->addGeometryDrawing(tab);
    m_geometryTabs.addGeometry(tab);
    invalidateBoundings();
}

// A tab that this collection does not hold is ignored, so the scenes are not asked to drop it
// either.
void Part::removeGeometryTab(Geometry* tab)
{
    if (!tab || !m_geometryTabs.contains(tab))
        return;
    for (auto& scene : m_scenes)
        scene->removeGeometryDrawing(tab);
    m_geometryTabs.removeGeometry(tab);
    invalidateBoundings();
}

// Leaves the boundings as they are; the callers invalidate them. Drawings and graphics data are
// removed first because both steps still need the filled collection.
void Part::clearGeometryTabs()
{
    if (m_geometryTabs.count() == 0)
        return;
    for (auto& scene : m_scenes)
        for (int i = 0; i < m_geometryTabs.count(); ++i)
            scene->removeGeometryDrawing(m_geometryTabs.get(i));
    ICadIOController* controller = m_project ? m_project->cadIOController() : nullptr;
    if (controller)
        controller->removeGeoFromGraphicsCard(&m_geometryTabs);
    m_geometryTabs.clear();
}

void Part::removeAllGeometryTabs()
{
    if (m_geometryTabs.count() == 0)
        return;
    clearGeometryTabs();
    invalidateBoundings();
    updateBoundings(true);
}

// Returns false if nothing had to be done, and true once the old tabs have been replaced, even if
// the other part has none. The test for the same part must come first, or the part would delete
// the tabs it is about to copy.
bool Part::copyGeometryTabsFrom(const Part& other)
{
    if (&other == this || m_geometryTabs.equals(other.m_geometryTabs))
        return false;
    removeAllGeometryTabs();
    ICadIOController* controller = m_project ? m_project->cadIOController() : nullptr;
    for (int i = 0; i < other.m_geometryTabs.count(); ++i) {
        Geometry* source = other.m_geometryTabs.get(i);
        std::unique_ptr<Geometry> copy = controller ? controller->copyGeoToGraphicsCard(source) : plainCopy(*source);
        if (copy)
            addGeometryTab(copy.release());
    }
    return true;
}

void Part::reorientGeometryTab(Geometry* tab, const Matrix4x4& matrix)
{
    if (!tab)
        return;
    // The vertices already include the old placement, so they are moved by the difference only:
    // from a shift of 10 to a shift of 25 they move by 15. The new matrix is stored after this,
    // since the inverse needs the old one.
    Matrix4x4 move;
    tab->getMatrix().inverted(move);
    move.multiply(matrix);
    tab->transform(move);
    ICadIOController* controller = m_project ? m_project->cadIOController() : nullptr;
    if (controller)
        controller->updateGeoOnGraphicsCard(tab);
    else
        tab->reloadBuffers();
    tab->setMatrix(matrix);
    tab->updateBounds();
    invalidateBoundings();
}

void Part::setGeometryTabMethod(int method, bool force, bool quiet)
{
    if (m_ownsDefaultOperations) {
        m_geometryTabMethod = method;
        return;
    }
    // Method 2 always goes on, even when it is already set. For the others a repeated call does
    // nothing unless forced.
    if (method == m_geometryTabMethod && method != 2 && !force)
        return;
    const std::size_t before = m_geometryTabs.hash();
    const int oldMethod = m_geometryTabMethod;
    m_geometryTabMethod = method;
    switch (method) {
    case 0: clearGeometryTabs(); break;
    case 1:
        clearGeometryTabs();
        if (useRotationAxis())
            m_geometryTabSettings.addCylinderTabs();
        else
            m_geometryTabSettings.addBlockTabs();
        break;
    case 3: {
        Part* first = m_project ? m_project->part(0) : nullptr;
        if (!first || first == this)
            break;
        // While copying, the method reads as 0, so the bounding update inside
        // removeAllGeometryTabs() does not run with method 3 already set.
        m_geometryTabMethod = 0;
        copyGeometryTabsFrom(*first);
        m_geometryTabMethod = 3;
        const PartGeometrySettings& theirs = first->geometrySettings();
        const PartGeometrySettings& mine = *m_geometrySettings;
        for (int i = 0; i < m_geometryTabs.count(); ++i) {
            Geometry* tab = m_geometryTabs.get(i);
            // A copy of the matrix is turned: first the rotation of the first part is taken out,
            // then this part's own is put in. The tab must keep its old matrix until
            // reorientGeometryTab() has computed the difference.
            Matrix4x4 m = tab->getMatrix();
            m.unrotateXYZ(theirs.rotationX() * DEG_TO_RAD, theirs.rotationY() * DEG_TO_RAD,
                          theirs.rotationZ() * DEG_TO_RAD);
            m.rotateXYZ(mine.rotationX() * DEG_TO_RAD, mine.rotationY() * DEG_TO_RAD, mine.rotationZ() * DEG_TO_RAD);
            reorientGeometryTab(tab, m);
        }
        break;
    }
    default: break;
    }
    const bool tabsChanged = m_geometryTabs.hash() != before;
    if (tabsChanged)
        invalidateBoundings();
    // A forced rebuild that gave the same tabs ends here, without marking the part modified or
    // reaching other parts.
    if (!tabsChanged && method == oldMethod) {
        updateBoundings(true);
        return;
    }
    if (quiet) {
        updateBoundings(true);
        return;
    }
    setModified();
    if (tabsChanged)
        invalidateGridsNeedingGeometry();
    updateBoundings(true);
    // The call is forced because those parts already have method 3. The recursion stops after one
    // level, as none of them is the first part.
    if (m_project && m_project->part(0) == this)
        for (Part* other : m_project->parts())
            if (other != this && other->geometryTabMethod() == 3)
                other->setGeometryTabMethod(3, true, false);
}

void Part::updateRegularTabs()
{
    if (m_geometryTabMethod != 1)
        return;
    if (!m_boundingsValid)
        computeDataBoxes();
    // Forced, since method 1 is already set and the call would otherwise return at once.
    setGeometryTabMethod(1, true, false);
}

} // namespace kelvora
