// The icon of the external NC program: taken from the desktop's icon theme for the file's
// type, fresh at each extraction, none for a missing file; the send actions show it while the
// output goes to that program. And the palette test the wizards choose their colours by.

#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/platform/icon_extractor.h"
#include "app/scenario/expected_messages.h"
#include "foundation/preferences/preferences.h"
#include "main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Writes a two-line shell script into the file_icons temporary folder, adds the owner's execute
// bit to the permissions the file already has, and returns the full path. The open is checked with
// EXPECT, so a failure marks the test failed but the path still comes back to the caller.
QString writeProgram(const QString& name)
{
    const QString path = QString::fromStdString(test::makeTempDir("file_icons")) + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

// Turns the icon into pixels, because QIcon has no comparison of its own and two QImages compare
// by content. An action without an icon gives a null image.
QImage fileIconImage(const QAction* action)
{
    return action->icon().pixmap(64, 64).toImage();
}

TEST(IconExtractor, AnExistingFileGivesOneNamedIconAndEachCallStartsAfresh)
{
    IconExtractor extractor;
    EXPECT_EQ(extractor.firstIcon(), nullptr);
    ASSERT_TRUE(extractor.extract(writeProgram("sender.sh")));
    ASSERT_NE(extractor.firstIcon(), nullptr);
    // The pixmap is copied out here, as the pointer belongs to the extractor and the failing call
    // below makes firstIcon() null.
    const QPixmap icon = *extractor.firstIcon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_LE(icon.width(), 96);
    EXPECT_EQ(extractor.iconCount(), 1);
    // The name is built from the icon's real size, since the theme decides it: a 48 by 48 pixmap
    // must be named "000_48x48".
    EXPECT_EQ(extractor.iconName(0), QStringLiteral("000_%1x%2").arg(icon.width()).arg(icon.height()));

    EXPECT_FALSE(extractor.extract(QStringLiteral("/nonexistent/folder/sender.sh")));
    EXPECT_EQ(extractor.firstIcon(), nullptr) << "a failed extraction leaves nothing of the last one";
    EXPECT_EQ(extractor.iconCount(), 0);
}

class SendIconTest : public test::AppContextFixture {
protected:
    test::ExpectedMessages messages;
};

TEST_F(SendIconTest, SendActionsShowTheExternalProgramsIconWhileItIsTheOutput)
{
    KvMainWindow window;
    // The baseline is taken before any external program is set. Every step below compares with it,
    // so a null image here would make the comparisons worthless.
    const QImage machine = fileIconImage(window.form().actionSendToolpaths);
    ASSERT_FALSE(machine.isNull());
    Preferences& preferences = context->preferences();
    preferences.setNcExternalProgramLocation(writeProgram("sender.sh").toStdString());
    const struct {
        const char* name;
        std::string device;
        bool programIcon;
    } steps[] = {
        {"external program", "External program", true},
        {"printer driver", "Printer driver", false},
        {"external program again", "External program", true},
        {"none", "None", false},
    };
    // The steps run on one window and build on each other: the program's icon has to come, go for
    // the printer driver, come again and go for no device.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        preferences.setNcOutputDevice(s.device);
        // The icons are read after this call, which follows each change of device.
        window.updateActionStates();
        for (const QAction* action : {window.form().actionSendToolpaths, window.form().actionSendNcProgram})
            EXPECT_EQ(fileIconImage(action) != machine, s.programIcon) << action->objectName().toStdString();
    }
}

TEST(DarkPalette, WindowDarkerThanItsTextIsDark)
{
    // The palette belongs to the whole application, so it is saved here and put back at the end.
    // The checks between are EXPECTs, which let the test run on to that restore.
    const QPalette saved = QApplication::palette();
    const struct {
        QColor window, text;
        bool dark;
    } cases[] = {
        {Qt::white, Qt::black, false},
        {QColor(32, 32, 32), QColor(230, 230, 230), true},
        {QColor(90, 90, 90), QColor(90, 90, 90), false}, // equal lightness is not dark
    };
    for (const auto& c : cases) {
        // Each case starts from the saved palette and replaces just the two colours under test.
        QPalette palette = saved;
        palette.setColor(QPalette::Window, c.window);
        palette.setColor(QPalette::WindowText, c.text);
        QApplication::setPalette(palette);
        EXPECT_EQ(isDarkPalette(), c.dark) << c.window.name().toStdString();
    }
    QApplication::setPalette(saved);
}

} // namespace
} // namespace kelvora
