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

#include <memory>
#include <string>

namespace kelvora::test {
namespace {

const auto tableOf = [](const auto& dialog) -> const auto& { return dialog.fields(); };

TEST(NcOutputBindingRoundTrip, SerialPortSettings)
{
    SerialPortSettings record;
    expectDialogRoundTrip<DlgComPortSettings, std::string>([&] { return std::make_unique<DlgComPortSettings>(nullptr, &record); },
                                        [&] {
                                            return std::to_string(record.baudRate) + " " + std::to_string(record.byteSize)
                                                + " " + std::to_string(record.parity) + " "
                                                + std::to_string(record.stopBits) + " "
                                                + std::to_string(record.flowControl);
                                        },
                                        tableOf);
}

TEST(NcOutputBindingRoundTrip, ProgramNumber)
{
    ScriptedMessageRunner runner;
    Settings store;
    store.beginGroup("Settings");
    store.setInt("NCNextProgNumber", 150);
    store.setInt("NCProgNrNumDigits", 3);
    expectDialogRoundTrip<DlgNcProgNumber, std::string>([&] { return std::make_unique<DlgNcProgNumber>(nullptr, &store); },
                                     [&] {
                                         return std::to_string(store.getInt("NCNextProgNumber", -1)) + " "
                                             + std::to_string(store.getInt("NCProgNrNumDigits", -1));
                                     },
                                     tableOf);
    EXPECT_TRUE(runner.requests.empty());
    store.remove("NCNextProgNumber");
    store.remove("NCProgNrNumDigits");
}

} // namespace
} // namespace kelvora::test
