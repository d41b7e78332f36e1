#pragma once
// Three machine values that tune calculations and output: the machining time correction, the
// stripping of curves at constant Z and rapid upward peck-drill moves. Edits the machine
// dialog's working copy.

#include "dialogs/drivers/machine_sub_dialog.h"

class CheckBox;
class LineEditDouble;

namespace kelvora {

class DlgMillingMachineAdvancedSettings : public MachineSubDialog {
    Q_OBJECT

public:
    DlgMillingMachineAdvancedSettings(QWidget* parent, MillingMachine* machine);

    LineEditDouble* factorEdit() const { return m_factor; }
    CheckBox* stripCurvesBox() const { return m_stripCurves; }
    CheckBox* rapidPeckBox() const { return m_rapidPeck; }

private:
    void bindFields();

    LineEditDouble* m_factor = nullptr;
    CheckBox* m_stripCurves = nullptr;
    CheckBox* m_rapidPeck = nullptr;
};

} // namespace kelvora
