/*
 * Checks how File splits a path into parts, changes the title and extension, and queries the disk.
 * The first two tests deal only with path text, so their files need not exist; the last works in a
 * temporary directory.
 */
#include "foundation/core/file.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kelvora {
namespace {

namespace fs = std::filesystem;

TEST(File, NameParts)
{
    struct Case {
        const char* path;
        const char* fileName;
        const char* title;
        const char* directory;
        const char* extension;
        const char* extensionLower;
        bool hasExtension;
    };
    // Only the last dot counts, so "archive.tar.gz" has the title "archive.tar". getExtension
    // keeps the dot and the case, while getExtensionLower drops both. A name ending in a dot has
    // the extension "." but counts as having none.
    const Case cases[] = {
        {"/drivers/Ballr3 [#2].ctr", "Ballr3 [#2].ctr", "Ballr3 [#2]", "/drivers", ".ctr", "ctr", true},
        {"/d/archive.tar.gz", "archive.tar.gz", "archive.tar", "/d", ".gz", "gz", true},
        {"/d/MODEL.STL", "MODEL.STL", "MODEL", "/d", ".STL", "stl", true},
        {"/d/Makefile", "Makefile", "Makefile", "/d", "", "", false},
        {"/d/name.", "name.", "name", "/d", ".", "", false},
        {"rel/Fr\xC3\xA4ser.Ctr", "Fr\xC3\xA4ser.Ctr", "Fr\xC3\xA4ser", "rel", ".Ctr", "ctr", true},
        {"", "", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        File file;
        file.setPath(std::string(c.path));
        EXPECT_EQ(file.getPath(), fs::path(c.path));
        EXPECT_EQ(file.getFileName(), c.fileName);
        EXPECT_EQ(file.getFileTitle(), c.title);
        EXPECT_EQ(file.getDirectory(), c.directory);
        EXPECT_EQ(file.getExtension(), c.extension);
        EXPECT_EQ(file.getExtensionLower(), c.extensionLower);
        EXPECT_EQ(file.hasExtension(), c.hasExtension);
    }
}

TEST(File, ChangingTitleAndExtension)
{
    struct Case {
        const char* path;
        const char* title;
        const char* titled;
        const char* extension;
        const char* extended;
    };
    const Case cases[] = {
        {"/nc/part.nc", "part_2", "/nc/part_2.nc", "tap", "/nc/part_2.tap"},
        {"/nc/part", "part_2", "/nc/part_2", ".nc", "/nc/part_2.nc"},
        {"/nc/a.b.c", "x", "/nc/x.c", "", "/nc/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Both changes act on the same object, so the last path also holds the new title: part.nc
        // becomes part_2.nc, then part_2.tap. A new extension may come with or without its dot,
        // and an empty one removes the old.
        File file(fs::path(c.path));
        file.setFileTitle(c.title);
        EXPECT_EQ(file.getPath(), fs::path(c.titled));
        file.replaceExtension(c.extension);
        EXPECT_EQ(file.getPath(), fs::path(c.extended));
    }
}

TEST(File, ExistsRemoveAndSize)
{
    const fs::path dir = test::makeTempDir("file");
    File file(dir / "data.bin");
    EXPECT_FALSE(file.exists());
    // For a missing file remove just returns false, whereas asking for the size throws.
    EXPECT_FALSE(file.remove());
    EXPECT_THROW(file.getFileSize(), fs::filesystem_error);

    ASSERT_TRUE(test::writeFileBytes(file.getPath().string(), std::string(1234, 'x')));
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.getFileSize(), 1234u);
    // The copy names the same path. Removing the file through it changes what the first object
    // reports, so exists must look at the disk each time and not remember an answer.
    const File copy(file);
    EXPECT_TRUE(copy.remove());
    EXPECT_FALSE(file.exists());

    EXPECT_TRUE(File(dir).exists());
    // data.bin has been removed by now, so even the parent of this path is missing; the answer is
    // a plain false, not an exception.
    EXPECT_FALSE(File(dir / "data.bin" / "below").exists());
}

} // namespace
} // namespace kelvora
