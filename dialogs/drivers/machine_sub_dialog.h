#pragma once
// A dialog the machine dialog opens on its working copy (rotary axes, laser, hot wire,
// advanced): its fields are bound once to the machine, and OK stores them there.

#include "drivers/milling_machine.h"
#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

namespace kelvora {

class MachineSubDialog : public DlgBase {
public:
    // The dialog's fields, each bound once to the machine.
    const PageBinding<MillingMachine>& fields() const { return m_fields; }

protected:
    MachineSubDialog(QWidget* parent, MillingMachine* machine) : DlgBase(parent), m_machine(machine) {}

    void storeData() override { m_fields.store(*m_machine); }

    PageBinding<MillingMachine> m_fields;
    MillingMachine* m_machine;
};

} // namespace kelvora
