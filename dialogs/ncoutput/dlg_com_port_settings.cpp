/*
 * Shows a serial port record in five combo boxes and writes it back when the dialog stores its
 * data. The constructor creates the boxes, fills them from the choice tables, binds each to one
 * member of SerialPortSettings and then loads the record. From there the binding carries the
 * values: showSettings() loads, onRestoreDefaults() puts the defaults in the boxes, and
 * storeData() is the one place that writes to the record.
 */
#include "dialogs/ncoutput/dlg_com_port_settings.h"

#include "nc/serial_port_choices.h"
#include "ui/toolkit/combo_box.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct ComPortText {
    Q_DECLARE_TR_FUNCTIONS(DlgComPortSettings)
};

template <std::size_t N>
void addNamedChoices(ComboBoxWithIDs& combo, const std::array<std::pair<std::uint8_t, const char*>, N>& table)
{
    // The table holds untranslated names; tr() looks each one up here, at run time, in the
    // DlgComPortSettings context. The id is the raw value that bindEntry() later casts back to the
    // field's type.
    for (const auto& [id, name] : table)
        combo.addItem(ComPortText::tr(name), id);
}

template <typename Number, std::size_t N>
void addNumbers(ComboBoxWithIDs& combo, const std::array<Number, N>& values)
{
    std::vector<int> numbers;
    for (const Number v : values)
        numbers.push_back(static_cast<int>(v));
    combo.addNumberedItems(numbers, QStringLiteral("%1"));
}

// One field in its box of choices, each entry's id the field's value. A box without a current
// entry keeps the record's value.
template <class Field>
void bindEntry(PageBinding<SerialPortSettings>& fields, ComboBoxWithIDs* combo, Field SerialPortSettings::*field)
{
    // The lambdas copy the member pointer because they run long after bindEntry() has returned. A
    // field holding 8 is offered to the box as id 8 and cast back on store. A box without a
    // current entry reports a negative id, which the check below drops, so an unlisted value in
    // the record survives OK. The default comes from a value-initialized SerialPortSettings.
    fields.bind(
        combo, [field](const SerialPortSettings& s) { return static_cast<int>(s.*field); },
        [field](SerialPortSettings& s, int id) {
            if (id >= 0)
                s.*field = static_cast<Field>(id);
        },
        static_cast<int>(SerialPortSettings{}.*field));
}

} // namespace

DlgComPortSettings::DlgComPortSettings(QWidget* parent, SerialPortSettings* record) : DlgBase(parent), m_record(record)
{
    setObjectName(QStringLiteral("DlgComPortSettings"));
    setWindowTitle(ComPortText::tr("COM Port Settings"));
    setFixedSize(350, 190);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const auto addRow = [&](int row, const QString& label, const char* name) {
        auto* text = new QLabel(label, this);
        auto* combo = new ComboBoxWithIDs(this);
        combo->setObjectName(QLatin1String(name));
        text->setBuddy(combo);
        grid->addWidget(text, row, 0);
        grid->addWidget(combo, row, 1);
        return combo;
    };
    m_bitsPerSec = addRow(0, ComPortText::tr("Bits per second"), "comboBitsPerSec");
    m_dataBits = addRow(1, ComPortText::tr("Data bits"), "comboDataBits");
    m_parity = addRow(2, ComPortText::tr("Parity"), "comboParity");
    m_stopBits = addRow(3, ComPortText::tr("Stop bits"), "comboStopBits");
    m_flowControl = addRow(4, ComPortText::tr("Flow control"), "comboFlowControl");
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    m_buttonBox =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    setTabOrder(m_bitsPerSec, m_dataBits);
    setTabOrder(m_dataBits, m_parity);
    setTabOrder(m_parity, m_stopBits);
    setTabOrder(m_stopBits, m_flowControl);
    setTabOrder(m_flowControl, m_buttonBox);

    // The boxes are filled before the first load, which selects entries by id and would find none
    // in an empty box.
    addNumbers(*m_bitsPerSec, serialBaudRates);
    addNumbers(*m_dataBits, serialDataBits);
    addNamedChoices(*m_parity, serialParityChoices);
    addNamedChoices(*m_stopBits, serialStopBitChoices);
    addNamedChoices(*m_flowControl, serialFlowControlChoices);

    bindEntry(m_fields, m_bitsPerSec, &SerialPortSettings::baudRate);
    bindEntry(m_fields, m_dataBits, &SerialPortSettings::byteSize);
    bindEntry(m_fields, m_parity, &SerialPortSettings::parity);
    bindEntry(m_fields, m_stopBits, &SerialPortSettings::stopBits);
    bindEntry(m_fields, m_flowControl, &SerialPortSettings::flowControl);
    // Without a record the fields are not loaded here, and storeData() has nowhere to write.
    if (m_record)
        showSettings(*m_record);
    connectAccept(m_buttonBox);
    connectReject(m_buttonBox);
    // Restore Defaults has the reset role, so the button box emits neither accepted nor rejected
    // for it and the button needs its own connection.
    connect(m_buttonBox->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &DlgComPortSettings::onRestoreDefaults);
}

void DlgComPortSettings::showSettings(const SerialPortSettings& settings)
{
    m_fields.load(settings);
}

void DlgComPortSettings::onRestoreDefaults()
{
    m_fields.setDefaults();
}

void DlgComPortSettings::storeData()
{
    if (m_record)
        m_fields.store(*m_record);
}

} // namespace kelvora
