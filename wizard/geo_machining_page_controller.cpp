/*
 * Carries the geometry placement of part 0 between the project and the 3D geometry step.
 * loadValues copies scale, rotation and centring into the page, and storeValues writes back the
 * values that differ. m_placementChanged links the ways a placement can change: browseGeometry
 * raises it at once, storeValues raises it on a difference, and storeValues then resets block and
 * areas, leaves the reset flag in the wizard's field store and clears it. Orientation codes are a
 * shorthand for rotations and are worked out from the angles, not stored.
 */
#include "wizard/geo_machining_page_controller.h"

#include "wizard/i_wizard_shell.h"
#include "wizard/wizard.h"
#include "wizard/wizard_3d_machining_page.h"

#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <QApplication>

#include <cmath>

namespace kelvora {

namespace {

// Below this a page value counts as the part's own (the edits round what they show).
constexpr double kPlacementTol = 1e-6;

bool differs(double a, double b)
{
    // An angle of 33.3333333 shown as 33.333333 is off by about 3e-7 and counts as unchanged, so
    // passing through the step does not overwrite the part or reset its block.
    return std::fabs(a - b) > kPlacementTol;
}

} // namespace

GeoMachiningPageController::GeoMachiningPageController(Wizard* wizard, KvProject* project, Wizard3DMachiningPage* page)
    : PageControllerBase(wizard, project, page), m_page(page)
{
}

Part* GeoMachiningPageController::part() const
{
    // The methods here use the result without a null check, so the project must hold a part before
    // the step is loaded or stored.
    return m_project->part(0);
}

std::array<double, 3> GeoMachiningPageController::orientationRotations(int code)
{
    switch (code) {
    case 1: return {180.0, 0.0, 0.0};
    case 2: return {0.0, 90.0, 0.0};
    case 3: return {0.0, -90.0, 0.0};
    case 4: return {-90.0, 0.0, 0.0};
    case 5: return {90.0, 0.0, 0.0};
    default: return {0.0, 0.0, 0.0};
    }
}

void GeoMachiningPageController::applyOrientation(int code)
{
    const std::array<double, 3> r = orientationRotations(code);
    // Touches the page's edits only; the part keeps its old rotation until storeValues compares
    // the two.
    m_page->setRotation(r[0], r[1], r[2]);
}

int GeoMachiningPageController::orientationCode() const
{
    // Exact comparison works because storeValues leaves the part's angles alone when the page
    // differs by rounding only. Angles of 90, 0, 0 give code 5, while 45, 0, 0 match nothing and
    // give 0.
    const PartGeometrySettings& g = part()->geometrySettings();
    for (int code = 0; code < 6; ++code) {
        const std::array<double, 3> r = orientationRotations(code);
        if (g.rotationX() == r[0] && g.rotationY() == r[1] && g.rotationZ() == r[2])
            return code;
    }
    return 0;
}

bool GeoMachiningPageController::isGeometryPresent() const
{
    return m_project->geometryCollection().count() > 0;
}

bool GeoMachiningPageController::validate()
{
    return m_wizard->checkProject();
}

void GeoMachiningPageController::loadValues()
{
    Part* p = part();
    const PartGeometrySettings& g = p->geometrySettings();
    const bool present = isGeometryPresent();
    if (present)
        m_page->scaleGui().setScaling(m_project->geometryBoundingBox(), g.scaleX(), g.scaleY(), g.scaleZ(),
                                      m_project->useDimensionScalingForGeometry());
    else
        m_page->scaleGui().showValues(1.0, 1.0, 1.0, false);
    m_page->setOrientation(orientationCode());
    // Set in addition to the orientation: for angles that match no code the choice above is 0, and
    // the edits must still show the part's real rotation.
    m_page->setRotation(g.rotationX(), g.rotationY(), g.rotationZ());
    if (m_wizard->usesRotationAxis())
        m_page->setCentreGeometry(g.centeringGeometry());
    // get(0) needs a non-empty collection, so path and information page are left alone while no
    // geometry is loaded.
    if (present) {
        m_page->setGeometryFile(QString::fromStdString(m_project->geometryCollection().get(0)->getFilePath()));
        m_wizard->showPartInformationPage(PartInformationGeometry);
    }
    m_firstLoad = false;
}

void GeoMachiningPageController::storeValues()
{
    Part* p = part();
    PartGeometrySettings& g = p->geometrySettings();

    double rx = 0.0, ry = 0.0, rz = 0.0;
    m_page->getRotation(rx, ry, rz);
    if (differs(rx, g.rotationX()) || differs(ry, g.rotationY()) || differs(rz, g.rotationZ())) {
        m_placementChanged = true;
        g.setRotation(rx, ry, rz);
    }

    double fx = 1.0, fy = 1.0, fz = 1.0;
    m_page->scaleGui().getScaleFactors(fx, fy, fz, false, false, false);
    m_project->setUseDimensionScalingForGeometry(m_page->scaleGui().isDimensionsMode());
    if (differs(fx, g.scaleX()) || differs(fy, g.scaleY()) || differs(fz, g.scaleZ())) {
        m_placementChanged = true;
        g.setScale(fx, fy, fz);
    }

    if (m_wizard->usesRotationAxis() && m_page->centreGeometry() != g.centeringGeometry()) {
        g.setCenteringGeometry(m_page->centreGeometry());
        m_placementChanged = true;
    }

    // The bounds must follow the new rotation and scale before the block is reset, and are
    // computed again below because the reset changes the block method and the operation areas.
    p->updateBoundings(true);
    if (m_placementChanged) {
        resetBlockAndAreas();
        m_wizard->fieldStore().set(wizard_field::reset, true);
        p->updateBoundings(true);
        m_placementChanged = false;
    }
    m_wizard->refreshViewsAndTree();
}

void GeoMachiningPageController::resetBlockAndAreas()
{
    // The block goes back to method 0 first, since the areas are then reset to that block.
    // Operations that are not of type Operation are skipped.
    Part* p = part();
    p->setMaterialBlockMethod(0);
    for (OperationBase* operation : p->allOperations())
        if (auto* geometryOperation = dynamic_cast<Operation*>(operation))
            geometryOperation->resetAreaToBlock();
}

bool GeoMachiningPageController::browseGeometry()
{
    std::string chosen;
    std::unique_ptr<Geometry> geometry =
        m_wizard->shell()->loadGeometryFile(*m_project, QApplication::activeWindow(), &chosen);
    if (!geometry)
        return false;
    // Read before the geometry is moved into the project, as the pointer is empty afterwards. The
    // chosen name stands in when the geometry carries no path.
    const std::string path = geometry->getFilePath().empty() ? chosen : geometry->getFilePath();
    // The new file takes the place of whatever geometry the project held.
    m_project->removeAllGeometries(false);
    m_project->addGeometry(std::move(geometry));

    Part* p = part();
    m_page->setGeometryFile(QString::fromStdString(path));
    m_page->scaleGui().setScaling(m_project->geometryBoundingBox(), 1.0, 1.0, 1.0,
                                  m_project->useDimensionScalingForGeometry());
    p->geometrySettings().setRotation(0.0, 0.0, 0.0);
    // A new file counts as a changed placement even if its rotation and scale equal the old ones,
    // so the next storeValues still tells the material step to start over.
    m_placementChanged = true;
    m_page->setOrientation(0);
    m_page->setRotation(p->geometrySettings().rotationX(), p->geometrySettings().rotationY(),
                        p->geometrySettings().rotationZ());
    if (Part* active = m_project->activePart())
        active->updateBoundings(true);
    resetBlockAndAreas();
    m_wizard->refreshViewsAndTree();
    m_wizard->showPartInformationPage(PartInformationGeometry);
    return true;
}

} // namespace kelvora
