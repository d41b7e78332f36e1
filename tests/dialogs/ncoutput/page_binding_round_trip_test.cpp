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

#include <functional>
#include <map>
#include <memory>

namespace kelvora::test {
namespace {

// Opens a dialog on the stored values, changes every editable widget, presses OK, opens a second
// one and compares; then OK on an unchanged dialog must leave the stored values as they are.
template <class Dialog>
void expectRoundTrip(const std::function<std::unique_ptr<Dialog>()>& open, const std::function<std::string()>& stored)
{
    const std::string before = stored();
    std::map<std::size_t, QString> changed;
    {
        std::unique_ptr<Dialog> dialog = open();
        const std::vector<QWidget*> widgets = editableWidgets(dialog.get());
        ASSERT_FALSE(widgets.empty());
        for (QWidget* w : widgets)
            EXPECT_TRUE(isBoundInTable(dialog.get(), dialog->fields(), w))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        dialog->show();
        const std::map<QWidget*, QString> shown = PageEditor(widgets).changeAll();
        for (std::size_t i = 0; i < widgets.size(); ++i)
            if (auto it = shown.find(widgets[i]); it != shown.end())
                changed[i] = it->second;
        EXPECT_EQ(changed.size(), widgets.size());
        dialog->accept();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    const std::string edited = stored();
    EXPECT_NE(edited, before);
    {
        std::unique_ptr<Dialog> again = open();
        const std::vector<QWidget*> widgets = editableWidgets(again.get());
        for (const auto& [index, shown] : changed) {
            ASSERT_LT(index, widgets.size());
            EXPECT_TRUE(showsSame(shownValue(widgets[index]), shown)) << widgets[index]->objectName().toStdString();
        }
        again->accept();
    }
    EXPECT_EQ(stored(), edited);
}

TEST(NcOutputBindingRoundTrip, SerialPortSettings)
{
    SerialPortSettings record;
    expectRoundTrip<DlgComPortSettings>([&] { return std::make_unique<DlgComPortSettings>(nullptr, &record); },
                                        [&] {
                                            return std::to_string(record.baudRate) + " " + std::to_string(record.byteSize)
                                                + " " + std::to_string(record.parity) + " "
                                                + std::to_string(record.stopBits) + " "
                                                + std::to_string(record.flowControl);
                                        });
}

TEST(NcOutputBindingRoundTrip, ProgramNumber)
{
    ScriptedMessageRunner runner;
    Settings store;
    store.beginGroup("Settings");
    store.setInt("NCNextProgNumber", 150);
    store.setInt("NCProgNrNumDigits", 3);
    expectRoundTrip<DlgNcProgNumber>([&] { return std::make_unique<DlgNcProgNumber>(nullptr, &store); },
                                     [&] {
                                         return std::to_string(store.getInt("NCNextProgNumber", -1)) + " "
                                             + std::to_string(store.getInt("NCProgNrNumDigits", -1));
                                     });
    EXPECT_TRUE(runner.requests.empty());
    store.remove("NCNextProgNumber");
    store.remove("NCProgNrNumDigits");
}

} // namespace
} // namespace kelvora::test
