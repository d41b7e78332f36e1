// Every widget of the machine dialog and its four settings dialogs that holds a value is bound,
// and what a user changes in them reaches the machine with OK and shows again in the dialog
// opened on it next; a dialog confirmed unchanged stores back exactly what it loaded.

#include "driver_dialog_fixture.h"
#include "support/page_round_trip.h"

#include "dialogs/drivers/dlg_milling_machine_advanced_settings.h"
#include "dialogs/drivers/dlg_milling_machine_hot_wire_settings.h"
#include "dialogs/drivers/dlg_milling_machine_laser_settings.h"
#include "dialogs/drivers/dlg_milling_machine_rotary_settings.h"
#include "dialogs/drivers/dlg_milling_machine_settings.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/settings/ini_settings.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

// One dialog, opened on a machine, with its field table.
struct Opened {
    std::unique_ptr<QDialog> dialog;
    std::function<bool(const QObject*)> bound;
};

struct DialogCase {
    const char* name;
    std::function<Opened(MillingMachine&)> open;
};

template <class Dialog, class... Args>
Opened openDialog(MillingMachine& machine, Args... args)
{
    auto dialog = std::make_unique<Dialog>(nullptr, &machine, args...);
    const Dialog* raw = dialog.get();
    return {std::move(dialog), [raw](const QObject* o) { return raw->fields().isBound(o); }};
}

const std::vector<DialogCase>& dialogCases()
{
    static std::string title = "round-trip";
    static const std::vector<DialogCase> cases = {
        {"Machine", [](MillingMachine& m) { return openDialog<DlgMillingMachineSettings>(m, false, &title); }},
        {"Rotation axes", [](MillingMachine& m) { return openDialog<DlgMillingMachineRotarySettings>(m); }},
        {"Advanced", [](MillingMachine& m) { return openDialog<DlgMillingMachineAdvancedSettings>(m); }},
        {"Laser", [](MillingMachine& m) { return openDialog<DlgMillingMachineLaserSettings>(m); }},
        {"Hot wire", [](MillingMachine& m) { return openDialog<DlgMillingMachineHotWireSettings>(m); }},
    };
    return cases;
}

// What a widget holds: a number edit's number, whatever digits it shows, else its text.
QString valueOf(const QWidget* w)
{
    if (const auto* edit = qobject_cast<const LineEditDouble*>(w))
        return QString::number(edit->value(), 'g', 12);
    return shownValue(w);
}

std::string written(MillingMachine& machine)
{
    IniSettings out{File()};
    machine.write(out);
    return out.toText();
}

void pressOk(QDialog& dialog)
{
    dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

// One changed widget: its place among the dialog's editable widgets and what it held.
struct Changed {
    std::size_t index;
    QString name;
    QString value;
};

class MachineRoundTripTest : public DriverFolderFixture {
protected:
    void SetUp() override
    {
        DriverFolderFixture::SetUp();
        // The laser and the hot wire may be switched on only with a postprocessor that has them.
        PostProcessor* post = machine->getPostProcessor();
        ASSERT_NE(post, nullptr);
        PostProcessorLaser laser = post->laser();
        laser.isLaserConfigured = true;
        post->setLaser(laser);
        post->setHotWire(true, "", "", false, "Z", false, "U", "V");
        edited = std::make_unique<MillingMachine>(*machine);
    }

    // Changes the dialog's widgets as a user would and presses OK.
    std::vector<Changed> changeAll(const DialogCase& c)
    {
        ScriptedMessageRunner messages;
        Opened opened = c.open(*edited);
        opened.dialog->show();
        const std::vector<QWidget*> widgets = editableWidgets(opened.dialog.get());
        std::vector<QWidget*> walked;
        QWidget* motor = nullptr;
        for (QWidget* w : widgets)
            (w->objectName() == QLatin1String("editMotorDiameter") ? motor : walked.emplace_back()) = w;
        const std::map<QWidget*, QString> shown = PageEditor(walked).changeAll();
        // A motor wider than the collet, typed once the walk has ticked the motor on.
        if (motor)
            qobject_cast<LineEdit*>(motor)->setValueText(QStringLiteral("80"), true);
        std::vector<Changed> changed;
        for (std::size_t i = 0; i < widgets.size(); ++i)
            if (shown.count(widgets[i]) || widgets[i]->objectName() == QLatin1String("editMotorDiameter"))
                changed.push_back({i, widgets[i]->objectName(), valueOf(widgets[i])});
        pressOk(*opened.dialog);
        EXPECT_EQ(opened.dialog->result(), QDialog::Accepted)
            << c.name << ": " << (messages.requests.empty() ? QString() : messages.requests.back().text).toStdString();
        return changed;
    }

    std::unique_ptr<MillingMachine> edited;
};

TEST_F(MachineRoundTripTest, EveryEditableWidgetIsBound)
{
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        Opened opened = c.open(*edited);
        for (QWidget* w : editableWidgets(opened.dialog.get()))
            EXPECT_TRUE(isBoundWidget(opened.dialog.get(), w, opened.bound))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

TEST_F(MachineRoundTripTest, ChangedWidgetsReachTheMachineAndShowAgain)
{
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        const std::string before = written(*edited);
        const std::vector<Changed> changed = changeAll(c);
        EXPECT_FALSE(changed.empty());
        EXPECT_NE(written(*edited), before);

        Opened again = c.open(*edited);
        again.dialog->show();
        const std::vector<QWidget*> widgets = editableWidgets(again.dialog.get());
        for (const Changed& x : changed) {
            ASSERT_LT(x.index, widgets.size());
            EXPECT_EQ(valueOf(widgets[x.index]).toStdString(), x.value.toStdString()) << x.name.toStdString();
        }
    }
}

TEST_F(MachineRoundTripTest, UnchangedDialogStoresWhatItLoaded)
{
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        changeAll(c);
        const std::string changedOnce = written(*edited);
        ScriptedMessageRunner messages;
        Opened opened = c.open(*edited);
        opened.dialog->show();
        pressOk(*opened.dialog);
        ASSERT_EQ(opened.dialog->result(), QDialog::Accepted);
        EXPECT_EQ(written(*edited), changedOnce);
    }
}

} // namespace
} // namespace kelvora::test
