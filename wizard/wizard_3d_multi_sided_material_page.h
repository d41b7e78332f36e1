#pragma once
// The material step of the multi-sided and rotary wizards: a box block, or a cylinder about X
// when the number of sides needs one (or the rotary wizard asks for it), the support tabs, the
// XZ zero point (X min, centre or max; on the rotation axis or at the block top) and the
// milling depth, with a second depth for sides 2 and 4 of a four-sided project.

#include "wizard/wizard_page_base.h"

#include <memory>

class CheckBox;
class LineEditDoubleDistance;
class LineEditInt;
class QLabel;
class QPushButton;
class QStackedWidget;
class RadioGroup;

namespace kelvora {

class GeoMultiSidedMaterialPageController;
class MaterialBlock;

class Wizard3DMultiSidedMaterialPage : public WizardPageBase {
    Q_OBJECT

public:
    explicit Wizard3DMultiSidedMaterialPage(DlgWizardBase* dialog);
    ~Wizard3DMultiSidedMaterialPage() override;

    GeoMultiSidedMaterialPageController* controller() const { return m_controller.get(); }

    // ---- for the controller: these apply what they set ----
    void setZeroPointXZ(int code);
    void setDimensionsChoice(int id);
    void setSupportsChoice(int id);
    void setDepth(double depth);
    void setSideDepth(double depth);
    double depth() const;
    double sideDepth() const;
    int supportsChoice() const;
    int dimensionsChoice() const;

    // ---- for the wizard dialogs ----
    void updateMaterialBlock(const MaterialBlock* block);
    void applySupportChoice();

    void initializePage() override;
    bool validatePage() override;
    void applyValues() override;
    void afterBack() override;

    // Whether the cylinder layout of the dimensions shows.
    bool showsCylinderLayout() const;
    bool isCylinderShape() const;
    RadioGroup* zeroPointXZGroup() const { return m_zeroPointXZGroup; }
    RadioGroup* depthGroup() const { return m_depthGroup.get(); }
    LineEditDoubleDistance* editDimX() const { return m_editDimX; }
    LineEditDoubleDistance* editDimY() const { return m_editDimY; }
    LineEditDoubleDistance* editDimZ() const { return m_editDimZ; }
    LineEditDoubleDistance* editDimRX() const { return m_editDimRX; }
    LineEditDoubleDistance* editDimRZ() const { return m_editDimRZ; }
    LineEditDoubleDistance* editDepth() const { return m_editDepth; }
    LineEditDoubleDistance* editSideDepth() const { return m_editSideDepth; }
    QLabel* labelDepth() const { return m_labelDepth; }
    QLabel* labelSideDepth() const { return m_labelSideDepth; }
    CheckBox* checkCylindricalShape() const { return m_checkCylindrical; }

protected:
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override;

private slots:
    void onRadioSegment();
    void onRadioSupports();
    void onRadioZeroPoint();
    void onButtonSetSegment();
    void onButtonCustomSupports();
    void onEditSegmentValue();
    void onEditSegmentValueY();
    void onEditSegmentValueZ();
    void onRadioDepth();
    void onFocusOutSegmentEditField();
    void onFocusOutMillingDepthEditField();
    void onCheckCylindricalShape();

private:
    void showNumberOfTabs();
    void showDimensionLayout(bool cylinder);
    double defaultDepth() const;
    double defaultSideDepth() const;
    void syncDepthChoice();
    void applyDefaultDepth();
    void updateDepthSuggestion();

    std::unique_ptr<GeoMultiSidedMaterialPageController> m_controller;
    RadioGroup* m_dimensionsGroup;
    RadioGroup* m_supportsGroup;
    RadioGroup* m_zeroPointXZGroup;
    std::unique_ptr<RadioGroup> m_depthGroup;
    bool m_isNSided;
    bool m_isRotary;
    bool m_blockEdited = false;
    QString m_depthLabelText;
    QString m_sideDepthLabelText;
    CheckBox* m_checkCylindrical = nullptr;
    QStackedWidget* m_stackDimensions = nullptr;
    LineEditDoubleDistance* m_editDimX = nullptr;
    LineEditDoubleDistance* m_editDimY = nullptr;
    LineEditDoubleDistance* m_editDimZ = nullptr;
    LineEditDoubleDistance* m_editDimRX = nullptr;
    LineEditDoubleDistance* m_editDimRZ = nullptr;
    LineEditInt* m_textNumTabs = nullptr;
    QPushButton* m_btnDimensions = nullptr;
    QPushButton* m_btnTabsCustom = nullptr;
    QLabel* m_labelDepthSuggestion = nullptr;
    QLabel* m_labelDepth = nullptr;
    QLabel* m_labelSideDepth = nullptr;
    LineEditDoubleDistance* m_editDepth = nullptr;
    LineEditDoubleDistance* m_editSideDepth = nullptr;
    QWidget* m_sideDepthRow = nullptr;
};

} // namespace kelvora
