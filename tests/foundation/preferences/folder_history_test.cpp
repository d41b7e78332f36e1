/*
 * Drives a folder history against real directories under a temporary root. Adding appends a folder
 * unless it is already the current one, and asking for the current folder steps back past entries
 * whose folder is gone. The tests start from a history holding folder a and compare whole lists,
 * so order and repeats count as well as content.
 */
#include "foundation/preferences/folder_history.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvora {
namespace {

namespace fs = std::filesystem;

class FolderHistoryTest : public ::testing::Test {
protected:
    // The test name is part of the directory name, because some tests delete their folders and
    // must not take them from another test.
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root = test::makeTempDir("folder_history_" + name);
        for (const char* sub : {"a", "b", "c"})
            fs::create_directories(fs::path(root) / sub);
    }
    QString dir(const char* sub) const { return QString::fromStdString((fs::path(root) / sub).string()); }
    static std::string joined(const QStringList& entries) { return entries.join('|').toStdString(); }

    std::string root;
};

TEST_F(FolderHistoryTest, AddAppendsOnlyNewExistingFolders)
{
    FolderHistory history(dir("a"));
    history.add(dir("b"));
    EXPECT_EQ(joined(history.entries()), joined(QStringList({dir("a"), dir("b")})));

    history.add(dir("b"));              // the current folder again
    history.add(dir("missing/deeper")); // neither it nor its parent exists
    history.add(QString());             // empty
    EXPECT_EQ(joined(history.entries()), joined(QStringList({dir("a"), dir("b")})));

    // An older entry is not moved: the folder is appended again as the most recent.
    history.add(dir("a"));
    EXPECT_EQ(joined(history.entries()), joined(QStringList({dir("a"), dir("b"), dir("a")})));
}

TEST_F(FolderHistoryTest, AddingAFileAddsItsFolder)
{
    const fs::path file = fs::path(root) / "c" / "part.stl";
    ASSERT_TRUE(test::writeFileBytes(file.string(), "solid"));
    FolderHistory history(dir("a"));
    history.add(file);
    EXPECT_EQ(history.current(), dir("c"));
}

TEST_F(FolderHistoryTest, CurrentFallsBackPastDeletedFoldersAndKeepsTheFirst)
{
    FolderHistory history(dir("a"));
    history.add(dir("b"));
    history.add(dir("c"));
    fs::remove(fs::path(root) / "c");
    fs::remove(fs::path(root) / "b");
    // With b and c gone the lookup steps back two entries to a, and the list is shortened with it.
    EXPECT_EQ(history.current(), dir("a"));
    EXPECT_EQ(joined(history.entries()), joined(QStringList({dir("a")})));

    fs::remove(fs::path(root) / "a");
    // The first entry is returned even when its folder is deleted, so the history does not run
    // empty.
    EXPECT_EQ(history.current(), dir("a"));
}

TEST_F(FolderHistoryTest, AddComparesWithTheFolderThatIsStillThere)
{
    FolderHistory history(dir("a"));
    history.add(dir("b"));
    history.add(dir("c"));
    // With c deleted, b is the last entry that still exists. A comparison with the stale entry c
    // would append b a second time.
    fs::remove(fs::path(root) / "c");
    // b is current again, so adding it changes nothing.
    history.add(dir("b"));
    EXPECT_EQ(joined(history.entries()), joined(QStringList({dir("a"), dir("b")})));
}

} // namespace
} // namespace kelvora
