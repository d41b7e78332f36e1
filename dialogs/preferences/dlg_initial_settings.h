#pragma once
// The welcome dialog of the first start: the default machine, the measurement unit and the
// kind of default project, written into the preferences and the default project on OK.

#include "ui/toolkit/dlg_base.h"

class ComboBoxToolBase;
class QDialogButtonBox;
class RadioGroup;

namespace kelvora {

class DlgInitialSettings : public DlgBase {
    Q_OBJECT

public:
    // unitId 0 mm, 1 inch; projectTypeId 0 vector, 1 geometry, 2 bitmap; -1: none chosen yet.
    DlgInitialSettings(const QString& machineName, int unitId, int projectTypeId, bool startUp,
                       QWidget* parent = nullptr);

    RadioGroup* unitGroup() const { return m_unitGroup; }
    RadioGroup* projectTypeGroup() const { return m_projectTypeGroup; }
    ComboBoxToolBase* comboMachines() const { return m_comboMachines; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

protected:
    void storeData() override;

private:
    void setupForm();
    void preselect();

    RadioGroup* m_unitGroup;
    RadioGroup* m_projectTypeGroup;
    QString m_machineName;
    int m_unitId;
    int m_projectTypeId;
    ComboBoxToolBase* m_comboMachines = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};

} // namespace kelvora
