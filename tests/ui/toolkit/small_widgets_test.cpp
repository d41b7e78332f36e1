// The colour swatch and the file list: colours chosen through the colour dialog, file rows
// made current by name, double clicks, and the file context menu of the shell.

#include "ui/toolkit/small_widgets.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "foundation/settings/user_settings.h"
#include "ui/toolkit/fake_app_shell.h"
#include "ui/toolkit/shell_hooks.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace kelvora {
namespace {

// Answers the colour dialog in place of a person and remembers how it was set up.
class ColourDialogScript {
public:
    // The runner is set on the ColorBox class, not on one box, and its lambda holds this object's
    // address. The destructor therefore clears it, and a script must live as long as the clicks it
    // answers. No choice stands for a cancelled dialog.
    explicit ColourDialogScript(std::optional<QColor> choice)
    {
        ColorBox::setDialogRunner([this, choice](QColorDialog& dialog) {
            ++runs;
            // Read before the choice below overwrites the dialog's current colour.
            offered = dialog.currentColor();
            if (!choice)
                return int(QDialog::Rejected);
            // QColorDialog takes its selected colour from the current one at the moment it is
            // accepted, so the colour has to be set first.
            dialog.setCurrentColor(*choice);
            dialog.accept();
            return int(QDialog::Accepted);
        });
    }
    ~ColourDialogScript() { ColorBox::setDialogRunner({}); }
    int runs = 0;
    QColor offered;
};

// Records the file menus the shell would show instead of running them.
class FileMenuScript final : public test::ScopedAppShell {
public:
    FileMenuScript()
    {
        // Triggering the action at once leads back into openFileLocation of this same shell, so
        // each menu adds its path to paths and, if the action works, the same path to opened.
        setFileMenuRunner([this](ContextMenuFileItem& menu, const QPoint&) {
            paths.push_back(menu.path());
            menu.openLocationAction()->trigger();
        });
    }
    ~FileMenuScript() override { setFileMenuRunner({}); }
    void openFileLocation(const QString& path) override { opened.push_back(path); }
    QStringList paths;
    QStringList opened;
};

TEST(ColorBoxes, SetColorSignalsOnlyChanges)
{
    ColorBox box;
    QSignalSpy changed(&box, &ColorBox::valueChanged);
    const QColor translucent(10, 20, 30, 100);
    // The value keeps its alpha of 100 while the palette gets the same colour with alpha 255.
    box.setColor(translucent);
    EXPECT_EQ(box.color(), translucent);
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(10, 20, 30, 255)) << "the swatch is opaque";
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(10, 20, 30, 255));
    // Wiping the palette shows that the second call applies it again even though the colour is
    // equal. The one signal counted comes from the first call.
    box.setPalette(QPalette());
    box.setColor(translucent); // the same colour: no signal, palette refreshed
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(10, 20, 30, 255));
}

TEST(ColorBoxes, ClickChoosesThroughTheDialog)
{
    struct Case {
        const char* name;
        std::optional<QColor> choice;
        QColor after;
        int signalCount;
    };
    // The dialog is offered the colour with alpha 255, but cancelling must leave the box's own
    // alpha of 60 untouched.
    const Case cases[] = {
        {"accepted", QColor(200, 40, 40), QColor(200, 40, 40, 255), 1},
        {"cancelled", std::nullopt, QColor(0, 128, 0, 60), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourDialogScript script(c.choice);
        ColorBox box;
        box.setColor(QColor(0, 128, 0, 60));
        // The spy starts after the initial setColor, so that change isn't counted.
        QSignalSpy changed(&box, &ColorBox::valueChanged);
        QTest::mouseClick(&box, Qt::LeftButton);
        EXPECT_EQ(script.runs, 1);
        EXPECT_EQ(script.offered, QColor(0, 128, 0, 255)) << "offered opaque";
        EXPECT_EQ(box.color(), c.after);
        EXPECT_EQ(changed.count(), c.signalCount);
    }
}

TEST(ColorBoxes, NonNativeDialogWhenThePreferenceSaysSo)
{
    UserPreferences settings;
    settings.setValue("Advanced/UserInterface/UseNativeColorDialog", false);
    bool nonNative = false;
    ColorBox::setDialogRunner([&](QColorDialog& dialog) {
        nonNative = dialog.testOption(QColorDialog::DontUseNativeDialog);
        return int(QDialog::Rejected);
    });
    ColorBox box;
    QTest::mouseClick(&box, Qt::LeftButton);
    // The runner refers to a local variable and the preference outlives the box, so both are taken
    // back before the test ends.
    ColorBox::setDialogRunner({});
    settings.remove("Advanced/UserInterface/UseNativeColorDialog");
    EXPECT_TRUE(nonNative);
}

TEST(FileListViews, RowsAndCurrentFile)
{
    FileListView list;
    EXPECT_EQ(list.currentRow(), -1);
    list.setFiles({"a.nc", "b.nc", "c.nc"});
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.currentFile(), "a.nc");

    struct Case {
        const char* name;
        const char* file;
        int row;
    };
    // The cases run in order on one list, and each starts from the row the last one left. The
    // empty name stays on row 2 because "c.nc" was chosen just before; a name that isn't listed
    // clears the current row.
    const Case cases[] = {
        {"listed", "c.nc", 2},        {"empty name changes nothing", "", 2},
        {"case matters", "B.NC", -1}, {"listed again", "b.nc", 1},
        {"unknown", "d.nc", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.setCurrentFile(c.file);
        EXPECT_EQ(list.currentRow(), c.row);
    }
    // The last case left no current row; adding a file makes the new one current. Removing row 0
    // then shifts "d.nc" from row 3 to row 2.
    list.addFile("d.nc");
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_EQ(list.currentFile(), "d.nc");
    list.removeRow(0);
    list.setCurrentFile("d.nc");
    EXPECT_EQ(list.currentRow(), 2);
    list.setFiles({});
    EXPECT_EQ(list.currentRow(), -1);
}

TEST(FileListViews, DoubleClickAndContextMenu)
{
    FileMenuScript menus;
    FileListView list;
    list.resize(200, 120);
    list.setFiles({"/tmp/out/part1.nc", "/tmp/out/part2.nc"});
    QSignalSpy doubleClicked(&list, &FileListView::fileDoubleClicked);
    // The row's rectangle is in viewport coordinates, so the clicks go to the viewport and not to
    // the list itself.
    const QPoint onRow = list.visualRect(list.model()->index(1, 0)).center();
    QTest::mouseDClick(list.viewport(), Qt::RightButton, {}, onRow);
    EXPECT_EQ(doubleClicked.count(), 0) << "right button";
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(doubleClicked.count(), 1);

    list.setCurrentFile("/tmp/out/part2.nc");
    // Emitting the signal directly stands in for a right click on the row.
    emit list.customContextMenuRequested(onRow);
    ASSERT_EQ(menus.paths.size(), 1);
    EXPECT_EQ(menus.paths[0], "/tmp/out/part2.nc");
    EXPECT_EQ(menus.opened, menus.paths) << "the action opens the file's folder";
    // The point still lies on the second row, but the menu goes by the current file, and an
    // unlisted name leaves none.
    list.setCurrentFile("missing.nc");
    emit list.customContextMenuRequested(onRow);
    EXPECT_EQ(menus.paths.size(), 1) << "no current file, no menu";
}

TEST(SmallWidgets, Screenshot)
{
    QWidget panel;
    auto* layout = new QHBoxLayout(&panel);
    // The middle colour is translucent, so the picture also covers a swatch whose colour has to be
    // drawn opaque.
    for (const QColor& colour : {QColor(200, 40, 40), QColor(40, 160, 60, 80), QColor(30, 90, 200)}) {
        auto* box = new ColorBox;
        box->setFrameShape(QFrame::Box);
        box->setFixedSize(40, 22);
        box->setColor(colour);
        // The layout sits on the panel, so adding a widget makes the panel its parent, which
        // deletes it at the end of the test.
        layout->addWidget(box);
    }
    auto* files = new FileListView;
    files->setFiles({"lid_roughing.nc", "lid_finishing.nc", "base_profile.nc"});
    files->setFixedSize(160, 80);
    layout->addWidget(files);
    EXPECT_TRUE(test::showsItsContent(panel, test::saveScreenshot(panel, "small_widgets"), {}));
}

} // namespace
} // namespace kelvora
