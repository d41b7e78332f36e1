/*
 * Checks the path helpers in two groups: functions that only rewrite names and paths, and
 * functions that act on files in temporary folders. Many rewriters change their argument in place,
 * so the tests copy the input into a local variable first. The file functions report failure by
 * returning false, and the tests then check that the disk and the caller's path are unchanged.
 */
#include "foundation/text/path_utils.h"
#include "foundation/text/path_utils_qt.h"

#include "support/test_env.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>

namespace kelvora {
namespace {

namespace fs = std::filesystem;

TEST(PathUtils, SanitizeFileName)
{
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    // The order of the steps shows in the results. Ends are trimmed first, or "\t name \n" would
    // become "_name_". Replacing comes next and collapsing last: "my:part?/rev" turns into
    // "my_part__rev" and then "my_part_rev". EF BF BE is U+FFFE and F0 9F BF BF is U+1FFFF, both
    // non-characters, while the emoji is kept.
    const Case cases[] = {
        {"trimmed, replaced and collapsed", " my:part?/rev ", "my_part_rev"},
        {"all nine forbidden characters", "a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"blanks inside", "Part  one", "Part_one"},
        {"control characters",
         "a\x01"
         "b\x1F"
         "c",
         "a_b_c"},
        {"white space at the ends goes first", "\t name \n", "name"},
        {"non-character U+FFFE",
         "a\xEF\xBF\xBE"
         "b",
         "a_b"},
        {"non-character above the BMP",
         "a\xF0\x9F\xBF\xBF"
         "b",
         "a_b"},
        {"ordinary non-ASCII stays", "Fr\xC3\xA4ser \xF0\x9F\x98\x80", "Fr\xC3\xA4ser_\xF0\x9F\x98\x80"},
        {"runs of underscores", "a___b", "a_b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.in;
        sanitizeFileName(name);
        EXPECT_EQ(name, c.out);
    }
}

TEST(PathUtils, RemoveExtensionAndCleanBaseName)
{
    struct Case {
        const char* name;
        const char* in;
        const char* extension;
        const char* out;
    };
    // Matching ignores case and repeats, so "part.nc.NC" loses both endings. An empty extension
    // means "cut at the first point", so "a.b.c" becomes "a" and not "a.b".
    const Case removeCases[] = {
        {"empty extension cuts at the first point", "a.b.c", "", "a"},
        {"every case of the extension, repeatedly", "part.nc.NC", "nc", "part"},
        {"extension given with its point", "part.Nc", ".nc", "part"},
        {"other extension stays", "part.tap", "nc", "part.tap"},
    };
    for (const auto& c : removeCases) {
        SCOPED_TRACE(c.name);
        QString name = c.in;
        removeExtension(name, c.extension);
        EXPECT_EQ(name.toStdString(), c.out);
    }
    // Trimming and removing alternate until nothing more comes off: " .my part.nc. .NC " becomes
    // "my part.nc. .", then "my part.nc", then "my part". Only then is the blank replaced by an
    // underscore. A name of points and blanks ends up empty, which callers must expect.
    const Case cleanCases[] = {
        {"points, blanks and extension in turn", " .my part.nc. .NC ", "nc", "my_part"},
        {"forbidden characters", "op:1?.nc", "nc", "op_1_"},
        {"only points and blanks", " . . ", "nc", ""},
    };
    for (const auto& c : cleanCases) {
        SCOPED_TRACE(c.name);
        std::string name = c.in;
        cleanBaseName(name, c.extension);
        EXPECT_EQ(name, c.out);
    }
    QString keep = " part.nc ";
    // With false the extension stays and only the ends are trimmed.
    cleanBaseName(keep, false, "nc");
    EXPECT_EQ(keep, "part.nc");
}

TEST(PathUtils, PathConversions)
{
    EXPECT_EQ(toUtf8String(toPath("/tmp/Fr\xC3\xA4ser.ctr")), "/tmp/Fr\xC3\xA4ser.ctr");
    // Backslashes become slashes even on a system where a backslash is an ordinary file name
    // character.
    EXPECT_EQ(genericPathString(toPath("C:\\nc\\part.nc")), "C:/nc/part.nc");
    EXPECT_EQ(stemString("/a/archive.tar.gz"), "archive.tar");
    EXPECT_EQ(stemString("/a/.."), "..");
    EXPECT_EQ(stemString("."), ".");

    // An empty path stays empty and does not turn into the working folder.
    EXPECT_EQ(cleanAbsolutePath(QString()), QString());
    EXPECT_EQ(cleanAbsolutePath(std::string("/a/b/../c//d/")), "/a/c/d");
    EXPECT_EQ(toNativeAbsolutePath(QString("rel/x")), QDir::currentPath() + "/rel/x");
    EXPECT_EQ(toNativeAbsolutePath(fs::path("/a/./b")), "/a/b");
    EXPECT_EQ(fileNameOf("/a/b/part.nc"), "part.nc");

    const std::string dir = test::makeTempDir("directory-of");
    // An existing folder is its own directory, while a path that does not exist is treated as a
    // file and gives its parent.
    EXPECT_EQ(directoryOf(QString::fromStdString(dir)).toStdString(), dir);
    EXPECT_EQ(directoryOf(QString::fromStdString(dir + "/missing.txt")).toStdString(), dir);

    struct SepCase {
        const char* in;
        const char* out;
    };
    // An empty path gets no separator, since "/" would make it the root. A trailing backslash
    // already counts as one.
    for (const auto& c : {SepCase{"C:", "C:/"}, SepCase{"C:/", "C:/"}, SepCase{"", ""}, SepCase{"a\\", "a\\"}}) {
        SCOPED_TRACE(c.in);
        QString path = c.in;
        appendPathSeparator(path);
        EXPECT_EQ(path, c.out);
    }
}

TEST(PathUtils, CompleteFileName)
{
    struct Case {
        const char* name;
        const char* path;
        const char* base;
        std::string out;
    };
    // A separator of either kind marks the path as having a folder, and the base is then ignored.
    // After "D:" no slash is inserted, unlike in appendPathSeparator, which turns "C:" into "C:/".
    const Case cases[] = {
        {"path with a folder stays", "sub/part.nc", "/base", "sub/part.nc"},
        {"Windows folder part stays", "sub\\part.nc", "/base", "sub\\part.nc"},
        {"separator inserted", "part.nc", "/base", "/base/part.nc"},
        {"base ends in a separator", "part.nc", "/base/", "/base/part.nc"},
        {"base ends in a drive colon", "part.nc", "D:", "D:part.nc"},
        {"no base: working folder", "part.nc", "", QDir::currentPath().toStdString() + "/part.nc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = c.path;
        completeFileName(path, QString(c.base));
        EXPECT_EQ(path.toStdString(), c.out);
    }
    QString path = "x.ctr";
    completeFileName(path, fs::path("/drivers"));
    EXPECT_EQ(path, "/drivers/x.ctr");
}

TEST(PathUtils, FilesAndFolders)
{
    const fs::path dir = test::makeTempDir("files-and-folders");
    const fs::path deep = dir / "a" / "b" / "c";
    EXPECT_TRUE(ensureDirectoryExists(deep));
    // The second call finds the folder in place, which counts as success.
    EXPECT_TRUE(ensureDirectoryExists(deep));
    ASSERT_TRUE(test::writeFileBytes((dir / "file").string(), "x"));
    EXPECT_FALSE(ensureDirectoryExists(dir / "file"));
    // A folder cannot be made below a regular file, so this must fail without an exception.
    EXPECT_FALSE(ensureDirectoryExists(dir / "file" / "below"));

    EXPECT_FALSE(removeFile(dir / "a")); // not empty
    EXPECT_TRUE(removeFile(deep));       // empty folder
    EXPECT_TRUE(removeFile((dir / "file").string()));
    EXPECT_FALSE(removeFile(dir / "file"));
    // Removing the innermost folder must leave its parents alone.
    EXPECT_TRUE(fs::exists(dir / "a" / "b"));
}

TEST(PathUtils, RenameFile)
{
    const fs::path dir = test::makeTempDir("rename");
    const std::string original = (dir / "part.nc").string();
    ASSERT_TRUE(test::writeFileBytes(original, "G0"));
    ASSERT_TRUE(test::writeFileBytes((dir / "taken.nc").string(), "G1"));

    struct Case {
        const char* name;
        const char* newName;
        bool ok;
        int error;
    };
    // The order matters because path carries over: the three refusals leave it at the original
    // name, so the successful rename has to come last.
    const Case cases[] = {
        {"same name", "part.nc", false, RenameSameName},
        {"existing name", "taken.nc", false, RenameTargetExists},
        {"into a missing folder", "missing/x.nc", false, RenameFailed},
        {"free name", "renamed.nc", true, RenameOk},
    };
    std::string path = original;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int error = -1;
        fs::path target;
        EXPECT_EQ(renameFile(path, c.newName, &error, &target), c.ok);
        EXPECT_EQ(error, c.error);
        // The target is reported for refusals too, so a caller can name the file that stood in the
        // way.
        EXPECT_EQ(target, dir / c.newName);
        EXPECT_EQ(path, c.ok ? target.string() : original);
    }
    EXPECT_EQ(test::readFileBytes(path), "G0");
    EXPECT_FALSE(fs::exists(original));
    // The refused rename must not have overwritten the existing file.
    EXPECT_EQ(test::readFileBytes((dir / "taken.nc").string()), "G1");
}

TEST(PathUtils, FilesByCreationTimeAppendsMatchingFiles)
{
    const fs::path dir = test::makeTempDir("by-time");
    // Made in name order with rising modification times, so the birth-time clock, the
    // modification-time fallback and the name tie-break all agree on one order.
    const struct {
        // "other.mch" is the oldest, so it would come first if the extension were not checked.
        const char* name;
        long seconds;
    } files[] = {{"a.ctr", 1000}, {"b.CTR", 2000}, {"c.ctr", 3000}, {"other.mch", 500}};
    for (const auto& f : files) {
        const fs::path p = dir / f.name;
        ASSERT_TRUE(test::writeFileBytes(p.string(), "x"));
        const timeval times[2] = {{f.seconds, 0}, {f.seconds, 0}};
        ASSERT_EQ(utimes(p.c_str(), times), 0);
    }
    // The name matches the extension, but a folder must not be listed.
    fs::create_directory(dir / "folder.ctr");

    // The entry already present must stay in front: results are appended and the list is neither
    // cleared nor sorted as a whole.
    std::vector<fs::path> out = {"/kept"};
    filesByCreationTime(dir, "ctr", out);
    const std::vector<fs::path> expected = {"/kept", dir / "a.ctr", dir / "b.CTR", dir / "c.ctr"};
    EXPECT_EQ(out, expected);
}

TEST(PathUtils, DocumentsFallBackToHome)
{
    // The test main points HOME at an empty folder without Documents.
    EXPECT_EQ(documentsLocation(), QDir::homePath());
}

} // namespace
} // namespace kelvora
