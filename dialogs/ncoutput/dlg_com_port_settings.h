#pragma once
// Edits the serial port parameters of the NC output preferences. The record changes only on
// OK; Restore Defaults shows the defaults without touching it.

#include "foundation/core/com_port_settings.h"
#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

class ComboBoxWithIDs;
class QDialogButtonBox;

namespace kelvora {

class DlgComPortSettings : public DlgBase {
    Q_OBJECT

public:
    // record is not owned and outlives the dialog.
    DlgComPortSettings(QWidget* parent, SerialPortSettings* record);

    // Selects each field's entry; a value no list holds leaves its box without a current entry.
    void showSettings(const SerialPortSettings& settings);

    ComboBoxWithIDs* comboBitsPerSec() const { return m_bitsPerSec; }
    ComboBoxWithIDs* comboDataBits() const { return m_dataBits; }
    ComboBoxWithIDs* comboParity() const { return m_parity; }
    ComboBoxWithIDs* comboStopBits() const { return m_stopBits; }
    ComboBoxWithIDs* comboFlowControl() const { return m_flowControl; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }
    const PageBinding<SerialPortSettings>& fields() const { return m_fields; }

public slots:
    void onRestoreDefaults();

protected:
    void storeData() override;

private:
    SerialPortSettings* m_record;
    PageBinding<SerialPortSettings> m_fields;
    ComboBoxWithIDs* m_bitsPerSec = nullptr;
    ComboBoxWithIDs* m_dataBits = nullptr;
    ComboBoxWithIDs* m_parity = nullptr;
    ComboBoxWithIDs* m_stopBits = nullptr;
    ComboBoxWithIDs* m_flowControl = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};

} // namespace kelvora
