#pragma once
// Whether the machine carries a laser, where it sits beside the spindle and its power range in
// S values. Edits the machine dialog's working copy.

#include "dialogs/drivers/machine_sub_dialog.h"

class CheckBox;
class LineEditDoubleDistance;
class LineEditInt;

namespace kelvora {

class DlgMillingMachineLaserSettings : public MachineSubDialog {
    Q_OBJECT

public:
    DlgMillingMachineLaserSettings(QWidget* parent, MillingMachine* machine);

    CheckBox* laserBox() const { return m_hasLaser; }
    CheckBox* combinedBox() const { return m_combined; }
    LineEditDoubleDistance* xOffsetEdit() const { return m_xOffset; }
    LineEditDoubleDistance* yOffsetEdit() const { return m_yOffset; }
    LineEditInt* minimumEdit() const { return m_minimum; }
    LineEditInt* defaultEdit() const { return m_default; }
    LineEditInt* maximumEdit() const { return m_maximum; }

public slots:
    void onCheckUse();

protected:
    void updateControls() override;
    bool checkValues(bool showMessages) override;

private:
    void bindFields();

    CheckBox* m_hasLaser = nullptr;
    CheckBox* m_combined = nullptr;
    LineEditDoubleDistance* m_xOffset = nullptr;
    LineEditDoubleDistance* m_yOffset = nullptr;
    LineEditInt* m_minimum = nullptr;
    LineEditInt* m_default = nullptr;
    LineEditInt* m_maximum = nullptr;
};

} // namespace kelvora
