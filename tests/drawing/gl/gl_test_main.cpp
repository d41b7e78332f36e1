// Test main of the GL suite. Unlike the shared test main it builds a QGuiApplication on the
// X11 platform, so contexts are real Mesa contexts under Xvfb. Without a display the suite
// fails at once with the reason, instead of skipping its tests.

#include "support/test_env.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (the build does it) needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    namespace fs = std::filesystem;
    const fs::path runtime = fs::path(kelvora::test::tempRoot()) / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "drawing_gl_tests: no X display (DISPLAY is not set). Run the gl tests under Xvfb, "
                             "e.g. xvfb-run -a -s \"-screen 0 1280x1024x24\" ctest -L gl\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
