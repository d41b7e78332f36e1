// Every widget of the NC output dialogs that edit stored values is bound, and what a user
// changes in them reaches the record or the settings with OK and shows again in a dialog
// opened on them; a dialog confirmed unchanged stores back exactly what it loaded.

#include "dialogs/ncoutput/dlg_com_port_settings.h"
#include "dialogs/ncoutput/dlg_nc_prog_number.h"

#include "foundation/settings/settings.h"
#include "support/bound_widgets.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace kelvora::test {
namespace {

const auto tableOf = [](const auto& dialog) -> const auto&
{
    return dialog.fields();
};

// Each box by the record's field, a named choice by its name (the record's codes).
FieldsReached<SerialPortSettings> portFields()
{
    const auto named = [](std::uint8_t SerialPortSettings::*field, std::map<int, QString> names) {
        return [field, names](const SerialPortSettings& s) {
            const auto it = names.find(s.*field);
            return it == names.end() ? QStringLiteral("?") : it->second;
        };
    };
    return {
        {"comboBitsPerSec", [](const SerialPortSettings& s) { return QString::number(s.baudRate); }},
        {"comboDataBits", [](const SerialPortSettings& s) { return QString::number(s.byteSize); }},
        {"comboParity",
         named(&SerialPortSettings::parity, {{0, "None"}, {1, "Odd"}, {2, "Even"}, {3, "Mark"}, {4, "Space"}})},
        {"comboStopBits", named(&SerialPortSettings::stopBits, {{0, "1"}, {1, "1.5"}, {2, "2"}})},
        {"comboFlowControl",
         named(&SerialPortSettings::flowControl, {{0, "None"}, {1, "Hardware"}, {2, "Xon / Xoff"}})},
    };
}

TEST(NcOutputBindingRoundTrip, SerialPortSettings)
{
    SerialPortSettings record;
    expectDialogRoundTrip<DlgComPortSettings, SerialPortSettings>(
        [&] { return std::make_unique<DlgComPortSettings>(nullptr, &record); }, [&] { return record; }, tableOf, {},
        portFields());
}

// The next number and the count of digits, as the settings hold them.
using ProgramNumber = std::pair<int, int>;

TEST(NcOutputBindingRoundTrip, ProgramNumber)
{
    ScriptedMessageRunner runner;
    Settings store;
    store.beginGroup("Settings");
    store.setInt("NCNextProgNumber", 150);
    store.setInt("NCProgNrNumDigits", 3);
    const FieldsReached<ProgramNumber> fields = {
        {"editNcProgNr", [](const ProgramNumber& n) { return QString::number(n.first); }},
        {"spinNumDigits", [](const ProgramNumber& n) { return QString::number(n.second); }},
    };
    expectDialogRoundTrip<DlgNcProgNumber, ProgramNumber>(
        [&] { return std::make_unique<DlgNcProgNumber>(nullptr, &store); },
        [&] {
            return ProgramNumber{store.getInt("NCNextProgNumber", -1), store.getInt("NCProgNrNumDigits", -1)};
        },
        tableOf, {}, fields);
    EXPECT_TRUE(runner.requests.empty());
    store.remove("NCNextProgNumber");
    store.remove("NCProgNrNumDigits");
}

} // namespace
} // namespace kelvora::test
