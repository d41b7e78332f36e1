// The start screen in the running window under Xvfb: it lists the recent projects as links
// (a name with "&" and "<" shows as written) and opens the chosen one through the recent
// files menu; its picture is kept as an artefact.

#include "app/commands/data_file_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/dlg_start.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/menu_recent_files.h"
#include "app/scenario/expected_messages.h"
#include "app/unit/main_window_fixture.h"
#include "gl_test_meshes.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::kDome;

// Lets Qt's rich-text engine resolve the label's markup, so the checks compare what a reader sees:
// "&amp;lt;c&amp;gt;" in the source comes back as "<c>", and link tags drop out.
QString shownText(const QLabel* label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

class StartScreenGl : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        test::AppContextFixture::SetUp();
        folder = QString::fromStdString(test::makeTempDir("start_screen"));
        // Starts from an empty list, so that the rows checked later hold just the projects the
        // test itself saves.
        writeRecentFileList({});
    }
    void TearDown() override
    {
        // The test's first runner captures its locals by reference; an empty runner here keeps one
        // test's function from outliving it into the next.
        setStartScreenRunner({});
        test::AppContextFixture::TearDown();
    }

    test::ExpectedMessages messages;
    QString folder;
};

TEST_F(StartScreenGl, ListsTheRecentProjectsAndOpensOne)
{
    KvMainWindow window;
    window.show();
    MainControl& control = window.mainControl();
    ASSERT_TRUE(control.dataFiles().loadGeometryFile(kDome.toStdString(), false));
    const QString older = folder + "/older.kvj";
    const QString newer = folder + "/b & <c>.kvj";
    ASSERT_TRUE(control.projectFiles().saveProject(older.toStdString()));
    // Saved last, so it is expected in row 0, with the older project in row 1.
    ASSERT_TRUE(control.projectFiles().saveProject(newer.toStdString()));
    // Leaves the saved project, so the path compared at the end can only come from the link that
    // was followed.
    ASSERT_TRUE(control.projectFiles().newProject(false));
    ASSERT_TRUE(control.project()->hasNoFilePath());

    bool shown = false;
    // Takes the place of the dialog's own run: it works the dialog directly, and its return value
    // serves as the result. The flag proves that it was called at all.
    setStartScreenRunner([&](DlgStart& dialog) {
        dialog.show();
        shown = true;
        EXPECT_TRUE(shownText(dialog.recentLabel(0)).endsWith("<c>.kvj"))
            << dialog.recentLabel(0)->text().toStdString();
        EXPECT_TRUE(shownText(dialog.recentLabel(0)).contains("&"));
        EXPECT_TRUE(shownText(dialog.recentLabel(1)).endsWith("older.kvj"));
        // Two projects were saved, so rows 2 to 4 stay blank; the imported mesh must not appear
        // there either.
        for (int row = 2; row < 5; ++row)
            EXPECT_TRUE(dialog.recentLabel(row)->text().isEmpty()) << "row " << row;
        const QString dir = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(dir);
        EXPECT_TRUE(dialog.grab().save(dir + "/start_screen.png"));
        // Link names count from one while label rows count from zero: "recent2" is row 1, the
        // older project.
        dialog.onLinkActivated(QStringLiteral("recent2"));
        return dialog.result();
    });
    control.onShowStartScreen();
    ASSERT_TRUE(shown);
    ASSERT_NE(control.project(), nullptr);
    EXPECT_EQ(QFileInfo(QString::fromStdString(control.project()->filePath())).canonicalFilePath(),
              QFileInfo(older).canonicalFilePath());
    EXPECT_TRUE(messages.requests.empty());

    // Closed without a choice: nothing happens.
    setStartScreenRunner([](DlgStart&) { return int(QDialog::Rejected); });
    control.onShowStartScreen();
    EXPECT_EQ(QFileInfo(QString::fromStdString(control.project()->filePath())).canonicalFilePath(),
              QFileInfo(older).canonicalFilePath());
}

} // namespace
} // namespace kelvora
