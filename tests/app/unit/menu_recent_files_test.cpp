// The recent files menu over the user settings: row texts with their accelerators and literal
// "&", the cap of 20, the list another instance stored, the letter-case merge with the
// spelling on disk, clearing and the language switch. Restoring a project from a row needs
// its geometry loaded: app/gl/recent_files_gl_test.cpp.

#include "app/menu_recent_files.h"
#include "app/unit/main_window_fixture.h"
#include "support/marked_translation.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

class RecentFilesTest : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        test::AppContextFixture::SetUp();
        folder = QString::fromStdString(test::makeTempDir("recent_files"));
    }

    // The rows shown, as (text, data).
    static std::vector<std::pair<QString, QString>> rows(const MenuRecentFiles& recent)
    {
        std::vector<std::pair<QString, QString>> shown;
        for (int i = 0; i < MenuRecentFiles::maxEntries; ++i)
            if (QAction* a = recent.action(i); a->isVisible())
                shown.emplace_back(a->text(), a->data().toString());
        return shown;
    }
    static QAction* clearAction(const QMenu& menu) { return menu.actions().constLast(); }

    QString touch(const QString& name) const
    {
        QFile file(folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    QString folder;
};

TEST_F(RecentFilesTest, RowsCountFromOneKeepTwentyAndShowAmpersandsOnce)
{
    QMenu menu;
    MenuRecentFiles recent(&menu);
    EXPECT_TRUE(rows(recent).empty());
    EXPECT_FALSE(clearAction(menu)->isEnabled());
    for (int i = 1; i <= 21; ++i)
        recent.addFile(QStringLiteral("/p/f%1.kvj").arg(i));
    const QStringList stored = readRecentFileList();
    ASSERT_EQ(stored.size(), 20) << "the 21st file drops the oldest";
    EXPECT_EQ(stored.first(), "/p/f21.kvj");
    EXPECT_EQ(stored.last(), "/p/f2.kvj");
    const auto shown = rows(recent);
    ASSERT_EQ(shown.size(), 20u);
    // The last digit is the accelerator: &1 to &9, then 1&0 to 2&0.
    EXPECT_EQ(shown[0], std::make_pair(QString("&1 /p/f21.kvj"), QString("/p/f21.kvj")));
    EXPECT_EQ(shown[8].first, "&9 /p/f13.kvj");
    EXPECT_EQ(shown[9].first, "1&0 /p/f12.kvj");
    EXPECT_EQ(shown[19].first, "2&0 /p/f2.kvj");
    EXPECT_EQ(recent.action(0)->statusTip(), "/p/f21.kvj");
    EXPECT_TRUE(clearAction(menu)->isEnabled());

    // Not normalised on the way in: clean, absolute; a file that does not exist stays listed.
    recent.addFile(QStringLiteral("/p/x/../a & b.kvj"));
    EXPECT_EQ(rows(recent)[0], std::make_pair(QString("&1 /p/a && b.kvj"), QString("/p/a & b.kvj")));
    recent.removeFile(QStringLiteral("/p//a & b.kvj"));
    EXPECT_EQ(readRecentFileList().first(), "/p/f21.kvj");

    clearAction(menu)->trigger();
    EXPECT_TRUE(readRecentFileList().isEmpty());
    EXPECT_TRUE(rows(recent).empty());
    EXPECT_FALSE(clearAction(menu)->isEnabled());
}

TEST_F(RecentFilesTest, AddingTheFirstEntryAgainLeavesAnotherInstancesListAlone)
{
    QStringList many;
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("/q/%1.kvj").arg(i);
    QMenu menu;
    MenuRecentFiles recent(&menu);
    writeRecentFileList(many); // stored by an instance that kept more
    recent.addFile(QStringLiteral("/q/0.kvj"));
    EXPECT_EQ(readRecentFileList(), many);
    EXPECT_EQ(rows(recent).size(), 20u);
    recent.addFile(QStringLiteral("/q/3.kvj"));
    EXPECT_EQ(readRecentFileList().size(), 20);
    EXPECT_EQ(readRecentFileList().mid(0, 2), (QStringList{"/q/3.kvj", "/q/0.kvj"}));
}

TEST_F(RecentFilesTest, LetterCaseCopiesMergeIntoTheSpellingOnDisk)
{
    const QString onDisk = touch("Project.kvj");
    touch("twin.kvj");
    touch("TWIN.kvj");
    const struct {
        const char* name;
        QStringList before;
        QString added;
        QStringList after;
    } cases[] = {
        {"one file on disk",
         {folder + "/other.kvj", folder + "/project.kvj"},
         folder + "/PROJECT.kvj",
         {onDisk, folder + "/other.kvj"}},
        {"no copy listed",
         {folder + "/other.kvj"},
         folder + "/PROJECT.kvj",
         {folder + "/PROJECT.kvj", folder + "/other.kvj"}},
        // Two files that differ only in case are two projects here.
        {"two files on disk",
         {folder + "/twin.kvj"},
         folder + "/TWIN.kvj",
         {folder + "/TWIN.kvj", folder + "/twin.kvj"}},
        {"not on disk", {folder + "/gone.kvj"}, folder + "/GONE.kvj", {folder + "/GONE.kvj", folder + "/gone.kvj"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeRecentFileList(c.before);
        QMenu menu;
        MenuRecentFiles recent(&menu);
        recent.addFile(c.added);
        EXPECT_EQ(readRecentFileList(), c.after);
    }
}

TEST_F(RecentFilesTest, LanguageSwitchRelabelsTheClearCommand)
{
    QMenu menu;
    MenuRecentFiles recent(&menu);
    EXPECT_EQ(clearAction(menu)->text(), "&Clear List");
    test::MarkedTranslation marked;
    ASSERT_TRUE(marked.installed());
    QCoreApplication::processEvents();
    EXPECT_EQ(clearAction(menu)->text(), test::markedText("&Clear List"));
}

} // namespace
} // namespace kelvora
