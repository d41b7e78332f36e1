#pragma once
// Whether the machine carries a hot-wire unit and its X offset to the spindle. Edits the
// machine dialog's working copy.

#include "dialogs/drivers/machine_sub_dialog.h"

class CheckBox;
class LineEditDoubleDistance;

namespace kelvora {

class DlgMillingMachineHotWireSettings : public MachineSubDialog {
    Q_OBJECT

public:
    DlgMillingMachineHotWireSettings(QWidget* parent, MillingMachine* machine);

    CheckBox* hotWireBox() const { return m_hasHotWire; }
    CheckBox* combinedBox() const { return m_combined; }
    LineEditDoubleDistance* xOffsetEdit() const { return m_xOffset; }

protected:
    bool checkValues(bool showMessages) override;

private:
    void bindFields();

    CheckBox* m_hasHotWire = nullptr;
    CheckBox* m_combined = nullptr;
    LineEditDoubleDistance* m_xOffset = nullptr;
};

} // namespace kelvora
