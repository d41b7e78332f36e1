// The one test main of every suite. Before any settings object exists it points the user
// and system settings stores, HOME and the XDG folders at a private temp folder, so a
// developer's own settings never leak into a test and a test never touches them.
// Four forms: plain (QCoreApplication), widgets (offscreen QApplication), GL (QApplication
// on X11, so contexts are real Mesa contexts under Xvfb) and program, whose suite starts the
// program's own application object itself (runProgramTests, tests/app/scenario/): on X11, or
// on the offscreen platform when the suite's label asks for it.

#include "support/test_env.h"

#include <QCoreApplication>
#if defined(KELVORA_TEST_WIDGETS) || defined(KELVORA_TEST_GL)
#include <QApplication>
#endif
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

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

#ifdef KELVORA_TEST_PROGRAM
namespace kelvora::test {
int runProgramTests(int argc, char** argv);
} // namespace kelvora::test
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#if defined(KELVORA_TEST_GL) || defined(KELVORA_TEST_PROGRAM)
    // Listing the tests (the build does it) needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
#endif
    redirectEnvironment();
#if defined(KELVORA_TEST_GL) || defined(KELVORA_TEST_PROGRAM)
#ifdef KELVORA_TEST_PROGRAM
    const bool needsDisplay =
        std::string_view(std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "") != "offscreen";
#else
    const bool needsDisplay = true;
#endif
    // Without a display the suite fails at once with the reason instead of skipping its tests.
    if (needsDisplay)
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    const char* display = std::getenv("DISPLAY");
    if (needsDisplay && (!display || !*display)) {
        std::fprintf(stderr,
                     "%s: no X display (DISPLAY is not set). Run the gl tests under Xvfb, "
                     "e.g. xvfb-run -a -s \"-screen 0 1280x1024x24\" ctest -L gl\n",
                     std::filesystem::path(argv[0]).filename().c_str());
        return 1;
    }
#ifdef KELVORA_TEST_PROGRAM
    return kelvora::test::runProgramTests(argc, argv);
#else
    QApplication app(argc, argv);
#endif
#elif defined(KELVORA_TEST_WIDGETS)
    // Widget suites never need a display; the build's test discovery runs them without one too.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
