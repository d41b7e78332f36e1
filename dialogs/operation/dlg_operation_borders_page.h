#pragma once
// The Borders tab of the operation dialog: how far the toolpaths reach beyond the machining
// area, or stay inside it. The figures follow the values currently in the dialog (cutter,
// strategy, precision, skin), not the stored operation.

#include "dialogs/operation/dlg_operation_property_page.h"

class CheckBox;
class LineEditDoubleDistance;
class QButtonGroup;
class QGroupBox;
class RadioButton;
class RadioGroup;

class DlgOperationBordersPage : public DlgOperationPropertyPage {
    Q_OBJECT

public:
    enum Method { NoExtra = 0, CutterExtra = 1, CutterWithin = 2, Custom = 3 };

    explicit DlgOperationBordersPage(DlgOperation* dialog);

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void setDefaults() override;
    void updateControls() override;

    int borderMethod() const;
    void applyBorderMethod();
    void updateCustomBorders();
    void updateBorderEdits();

    // The form's controls, for the dialog's tests.
    QGroupBox* groupBorders = nullptr;
    RadioButton* radioSize[4] = {};
    CheckBox* checkUniform = nullptr;
    LineEditDoubleDistance* editXStart = nullptr;
    LineEditDoubleDistance* editXEnd = nullptr;
    LineEditDoubleDistance* editYStart = nullptr;
    LineEditDoubleDistance* editYEnd = nullptr;
    RadioGroup* methodGroup = nullptr;

public slots:
    void onRadioChangeBorderMethod();
    void onCheckUniform();
    void onChangeUniform();

private:
    void bindFields();
    void loadBorders(const kelvora::Operation& op);
    void buildForm();
    void showBorders(double xStart, double yStart, double xEnd, double yEnd);
    void showNoBorders() { showBorders(0.0, 0.0, 0.0, 0.0); }
    void showCutterExtraBorders();
    void showCutterWithinBorders();
    // The cutter's extent across X and Y for the current strategy (mm).
    void cutterDimensions(double& x, double& y) const;

    QButtonGroup* m_buttons = nullptr;
};
