#pragma once
// The controller of the 3D wizards' geometry step: reads the part's geometry placement into the
// page, loads a geometry file in place of the project's geometry, turns a top-surface choice
// into rotations, and writes scaling, rotation and centring back into part 0. A changed
// placement resets the block to the whole geometry and tells the material step to start over.

#include "wizard/page_controller_base.h"

#include <array>

namespace kelvora {

class Wizard3DMachiningPage;

class GeoMachiningPageController : public PageControllerBase {
    Q_OBJECT

public:
    GeoMachiningPageController(Wizard* wizard, KvProject* project, Wizard3DMachiningPage* page);

    void loadValues() override;
    void storeValues() override;

    // The page's Browse: false when the user cancelled or the file did not load (the loading
    // has reported why).
    bool browseGeometry();
    // Sets the page's rotation edits for an orientation code (0 top … 5 back).
    void applyOrientation(int code);
    // The code whose rotations equal the part's exactly, else 0.
    int orientationCode() const;
    bool isGeometryPresent() const;
    bool validate();

    // Degrees about X, Y, Z of an orientation code; top for an unknown code.
    static std::array<double, 3> orientationRotations(int code);

private:
    Part* part() const;
    // Block method 0 (whole geometry) and every operation of part 0 machines the whole block.
    void resetBlockAndAreas();

    Wizard3DMachiningPage* m_page;
    bool m_placementChanged = false;
};

} // namespace kelvora
