// Sending an NC file to the machine from the program's window: the machine check that comes
// before the send shows the user's own picture of the machine ("machine.png" beside the program,
// read at start-up) and the built-in one without it; cancelling it sends nothing.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "app/kv_app.h"
#include "dialogs/ncoutput/dlg_check_machine.h"
#include "dialogs/preferences/dlg_preferences.h"
#include "foundation/platform/data_folders.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/combo_box.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <filesystem>
#include <optional>

namespace kelvora::test {
namespace {

using NcSendScenarios = ProgramScenario;

// "machine.png" in the program's data folder for as long as the start-up reads it; the program
// forgets the picture again when the test ends, so later tests of the process see none.
class MachinePictureBesideTheProgram {
public:
    explicit MachinePictureBesideTheProgram(const QImage* picture)
    {
        const QString path = QString::fromStdString((platform::installedDataDir() / "machine.png").string());
        EXPECT_FALSE(QFile::exists(path)) << "the build's data folder already holds a machine picture";
        if (picture) {
            EXPECT_TRUE(picture->save(path, "PNG"));
        }
        // What the program's start does; the file goes again at once so that other test
        // processes starting from the same build don't pick it up.
        scenarioProgram()->loadMachinePicture();
        if (picture)
            QFile::remove(path);
    }
    ~MachinePictureBesideTheProgram() { scenarioProgram()->loadMachinePicture(); }
};

// The picture the machine check showed, and whether the label stretched it (the built-in one).
struct ShownPicture {
    QImage image;
    bool scaledByLabel = false;
};

TEST_F(NcSendScenarios, MachineCheckShowsTheUsersMachinePicture)
{
    QImage own(80, 40, QImage::Format_RGB32);
    const QColor ownColour(10, 200, 30);
    own.fill(ownColour);
    const QImage builtIn = QPixmap(QStringLiteral(":/gfx/misc/realmachine.png")).toImage();
    ASSERT_FALSE(builtIn.isNull());

    // The user chooses a serial port as the machine's destination on the NC Output page.
    modals.then<DlgPreferences>([&](DlgPreferences& dialog) {
        if (QWidget* page = showTab(dialog, QStringLiteral("NC Output")))
            chooseItem(child<ComboBoxWithCodes>(page, QStringLiteral("comboDestination")), QStringLiteral("COM1"));
        pressOk(dialog);
    });
    trigger(QStringLiteral("actionPreferences"));
    ASSERT_EQ(context().preferences().ncOutputDevice(), "COM1");

    const QString nc = scratchPath("program.nc");
    {
        QFile file(nc);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("G0 X0 Y0 Z5\nM30\n");
    }

    struct Case {
        const char* name;
        const QImage* picture; // null: no machine.png beside the program
    };
    const Case cases[] = {{"the user's picture, kept in proportion", &own}, {"no picture: the built-in one", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MachinePictureBesideTheProgram installed(c.picture);
        std::optional<ShownPicture> shown;
        files.then([nc](QFileDialog& d) { FileDialogDriver::enter(d, nc); });
        modals.then<DlgCheckMachine>([&](DlgCheckMachine& dialog) {
            if (auto* label = child<QLabel>(&dialog, QStringLiteral("imageMachine")))
                shown = ShownPicture{label->pixmap().toImage(), label->hasScaledContents()};
            pressCancel(dialog);
        });
        trigger(QStringLiteral("actionSendNcProgram"));
        EXPECT_TRUE(modals.allPlayed());
        ASSERT_TRUE(shown.has_value()) << "no machine check before the send";
        if (c.picture) {
            // 80 x 40 into a 54 x 54 box keeping the proportion
            EXPECT_EQ(shown->image.size(), QSize(54, 27));
            EXPECT_FALSE(shown->scaledByLabel);
            EXPECT_EQ(shown->image.pixelColor(27, 13).rgb(), ownColour.rgb());
        } else {
            EXPECT_TRUE(shown->scaledByLabel);
            EXPECT_EQ(shown->image.convertToFormat(QImage::Format_ARGB32),
                      builtIn.convertToFormat(QImage::Format_ARGB32));
        }
    }
    EXPECT_TRUE(messageTexts().isEmpty()) << "a cancelled machine check sends nothing and says nothing";
    context().preferences().setNcOutputDevice("None");
}

} // namespace
} // namespace kelvora::test
