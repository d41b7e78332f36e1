#pragma once
// The Roughing page of the operation dialog: layers with their height, completion per island,
// the skin, ramping with its angle and protection of vertical surfaces. The "Use" box is fixed
// where the cutter or the operation's place in its part leaves no choice, and its caption says
// why.

#include "dialogs/operation/dlg_operation_property_page.h"

#include <QString>

class CheckBox;
class LabelForCheckControl;
class LineEditDouble;
class LineEditDoubleDistance;
class QButtonGroup;
class QGroupBox;
class RadioButton;
class RadioGroup;

class DlgOperationRoughingPage : public DlgOperationPropertyPage {
    Q_OBJECT

public:
    explicit DlgOperationRoughingPage(DlgOperation* dialog);

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void setDefaults() override;
    void updateControls() override;
    bool validate(bool showMessage, bool leavingPage) override;
    bool checkValues(bool showMessage, bool leavingPage) override;
    bool checkAfterStore() override;

    bool isUseLayersChecked() const;
    double currentLayerHeight() const;
    double currentSkin() const;
    bool isProtectVerticalSurfacesChecked() const;
    void resetSkin();
    // The cutter's maximum layer depth for the current cutter and tilt angle (mm).
    double maximumLayerHeight() const;
    void updateLayerHeight();
    void updateUseLayersControl();

    // The form's controls, for the dialog's tests.
    QGroupBox* groupLayers = nullptr;
    QGroupBox* groupOther = nullptr;
    CheckBox* checkUseLayers = nullptr;
    LabelForCheckControl* labelUseLayers = nullptr;
    RadioButton* radioLayerHeightCutter = nullptr;
    RadioButton* radioLayerHeightCustom = nullptr;
    LineEditDoubleDistance* editLayerHeight = nullptr;
    CheckBox* checkRoughPerArea = nullptr;
    LabelForCheckControl* labelRoughPerArea = nullptr;
    LineEditDoubleDistance* editSkin = nullptr;
    CheckBox* checkUseRamping = nullptr;
    LineEditDouble* editRampingAngle = nullptr;
    CheckBox* checkProtectVertSurfaces = nullptr;
    RadioGroup* layerMethodGroup = nullptr;

public slots:
    void onRadioChangeLayerMethod();
    void onEditSkin();

private:
    void bindFields();
    void buildForm();
    void warnAfterStore(const char* key, const QString& text);

    QButtonGroup* m_layerButtons = nullptr;
    QString m_useLayersText;
};
