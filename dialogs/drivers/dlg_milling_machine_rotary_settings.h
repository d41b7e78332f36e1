#pragma once
// How a machine's rotation axes are described: the CNC-controlled 4th axis with its block
// radius, feedrate and output options, and an optional 5th axis (trunnion or manual tilt).
// Edits the machine dialog's working copy.

#include "dialogs/drivers/machine_sub_dialog.h"

class CheckBox;
class LineEditDoubleDistance;
class LineEditInt;
class RadioButton;
class RadioGroup;

namespace kelvora {

// The message of a failed rotary check (1 block radius, 2 axis distance; other codes give an
// empty text), with the working area's Z in the user's distance unit.
QString rotarySettingsMessage(int code, double zMm);

class DlgMillingMachineRotarySettings : public MachineSubDialog {
    Q_OBJECT

public:
    DlgMillingMachineRotarySettings(QWidget* parent, MillingMachine* machine);

    CheckBox* rotationAxisBox() const { return m_hasAxis; }
    LineEditDoubleDistance* blockRadiusEdit() const { return m_radius; }
    LineEditInt* rotationalFeedrateEdit() const { return m_feedrate; }
    CheckBox* exceedsBox() const { return m_exceeds; }
    CheckBox* truncateBox() const { return m_truncate; }
    CheckBox* subdivideBox() const { return m_subdivide; }
    CheckBox* yZeroBox() const { return m_yZero; }
    CheckBox* alongYBox() const { return m_alongY; }
    CheckBox* useBBox() const { return m_useB; }
    CheckBox* fifthAxisBox() const { return m_has5th; }
    RadioGroup* manualGroup() const { return m_manual; }
    LineEditDoubleDistance* distanceEdit() const { return m_distance; }
    int lastCheck() const { return m_lastCheck; }

protected:
    bool checkValues(bool showMessages) override;

private:
    void bindFields();

    int m_lastCheck = 0;
    CheckBox* m_hasAxis = nullptr;
    LineEditDoubleDistance* m_radius = nullptr;
    LineEditInt* m_feedrate = nullptr;
    CheckBox* m_exceeds = nullptr;
    CheckBox* m_truncate = nullptr;
    CheckBox* m_subdivide = nullptr;
    CheckBox* m_yZero = nullptr;
    CheckBox* m_alongY = nullptr;
    CheckBox* m_useB = nullptr;
    CheckBox* m_has5th = nullptr;
    RadioButton* m_cnc = nullptr;
    RadioButton* m_manualRadio = nullptr;
    RadioGroup* m_manual = nullptr;
    LineEditDoubleDistance* m_distance = nullptr;
};

} // namespace kelvora
