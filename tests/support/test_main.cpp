// The one test main of every suite. Before any settings object exists it points the user
// and system settings stores, HOME and the XDG folders at a private temp folder, so a
// developer's own settings never leak into a test and a test never touches them.

#include "support/test_env.h"

#include <QCoreApplication>
#ifdef KELVORA_TEST_WIDGETS
#include <QApplication>
#endif
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

void redirectEnvironment()
{
    namespace fs = std::filesystem;
    const fs::path root = kelvora::test::tempRoot();
    const fs::path home = root / "home";
    const fs::path config = home / ".config";
    const fs::path data = home / ".local/share";
    const fs::path systemConfig = root / "etc-xdg";
    const fs::path runtime = root / "runtime";
    for (const auto& dir : {home, config, data, systemConfig, runtime})
        fs::create_directories(dir);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);

    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", systemConfig.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(config.string()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, QString::fromStdString(systemConfig.string()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(config.string()));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, QString::fromStdString(systemConfig.string()));
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    redirectEnvironment();
#ifdef KELVORA_TEST_WIDGETS
    // Widget suites never need a display; the build's test discovery runs them without one too.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
