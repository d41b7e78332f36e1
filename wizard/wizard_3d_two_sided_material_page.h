#pragma once
// The material step of the two-sided wizard: the block's X and Y sizes follow from the
// geometry, the cutter room and the frame of the preferences; the user types the exact block
// thickness, chooses the support tabs and the milling depth of each side (half the block by
// default). Height and depth reach the part when the page is applied.

#include "wizard/wizard_page_base.h"

#include <memory>
#include <vector>

class LabelDoubleDistance;
class LineEditDoubleDistance;
class LineEditInt;
class QPushButton;
class RadioGroup;

namespace kelvora {

struct Box3D;
class GeoTwoSidedMaterialPageController;
class MaterialBlock;
class Part;

class Wizard3DTwoSidedMaterialPage : public WizardPageBase {
    Q_OBJECT

public:
    explicit Wizard3DTwoSidedMaterialPage(DlgWizardBase* dialog);
    ~Wizard3DTwoSidedMaterialPage() override;

    GeoTwoSidedMaterialPageController* controller() const { return m_controller.get(); }

    // ---- for the controller ----
    void setModelSize(const Box3D& geometryBox);
    void setBlockValues(const Box3D& geometryBox, double spaceX, double spaceY, const MaterialBlock& block);
    void setDepth(double depth);
    double depth() const;
    double blockHeight() const;

    void initializePage() override;
    bool validatePage() override;
    void applyValues() override;
    void afterBack() override;

    RadioGroup* supportsGroup() const { return m_supportsGroup; }
    RadioGroup* depthGroup() const { return m_depthGroup.get(); }
    LineEditDoubleDistance* editDimZ() const { return m_editDimZ; }
    LineEditDoubleDistance* editDepth() const { return m_editDepth; }
    LabelDoubleDistance* textBlockX() const { return m_textBlockX; }
    LabelDoubleDistance* textBlockY() const { return m_textBlockY; }
    // Whether the sum of the X and Y rows (geometry, cutter room, frame) is shown.
    bool showsBlockFormula() const;

protected:
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override;

private slots:
    void onRadioSupports();
    void onRadioDepth();
    void onButtonCustomSupports();
    void onEditSegmentValueZ();

private:
    double defaultDepth() const;
    void syncDepthChoice();
    void applyDefaultDepth();
    void applySupportChoice();
    void showNumberOfTabs();

    std::unique_ptr<GeoTwoSidedMaterialPageController> m_controller;
    RadioGroup* m_supportsGroup;
    std::unique_ptr<RadioGroup> m_depthGroup;
    Part* m_part;
    LabelDoubleDistance* m_textModel[3] = {};
    LabelDoubleDistance* m_textGeoX = nullptr;
    LabelDoubleDistance* m_textGeoY = nullptr;
    LabelDoubleDistance* m_textSpaceX = nullptr;
    LabelDoubleDistance* m_textSpaceY = nullptr;
    LabelDoubleDistance* m_textFloatX = nullptr;
    LabelDoubleDistance* m_textFloatY = nullptr;
    LabelDoubleDistance* m_textBlockX = nullptr;
    LabelDoubleDistance* m_textBlockY = nullptr;
    std::vector<QWidget*> m_formulaWidgets;
    LineEditDoubleDistance* m_editDimZ = nullptr;
    LineEditDoubleDistance* m_editDepth = nullptr;
    LineEditInt* m_textNumTabs = nullptr;
    QPushButton* m_btnTabsCustom = nullptr;
};

} // namespace kelvora
