#pragma once
// Whether the machine carries a hot-wire unit and its X offset to the spindle. Edits the
// machine dialog's working copy.

#include "ui/toolkit/dlg_base.h"

class CheckBox;
class LineEditDoubleDistance;

namespace kelvora {

class MillingMachine;

class DlgMillingMachineHotWireSettings : public DlgBase {
    Q_OBJECT

public:
    DlgMillingMachineHotWireSettings(QWidget* parent, MillingMachine* machine);

    CheckBox* hotWireBox() const { return m_hasHotWire; }
    CheckBox* combinedBox() const { return m_combined; }
    LineEditDoubleDistance* xOffsetEdit() const { return m_xOffset; }

protected:
    bool checkValues(bool showMessages) override;
    void storeData() override;

private:
    MillingMachine* m_machine;
    CheckBox* m_hasHotWire = nullptr;
    CheckBox* m_combined = nullptr;
    LineEditDoubleDistance* m_xOffset = nullptr;
};

} // namespace kelvora
