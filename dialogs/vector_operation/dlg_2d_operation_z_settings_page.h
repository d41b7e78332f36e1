#pragma once
// The Z Settings page of the vector operation dialog: machining depth, projection on the part's
// geometry with its precision, a starting depth below the block top, the free movement height
// and always-stay-low. Projection and starting depth are never both checked.

#include "dialogs/vector_operation/dlg_2d_operation_property_page.h"

class CheckBox;
class ComboBoxPrecision;
class Label;
class LabelDistanceUnit;
class LineEditDoubleDistance;
class QCheckBox;
class QLabel;

class Dlg2DOperationZSettingsPage : public Dlg2DOperationPropertyPage {
    Q_OBJECT

public:
    explicit Dlg2DOperationZSettingsPage(Dlg2DOperation* dialog);

    bool isProjectionChecked() const;
    double machiningDepthValue() const;
    // The general page chose another cutter.
    void onCutterChanged();

    bool checkValues(bool showMessages, bool onTabChange) override;
    bool showWarnings() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onCheckProjection(bool checked);
    void onCheckStartDepth(bool checked);
    void onCheckStayLow(bool checked);

private:
    void bindFields();
    void buildForm();

    LineEditDoubleDistance* editZLevel = nullptr;
    CheckBox* checkProjection = nullptr;
    Label* imageProjection = nullptr;
    QLabel* labelPrecision = nullptr;
    ComboBoxPrecision* comboPrecision = nullptr;
    LabelDistanceUnit* labelPrecisionUnit = nullptr;
    CheckBox* checkStartDepth = nullptr;
    Label* imageStartDepth = nullptr;
    QLabel* labelStartDepth = nullptr;
    LineEditDoubleDistance* editStartDepth = nullptr;
    LabelDistanceUnit* labelStartDepthUnit = nullptr;
    QLabel* labelRelativeMachiningLevel = nullptr;
    LineEditDoubleDistance* editFreeMovementHeight = nullptr;
    QCheckBox* checkAlwaysStayLow = nullptr;
    Label* labelRelativeFreeMovementLevel = nullptr;
};
