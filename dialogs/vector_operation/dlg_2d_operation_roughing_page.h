#pragma once
// The Roughing page of the vector operation dialog: roughing layers and their height, the XY
// allowance with an added finishing path, and ramping. The layer check box is fixed for a laser
// (off) and for the part's first vector operation (on).

#include "dialogs/vector_operation/dlg_2d_operation_property_page.h"

#include <QString>

class CheckBox;
class Label;
class LabelForCheckControl;
class LineEditDouble;
class LineEditDoubleDistance;
class QButtonGroup;
class QGroupBox;
class QLabel;
class RadioButton;
class RadioGroup;

class Dlg2DOperationRoughingPage : public Dlg2DOperationPropertyPage {
    Q_OBJECT

public:
    explicit Dlg2DOperationRoughingPage(Dlg2DOperation* dialog);

    double xyAllowance() const;
    double layerHeight() const;
    bool isUseLayersChecked() const;
    double cutterMaximumLayerDepth() const;
    void onCutterChanged();

    bool validate(bool showMessages, bool onTabChange) override;
    bool checkValues(bool showMessages, bool onTabChange) override;
    bool checkAfterStore() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onRadioChangeLayerMethod();

private:
    void bindFields();
    void buildForm();
    void updateUseLayers();
    // The cutter cannot cut deeper than its tip and the depth asks more.
    bool isNoseLimited() const;

    RadioGroup* m_directionGroup;
    RadioGroup* m_layerGroup;
    QString m_savedUseText;
    QGroupBox* groupLayers = nullptr;
    CheckBox* checkUseLayers = nullptr;
    LabelForCheckControl* labelUseLayers = nullptr;
    QLabel* labelLayerHeight = nullptr;
    QButtonGroup* radioGroupLayerHeight = nullptr;
    RadioButton* radioLayerHeightCutter = nullptr;
    RadioButton* radioLayerHeightCustom = nullptr;
    LineEditDoubleDistance* editLayerHeight = nullptr;
    QGroupBox* groupAllowance = nullptr;
    CheckBox* checkUseAllowance = nullptr;
    LineEditDoubleDistance* editXYAllowance = nullptr;
    CheckBox* checkUseFinishingProfile = nullptr;
    QButtonGroup* radioGroupDirection = nullptr;
    QGroupBox* groupOtherOptions = nullptr;
    CheckBox* checkUseRamping = nullptr;
    LineEditDouble* editRampingAngle = nullptr;
};
