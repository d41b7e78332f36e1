/*
 * Checks where the shared and the installed data folders are found. The shared one depends on
 * XDG_DATA_HOME and HOME, which ScopedEnv replaces for the length of a scope, so the results do
 * not depend on the account running the tests.
 */
#include "foundation/platform/data_folders.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace kelvora::platform {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // Copied into a string before the change, since setenv or unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // A variable that was unset is removed again, not left behind as an empty string.
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SharedDataFolder, FollowsXdgDataHome)
{
    const std::string data = test::makeTempDir("shared-data");
    const std::string home = test::makeTempDir("shared-home");
    const ScopedEnv homeEnv("HOME", home.c_str());
    const std::string fromHome = home + "/.local/share/Kelvora 8.1/";
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    const Case cases[] = {
        {"set", data, data + "/Kelvora 8.1/"},
        {"trailing separators", data + "//", data + "/Kelvora 8.1/"},
        {"unset", std::nullopt, fromHome},
        {"empty", std::string(), fromHome},
        {"relative is ignored", std::string("share"), fromHome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the old value is back before the next one starts. A null
        // pointer unsets the variable, while an empty string sets it to nothing.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome ? c.xdgDataHome->c_str() : nullptr);
        EXPECT_EQ(sharedDataFolder().string(), c.expected);
    }
}

TEST(InstalledDataDir, IsShareKelvoraBesideTheBinFolder)
{
    // The test binaries run from <build>/bin; data is staged in <build>/share/kelvora.
    const std::filesystem::path build = std::filesystem::path(kelvora::test::buildPath("")).parent_path().parent_path();
    EXPECT_EQ(std::filesystem::weakly_canonical(installedDataDir()),
              std::filesystem::weakly_canonical(build / "share" / "kelvora"));
}

} // namespace
} // namespace kelvora::platform
