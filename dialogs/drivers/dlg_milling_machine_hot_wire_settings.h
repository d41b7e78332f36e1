#pragma once
// Whether the machine carries a hot-wire unit and its X offset to the spindle. Edits the
// machine dialog's working copy.

#include "drivers/milling_machine.h"
#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

class CheckBox;
class LineEditDoubleDistance;

namespace kelvora {


class DlgMillingMachineHotWireSettings : public DlgBase {
    Q_OBJECT

public:
    DlgMillingMachineHotWireSettings(QWidget* parent, MillingMachine* machine);

    CheckBox* hotWireBox() const { return m_hasHotWire; }
    CheckBox* combinedBox() const { return m_combined; }
    LineEditDoubleDistance* xOffsetEdit() const { return m_xOffset; }

    // The dialog's fields, each bound once to the machine.
    const PageBinding<MillingMachine>& fields() const { return m_fields; }

protected:
    bool checkValues(bool showMessages) override;
    void storeData() override;

private:
    void bindFields();

    PageBinding<MillingMachine> m_fields;
    MillingMachine* m_machine;
    CheckBox* m_hasHotWire = nullptr;
    CheckBox* m_combined = nullptr;
    LineEditDoubleDistance* m_xOffset = nullptr;
};

} // namespace kelvora
