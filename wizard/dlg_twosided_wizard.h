#pragma once
// The two-sided wizard: the model is machined from the top, the block is turned over by hand
// about X and machined again. The block gets a frame round the model; the second side is a copy
// of the first part turned 180 degrees about X with its areas mirrored in Y.

#include "wizard/dlg_wizard_base.h"

#include "foundation/math/box3d.h"

namespace kelvora {

class Wizard3DMachiningPage;
class Wizard3DTwoSidedMaterialPage;
class WizardContouringPage;
class WizardFinishingPage;
class WizardRoughingPage;
class WizardSendToMachinePage;
class WizardStartPage;

class DlgTwosidedWizard : public DlgWizardBase {
    Q_OBJECT

public:
    DlgTwosidedWizard(QWidget* parent, Wizard* runner, KvProject* project);

    void completeProject() override;
    void removeExtraSides() override;
    OperationBase* createOperation(Part* part, const QString& name) override;
    void syncCutterToNextPages(WizardPageBase* page) override;
    void updateMaterialBlock() override;

    // The geometry's X and Y range with its Z range including the tabs, widened on each side by
    // 1.35 x the largest cutter-grid margin of the part's operations in that direction.
    static Box3D geometryBox(const Part* part);
    // The room left on each side for the cutter in X or Y: 1.35 x the largest cutter-grid margin.
    static double cutterSpace(const Part* part, bool inX);
    // A custom block of the given height round the geometry box, centred on it, with the frame
    // of the preferences; every 3D operation machines from the block top down to depth.
    static void placeBlockAroundGeometry(Part* part, double blockHeight, double depth);
    static void placeSecondSide(const Part* first, Part* second);
    static void copyFlippedBlock(const Part* first, Part* second);
    void copyFlippedAreas(const Part* first, Part* second);
    // The space around the geometry lies at the side's milling depth (the highest area bottom
    // of its operations), not at the block's bottom: a contour-only operation runs at that
    // level, which must lie within its area or it has no toolpath.
    static void setAmbientToMillingDepth(Part* part);

    Wizard3DMachiningPage* geometryPage() const { return m_geometryPage; }
    Wizard3DTwoSidedMaterialPage* materialPage() const { return m_materialPage; }
    WizardRoughingPage* roughingPage() const { return m_roughingPage; }
    WizardFinishingPage* finishingPage() const { return m_finishingPage; }
    WizardContouringPage* contouringPage() const { return m_contouringPage; }
    WizardSendToMachinePage* sendPage() const { return m_sendPage; }

private:
    WizardStartPage* m_startPage;
    Wizard3DMachiningPage* m_geometryPage;
    Wizard3DTwoSidedMaterialPage* m_materialPage;
    WizardRoughingPage* m_roughingPage;
    WizardFinishingPage* m_finishingPage;
    WizardContouringPage* m_contouringPage;
    WizardSendToMachinePage* m_sendPage;
};

} // namespace kelvora
