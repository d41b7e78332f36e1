/*
 * Pins down three pieces of start-up logic with plain inputs: reading a version out of driver
 * text, choosing sample counts through a callback answered from a table, and the surface format
 * for a wanted sample count.
 */
#include "app/startup_opengl.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kelvora {
namespace {

TEST(StartupOpenGL, VersionFromTheDriverText)
{
    struct Case {
        const char* text;
        int major, minor;
    };
    const std::vector<Case> cases = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5},
        {"2.1.2 NVIDIA 340.108", 2, 1},
        {"  3  ", 3, 0},
        {"1..4", 1, 4}, // empty pieces are skipped
        {"", 0, 0},
        {"...", 0, 0},
        {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        const OpenGLVersion v = openGLVersionFromText(c.text);
        EXPECT_EQ(v.major, c.major);
        EXPECT_EQ(v.minor, c.minor);
        // Unknown means that both numbers are 0, so "  3  " gives the known version 3.0 while
        // "..." and null stay unknown.
        EXPECT_EQ(v.isUnknown(), c.major == 0 && c.minor == 0);
    }
}

TEST(StartupOpenGL, OnlyExactlyGrantedSampleCountsAreOffered)
{
    struct Case {
        const char* name;
        std::map<int, int> grants; // requested -> granted; missing: no context
        std::vector<int> counts;
    };
    const std::vector<Case> cases = {
        {"rounds 2 up to 4", {{2, 4}, {4, 4}, {8, 8}, {16, 8}}, {4, 8}},
        {"everything", {{2, 2}, {4, 4}, {8, 8}, {16, 16}}, {2, 4, 8, 16}},
        {"no multisampling", {{2, 0}, {4, 0}, {8, 0}, {16, 0}}, {}},
        {"no context at all", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> asked;
        const auto counts = grantedSampleCounts([&](int requested) {
            asked.push_back(requested);
            const auto it = c.grants.find(requested);
            // Both -1 (no context) and 0 (no multisampling) differ from every request, so neither
            // is offered.
            return it == c.grants.end() ? -1 : it->second;
        });
        EXPECT_EQ(counts, c.counts);
        // A failed request does not end the search. When 2 is granted as 4, the 2 is dropped and 4
        // enters once, through its own request.
        EXPECT_EQ(asked, (std::vector<int>{2, 4, 8, 16}));
    }
}

TEST(StartupOpenGL, DefaultSurfaceFormat)
{
    const QSurfaceFormat format = defaultSurfaceFormat(8);
    EXPECT_EQ(format.swapBehavior(), QSurfaceFormat::DoubleBuffer);
    EXPECT_EQ(format.depthBufferSize(), 24);
    EXPECT_EQ(format.stencilBufferSize(), 8);
    EXPECT_EQ(format.samples(), 8);
}

} // namespace
} // namespace kelvora
