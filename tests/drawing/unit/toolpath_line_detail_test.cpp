// The fewer-vertex pictures of a toolpath's lines: what the rest picture may leave out (nothing
// that moves a line by more than the tolerance) and what the thinned one keeps.
#include "drawing/toolpath/toolpath_line_detail.h"

#include "line_picture_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora {
namespace {

using test::distanceToSegment;
using test::domeRowStrips;
using test::picture;
using test::stripIndices;

TEST(ToolpathLineDetail, RestPictureKeepsCornersAndTurningPointsAndDropsStraightRuns)
{
    struct Case {
        const char* name;
        std::vector<std::array<float, 3>> strip;
        std::vector<std::uint32_t> kept; // vertex indices
    };
    const std::vector<Case> cases = {
        {"straight run", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, {0, 4}},
        {"a corner", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}, {0, 2, 4}},
        // Back along its own line: the turning point lies on the line through the ends, not on
        // the segment between them.
        {"turning back", {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}}, {0, 1, 2}},
        {"a step in z over the tolerance", {{0, 0, 0}, {1, 0, 0.001f}, {2, 0, 0}}, {0, 1, 2}},
        {"a wobble under the tolerance", {{0, 0, 0}, {1, 0, 0.0004f}, {2, 0, -0.0004f}, {3, 0, 0}}, {0, 3}},
        {"two vertices", {{0, 0, 0}, {0, 0, 5}}, {0, 1}},
        {"one vertex", {{1, 2, 3}}, {0}},
    };
    for (const Case& c : cases) {
        const ToolpathLines lines = picture({c.strip});
        ToolpathLineIndices rest;
        simplifyToolpathLines(lines, kRestLineTolerance, rest);
        ASSERT_EQ(rest.strips.size(), 1u) << c.name;
        EXPECT_EQ(stripIndices(rest, 0), c.kept) << c.name;
    }
}

// Rows of a finishing path over a dome, flat round it: every dropped vertex lies within the
// tolerance of the line drawn in its place, strips keep their looks and order, and a third of
// the vertices go at least.
TEST(ToolpathLineDetail, RestPictureOfAFinishingPathStaysWithinTheTolerance)
{
    const ToolpathLines lines = picture(domeRowStrips(4.0f, 10.0f));
    ToolpathLineIndices rest;
    simplifyToolpathLines(lines, kRestLineTolerance, rest);
    ASSERT_EQ(rest.strips.size(), lines.strips.size());
    EXPECT_LT(rest.indexCount(), lines.vertexCount() * 2 / 3);
    for (std::size_t s = 0; s < lines.strips.size(); ++s) {
        const ToolpathStrip& from = lines.strips[s];
        const std::vector<std::uint32_t> kept = stripIndices(rest, s);
        EXPECT_EQ(rest.strips[s].style, from.style);
        ASSERT_GE(kept.size(), 2u);
        EXPECT_EQ(kept.front(), from.firstVertex);
        EXPECT_EQ(kept.back(), from.firstVertex + from.vertexCount - 1);
        for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
            ASSERT_LT(kept[k], kept[k + 1]);
            for (std::uint32_t v = kept[k] + 1; v < kept[k + 1]; ++v)
                EXPECT_LE(distanceToSegment(&lines.vertices[v * 3], &lines.vertices[kept[k] * 3],
                                            &lines.vertices[kept[k + 1] * 3]),
                          kRestLineTolerance * 1.001)
                    << "strip " << s << " vertex " << v;
        }
    }
}

// A path long enough to be simplified in several runs on the worker threads: each strip comes
// out as it does alone, in its place, from the lines and from a picture of them alike.
TEST(ToolpathLineDetail, ALongPathSimplifiesEachStripAsAlone)
{
    std::vector<std::vector<std::array<float, 3>>> strips;
    for (int s = 0; s < 120; ++s) {
        std::vector<std::array<float, 3>> strip;
        const int count = 200 + (s * 37) % 1700; // runs cut at different places
        for (int k = 0; k < count; ++k) {
            const float x = 0.1f * float(k);
            strip.push_back({x, float(s), 2.0f * std::sin(x / float(3 + s % 5)) + (k % 50 == 0 ? 0.3f : 0.0f)});
        }
        strips.push_back(strip);
    }
    const ToolpathLines lines = picture(strips);
    ToolpathLineIndices whole;
    simplifyToolpathLines(lines, 0.01f, whole);
    ToolpathLineIndices coarser;
    simplifyToolpathLines(lines, whole, 0.05f, coarser);
    ASSERT_EQ(whole.strips.size(), strips.size());
    ASSERT_EQ(coarser.strips.size(), strips.size());
    for (std::size_t s = 0; s < strips.size(); ++s) {
        SCOPED_TRACE(s);
        const ToolpathLines alone = picture({strips[s]});
        ToolpathLineIndices aloneWhole;
        simplifyToolpathLines(alone, 0.01f, aloneWhole);
        ToolpathLineIndices aloneCoarser;
        simplifyToolpathLines(alone, aloneWhole, 0.05f, aloneCoarser);
        const std::uint32_t first = lines.strips[s].firstVertex;
        for (auto [picture, alonePicture] : {std::pair{&whole, &aloneWhole}, std::pair{&coarser, &aloneCoarser}}) {
            std::vector<std::uint32_t> expected = stripIndices(*alonePicture, 0);
            for (std::uint32_t& v : expected)
                v += first;
            EXPECT_EQ(stripIndices(*picture, s), expected);
            EXPECT_EQ(picture->strips[s].style, lines.strips[s].style);
        }
    }
}

TEST(ToolpathLineDetail, ThinnedPictureTakesEveryStepthIndexAndEachStripsEnds)
{
    ToolpathLineIndices from;
    from.indices = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30, 31, 40};
    from.strips = {{0, 11, 0, 0}, {11, 2, StripRapid, 0}, {13, 1, 0, 0}};
    struct Case {
        std::uint32_t step;
        std::vector<std::uint32_t> indices;
    };
    for (const Case& c : std::vector<Case>{
             {1, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30, 31, 40}},
             {3, {10, 13, 16, 19, 20, 30, 31, 40}},
             {5, {10, 15, 20, 30, 31, 40}},
             {100, {10, 20, 30, 31, 40}},
             {0, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30, 31, 40}},
         }) {
        ToolpathLineIndices thin;
        thinToolpathLines(from, c.step, thin);
        EXPECT_EQ(thin.indices, c.indices) << "step " << c.step;
        ASSERT_EQ(thin.strips.size(), 3u);
        EXPECT_EQ(thin.strips[1].style, StripRapid);
        std::uint32_t total = 0;
        for (const ToolpathStrip& s : thin.strips) {
            EXPECT_EQ(s.firstVertex, total);
            total += s.vertexCount;
        }
        EXPECT_EQ(total, thin.indexCount());
    }
}

} // namespace
} // namespace kelvora
