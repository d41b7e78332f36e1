#pragma once
// Three machine values that tune calculations and output: the machining time correction, the
// stripping of curves at constant Z and rapid upward peck-drill moves. Edits the machine
// dialog's working copy.

#include "drivers/milling_machine.h"
#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

class CheckBox;
class LineEditDouble;

namespace kelvora {


class DlgMillingMachineAdvancedSettings : public DlgBase {
    Q_OBJECT

public:
    DlgMillingMachineAdvancedSettings(QWidget* parent, MillingMachine* machine);

    LineEditDouble* factorEdit() const { return m_factor; }
    CheckBox* stripCurvesBox() const { return m_stripCurves; }
    CheckBox* rapidPeckBox() const { return m_rapidPeck; }

    // The dialog's fields, each bound once to the machine.
    const PageBinding<MillingMachine>& fields() const { return m_fields; }

protected:
    void storeData() override;

private:
    void bindFields();

    PageBinding<MillingMachine> m_fields;
    MillingMachine* m_machine;
    LineEditDouble* m_factor = nullptr;
    CheckBox* m_stripCurves = nullptr;
    CheckBox* m_rapidPeck = nullptr;
};

} // namespace kelvora
