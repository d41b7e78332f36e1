// Test main of the views suite: a QApplication on the X11 platform, so the views get real Mesa
// contexts under Xvfb, with the settings stores and XDG folders
// pointed at a private temp folder as in every suite. Without a display the suite fails at
// once with the reason.

#include "support/test_env.h"

#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    namespace fs = std::filesystem;
    const fs::path root = kelvora::test::tempRoot();
    const fs::path home = root / "home";
    const fs::path config = home / ".config";
    const fs::path systemConfig = root / "etc-xdg";
    const fs::path runtime = root / "runtime";
    for (const auto& dir : {home, config, home / ".local/share", systemConfig, runtime})
        fs::create_directories(dir);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", systemConfig.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(config.string()));
        QSettings::setPath(format, QSettings::SystemScope, QString::fromStdString(systemConfig.string()));
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "views_tests: no X display (DISPLAY is not set). Run the gl tests under Xvfb, "
                             "e.g. xvfb-run -a -s \"-screen 0 1280x1024x24\" ctest -L gl\n");
        return 1;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
