#pragma once
// The data step of the vector and inlay wizards: the vector file with its scaling and rotation,
// in the vector wizard the machining depth and free movement height, in the inlay wizard which
// curves are inlaid. It owns its controller.

#include "wizard/wizard_page_base.h"

#include "ui/toolkit/edit_scale_gui.h"

#include <memory>

class CheckBox;
class ComboBox;
class Label;
class LineEditDouble;
class LineEditDoubleDistance;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvora {

class VectorMachiningPageController;

class WizardVectorMachiningPage : public WizardPageBase {
    Q_OBJECT

public:
    explicit WizardVectorMachiningPage(DlgWizardBase* dialog);
    ~WizardVectorMachiningPage() override;

    VectorMachiningPageController* controller() const { return m_controller.get(); }
    EditScaleGui& scaleGui() { return m_scaleGui; }

    void setVectorFile(const QString& path);
    QString vectorFile() const;
    // Degrees about Z.
    void setRotation(double degrees);
    double getRotation() const;
    // Machining depth and free movement height, mm.
    void setZDepth(double depth);
    double getZDepth() const;
    void setFMHeight(double height);
    double getFMHeight() const;
    // Inlay wizard: selection method (1 custom, 2 all curves, 4 all curves of a layer), the
    // layer's name (empty for none) and the number of curves.
    void showCurveSelection(int method, const QString& layer, int count);
    int curveSelectionMode() const;
    QString layerName() const;
    void showCurveCount(int count);
    // Fills the layer box again from the project's vector data.
    void resetSelectionDisplay();

    void initializePage() override;
    bool validatePage() override;
    void applyValues() override;

protected:
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override;

private slots:
    void onBrowse();
    void onSelectionModeClicked();
    void onLayerActivated();

private:
    bool isInlay() const;

    std::unique_ptr<VectorMachiningPageController> m_controller;
    EditScaleGui m_scaleGui;
    QLineEdit* m_editFile = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    CheckBox* m_checkUniform = nullptr;
    LineEditDouble* m_editScaleX = nullptr;
    LineEditDouble* m_editScaleY = nullptr;
    LineEditDouble* m_editScaleZ = nullptr;
    QButtonGroup* m_scaleModeGroup = nullptr;
    QRadioButton* m_radioFactors = nullptr;
    QRadioButton* m_radioDimensions = nullptr;
    LineEditDouble* m_editRotation = nullptr;
    LineEditDoubleDistance* m_editZDepth = nullptr;
    LineEditDoubleDistance* m_editFMHeight = nullptr;
    QButtonGroup* m_selectionGroup = nullptr;
    QRadioButton* m_radioAll = nullptr;
    QRadioButton* m_radioLayer = nullptr;
    QRadioButton* m_radioCustom = nullptr;
    ComboBox* m_comboLayer = nullptr;
    QLabel* m_labelCount = nullptr;
    QPushButton* m_btnSelectCurves = nullptr;
};

} // namespace kelvora
