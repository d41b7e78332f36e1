#pragma once
// The material step of the basic 3D wizard: the block (geometry box, upper half or custom sizes
// centred on the geometry in XY with its top at the geometry's top), the support tabs and the
// workpiece zero point (nine positions in XY, three in Z). Every choice is written into part 0
// at once; the zero point only when one of its buttons is clicked.

#include "wizard/wizard_page_base.h"

#include <memory>

class LineEditDoubleDistance;
class LineEditInt;
class QButtonGroup;
class QPushButton;
class RadioGroup;

namespace kelvora {

class GeoSingleSidedMaterialPageController;
class MaterialBlock;

class Wizard3DSingleSidedMaterialPage : public WizardPageBase {
    Q_OBJECT

public:
    explicit Wizard3DSingleSidedMaterialPage(DlgWizardBase* dialog);
    ~Wizard3DSingleSidedMaterialPage() override;

    GeoSingleSidedMaterialPageController* controller() const { return m_controller.get(); }

    // Check the button of the id (also a disabled one) without running a slot of the page.
    void setDimensionsChoice(int id);
    void setSupportsChoice(int id);
    void setZeroPointXY(int code);
    void setZeroPointZ(int id);

    // Applies the dimensions choice to the part (block may be null) and shows its sizes.
    void updateMaterialBlock(const MaterialBlock* block);
    void applySupportChoice();
    void showNumberOfTabs();

    void initializePage() override;
    bool validatePage() override;
    void applyValues() override;
    void afterBack() override;

    RadioGroup* dimensionsGroup() const { return m_dimensionsGroup; }
    RadioGroup* supportsGroup() const { return m_supportsGroup; }
    RadioGroup* zeroPointXYGroup() const { return m_zeroPointXYGroup; }
    RadioGroup* zeroPointZGroup() const { return m_zeroPointZGroup; }
    LineEditDoubleDistance* editDimX() const { return m_editDimX; }
    LineEditDoubleDistance* editDimY() const { return m_editDimY; }
    LineEditDoubleDistance* editDimZ() const { return m_editDimZ; }
    LineEditInt* textNumTabs() const { return m_textNumTabs; }

protected:
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override;

private slots:
    void onEditSegmentValue();
    void onButtonSetSegment();
    void onButtonCustomSupports();
    void onRadioSegment();
    void onRadioSupports();
    void onRadioZeroPoint();
    void onFocusOutSegmentEditField();

private:
    std::unique_ptr<GeoSingleSidedMaterialPageController> m_controller;
    RadioGroup* m_dimensionsGroup;
    RadioGroup* m_supportsGroup;
    RadioGroup* m_zeroPointXYGroup;
    RadioGroup* m_zeroPointZGroup;
    LineEditDoubleDistance* m_editDimX = nullptr;
    LineEditDoubleDistance* m_editDimY = nullptr;
    LineEditDoubleDistance* m_editDimZ = nullptr;
    LineEditInt* m_textNumTabs = nullptr;
    QPushButton* m_btnDimensions = nullptr;
    QPushButton* m_btnTabsCustom = nullptr;
    bool m_blockEdited = false;
};

} // namespace kelvora
