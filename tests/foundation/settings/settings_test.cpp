/*
 * Runs Settings and the QSettings-based group classes against a native store on disk. The fixture
 * empties the user store before a test body runs, and most tests then write through one object and
 * read through another to show that the value really reached the shared store. Nested groups form
 * the path to a value: a version group comes first, then a name such as Preferences. The last test
 * also moves the machine-wide store, which is process-wide state and has to be put back.
 */
#include "foundation/settings/settings.h"
#include "foundation/settings/user_settings.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <stdexcept>

namespace kelvora {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Without this, a key left by an earlier test could satisfy or spoil a later check, such as
    // those on "Missing". sync() pushes the removal to disk before the test body opens its own
    // object.
    void SetUp() override
    {
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.clear();
        raw.sync();
    }
};

TEST_F(SettingsTest, StoreLivesInTheRedirectedTempFolder)
{
    Settings settings;
    const std::string file = settings.qsettings().fileName().toStdString();
    // rfind with start position 0 can match only at index 0, so the result 0 means "starts with
    // the temp root". Any other file name gives npos.
    EXPECT_EQ(file.rfind(test::tempRoot(), 0), 0u) << file;
}

TEST_F(SettingsTest, TypedValuesSurviveAReload)
{
    {
        Settings settings;
        settings.beginGroup("8.1");
        settings.beginGroup("Preferences");
        settings.setInt("Int", -42);
        // 2^64 - 1 fits neither a signed 64-bit integer nor a double, which would round it to
        // 2^64, so a detour through either type would show up here.
        settings.setUInt64("Big", 18446744073709551615ULL);
        settings.setDouble("Double", 0.1);
        settings.setFloat("Float", 1.25f);
        settings.setBool("Bool", true);
        settings.setByte("Byte", 200);
        settings.setString("Text", "M\xC3\xBCller");
        settings.setString("Empty", "");
        settings.setString("Word", "abc");
        EXPECT_EQ(settings.group(), "8.1/Preferences");
        settings.endGroup();
        settings.endGroup();
        settings.sync();
    }
    // A fresh object reads the file again, where every value is text.
    Settings settings;
    settings.beginGroup("8.1");
    settings.beginGroup("Preferences");
    EXPECT_EQ(settings.getInt("Int", 0), -42);
    EXPECT_EQ(settings.getUInt64("Big", 0), 18446744073709551615ULL);
    EXPECT_EQ(settings.getDouble("Double", 0.0), 0.1);
    EXPECT_EQ(settings.getFloat("Float", 0.0f), 1.25f);
    EXPECT_TRUE(settings.getBool("Bool", false));
    EXPECT_FALSE(settings.getBool("Missing", false));
    EXPECT_EQ(settings.getByte("Byte", 0), 200);
    EXPECT_EQ(settings.getString("Text", ""), "M\xC3\xBCller");
    // An empty stored string counts as unset for getString, which returns the default.
    // getRequiredString returns it as it is and throws only when the key is absent.
    EXPECT_EQ(settings.getString("Empty", "def"), "def");
    EXPECT_EQ(settings.getRequiredString("Empty"), "");
    EXPECT_THROW(settings.getRequiredString("Missing"), std::runtime_error);
    // The default stands in for a missing key only: "abc" is present but is no number, so the
    // result is 0 and not 5.
    EXPECT_EQ(settings.getInt("Word", 5), 0);
    EXPECT_EQ(settings.getInt("Missing", 5), 5);
}

TEST_F(SettingsTest, ShorterListsRemoveOldNumbers)
{
    Settings settings;
    settings.beginGroup("T");
    settings.setComments({"a", "b", "c"});
    // Numbering starts at 0, so one comment uses Comment0, and Comment1 and Comment2 of the longer
    // list must go. Otherwise the reader would pick up stale entries.
    settings.setComments({"x"});
    std::vector<std::string> comments;
    settings.getComments(comments);
    EXPECT_EQ(comments, std::vector<std::string>{"x"});
    EXPECT_FALSE(settings.contains("Comment1"));

    settings.setNotes({"1", "2", "3", "4", "5"});
    // Blanks around a note and an empty last note are kept as entries, so the list reads back with
    // two elements.
    settings.setNotes({" a ", ""});
    std::vector<std::string> notes;
    settings.getNotes(notes);
    EXPECT_EQ(notes, (std::vector<std::string>{" a ", ""}));
    for (const char* key : {"Note2", "Note3", "Note4"})
        EXPECT_FALSE(settings.contains(key)) << key;
}

TEST_F(SettingsTest, LongStringsAreChunkedWithoutSplittingCharacters)
{
    std::string text;
    // The loop stops at 13002 bytes, or 4334 characters. That is more than 2 * 6400 = 12800, so a
    // third piece is needed, and a cut at exactly 6400 would fall inside a character (6400 = 3 *
    // 2133 + 1).
    while (text.size() < 13000)
        text += "\xE2\x82\xAC"; // three-byte euro signs: 6400 is no multiple of 3
    Settings settings;
    settings.beginGroup("T");
    settings.setString("Long", text);
    // With false as the last argument the chunked value is not found and the default comes back;
    // true joins the pieces.
    EXPECT_EQ(settings.getString("Long", "missing", false), "missing");
    EXPECT_EQ(settings.getString("Long", "", true), text);
}

TEST_F(SettingsTest, GroupObjectsOpenTheVersionGroup)
{
    {
        UserPreferences prefs;
        prefs.setValue("Key", 1);
    }
    {
        // The default version is 8.1, so this object sees the key, while the 7.2 group below stays
        // separate.
        UserSettings same("Preferences");
        EXPECT_EQ(same.value("Key").toInt(), 1);
        UserSettings older("Preferences", "7.2");
        EXPECT_FALSE(older.contains("Key"));
    }
    Settings settings;
    settings.beginGroup("8.1");
    settings.beginGroup("Preferences");
    EXPECT_EQ(settings.getInt("Key", 0), 1);
}

TEST_F(SettingsTest, CopyToSystemStoreReportsAnUnwritableStore)
{
    {
        UserDefaults defaults;
        defaults.setValue("Kelvora Project/Machine", "Mill");
    }
    // Point the machine-wide store below a regular file: not writable even as root.
    const std::string dir = test::makeTempDir("system-store");
    ASSERT_TRUE(test::writeFileBytes(dir + "/file", "x"));
    // Going up twice from the file name drops the file and its folder, which leaves the root that
    // setPath expects when the last line restores it.
    const QString original = QFileInfo(QFileInfo(SystemSettings().fileName()).path()).path();
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, QString::fromStdString(dir + "/file/xdg"));
    Settings settings;
    EXPECT_FALSE(settings.copyToSystemStore());

    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, QString::fromStdString(dir + "/ok"));
    // setPath has no effect on QSettings objects that already exist. The same Settings object
    // succeeds now, so the copy has to open the system store at the time of the call.
    EXPECT_TRUE(settings.copyToSystemStore());
    SystemSettings system("Defaults");
    EXPECT_EQ(system.value("Kelvora Project/Machine").toString(), "Mill");
    SystemInitSettings init;
    // toInt() gives 0 for an absent key as well as for a stored 0, so either state passes.
    EXPECT_EQ(init.value("SettingsDate").toInt(), 0);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, original);
}

} // namespace
} // namespace kelvora
