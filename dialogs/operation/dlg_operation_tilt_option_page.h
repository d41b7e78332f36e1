#pragma once
// The Tilt Option page of the operation dialog, present only for a part that uses the tilt
// option: the angle at which the cutter is tilted. The angle edit always holds the angle that
// will be stored; the preset radios only fill it.

#include "dialogs/operation/dlg_operation_property_page.h"

#include <array>

class LineEditDouble;
class QButtonGroup;
class QLabel;
class RadioButton;
class RadioGroup;

class DlgOperationTiltOptionPage : public DlgOperationPropertyPage {
    Q_OBJECT

public:
    static constexpr int kCustomId = 2147483647;

    explicit DlgOperationTiltOptionPage(DlgOperation* dialog);

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void setDefaults() override;

    double currentTiltAngle() const;

    // The form's controls, for the dialog's tests.
    std::array<RadioButton*, 6> angleButtons{};
    RadioButton* radioCustom = nullptr;
    LineEditDouble* editAngle = nullptr;
    QLabel* textSetAngleInfo = nullptr;
    RadioGroup* angleGroup = nullptr;

public slots:
    void onRadioAngle();

private:
    void bindFields();
    void buildForm();

    QButtonGroup* m_buttons = nullptr;
};
