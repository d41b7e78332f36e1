/*
 * Builds an installed tree and a partly filled user tree in a temp folder, runs seedDataFolders
 * from one to the other, and checks the reported copies as well as the files on disk. A second run
 * on the same trees shows that seeding can be repeated.
 */
#include "foundation/platform/data_folder_seeder.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace kelvora::platform {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderSeeder, CopiesOnlyWhatIsMissingAndNeverFollowsLinks)
{
    const fs::path root = test::makeTempDir("data_folder_seeder");
    const fs::path installed = root / "share";
    const fs::path user = root / "user";
    fs::create_directories(installed / "Drivers");
    fs::create_directories(installed / "Samples" / "Vector");
    fs::create_directories(installed / "Other");
    ASSERT_TRUE(test::writeFileBytes((installed / "Drivers/mill.mch").string(), "installed mill"));
    ASSERT_TRUE(test::writeFileBytes((installed / "Drivers/mill.ppr").string(), "installed post"));
    ASSERT_TRUE(test::writeFileBytes((installed / "Samples/Vector/logo.svg").string(), "<svg/>"));
    ASSERT_TRUE(test::writeFileBytes((installed / "Other/skip.txt").string(), "not a data folder"));
    ASSERT_TRUE(test::writeFileBytes((root / "secret.txt").string(), "outside"));
    // The target exists and is readable, so a missing copy proves the link itself was passed over.
    // The empty failed list checked below means that skipping it does not count as a failure.
    fs::create_symlink(root / "secret.txt", installed / "Drivers/link.ctr");
    // The user changed a driver: it stays as it is.
    fs::create_directories(user / "Drivers");
    ASSERT_TRUE(test::writeFileBytes((user / "Drivers/mill.mch").string(), "my mill"));

    const SeedResult result = seedDataFolders(installed, user);

    EXPECT_TRUE(result.failed.empty());
    std::vector<fs::path> copied = result.copied;
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<fs::path>{user / "Drivers/mill.ppr", user / "Samples/Vector/logo.svg"}));
    EXPECT_EQ(test::readFileBytes((user / "Drivers/mill.mch").string()), "my mill");
    EXPECT_FALSE(fs::exists(user / "Drivers/link.ctr"));
    EXPECT_FALSE(fs::exists(user / "Other"));
    // The installed tree has none of these folders, yet the user must still get them, empty.
    for (const char* name : {"Supports", "CustomWizards", "Scripts"})
        EXPECT_TRUE(fs::is_directory(user / name)) << name;

    // A second run has nothing left to do.
    EXPECT_TRUE(seedDataFolders(installed, user).copied.empty());
}

} // namespace
} // namespace kelvora::platform
