// rs274's canonical calls read into moves: the usual lines, which the reader takes apart by hand,
// give the very moves the expression that reads every other line gives. A seeded random program
// of traverses, feeds, arcs, A turns, inch and inverse-time blocks is read twice: as rs274 printed
// it, and with a space after each call's ")", which the expression allows and the hand reading
// leaves to it. Skips without rs274.

#include "support/machine_moves_check.h"
#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

std::string randomProgram(unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> xy(-40.0, 40.0), z(-8.0, 2.0), a(-400.0, 400.0), feed(50.0, 3000.0);
    std::uniform_int_distribution<int> kind(0, 9);
    std::string program = "G21 G90 G94\nG0 Z5\n";
    char line[160];
    for (int k = 0; k < 300; ++k) {
        const int what = kind(rng);
        if (what <= 1)
            std::snprintf(line, sizeof line, "G0 X%.4f Y%.4f Z%.4f\n", xy(rng), xy(rng), z(rng));
        else if (what <= 4)
            std::snprintf(line, sizeof line, "G1 X%.3f Y%.3f Z%.3f F%.1f\n", xy(rng), xy(rng), z(rng), feed(rng));
        else if (what == 5)
            std::snprintf(line, sizeof line, "G1 A%.3f F%.1f\n", a(rng), feed(rng));
        else if (what == 6) // a half circle round a centre 5 mm along X
            std::snprintf(line, sizeof line, "G91 G%d X10 I5 J0 F%.1f\nG90\n", rng() % 2 ? 2 : 3, feed(rng));
        else if (what == 7)
            std::snprintf(line, sizeof line, "G93 G1 X%.3f Z%.3f F%.2f\nG94\n", xy(rng), z(rng),
                          10.0 + feed(rng) / 100.0);
        else if (what == 8)
            std::snprintf(line, sizeof line, "G20 G1 X%.4f Y%.4f F%.1f\nG21\n", xy(rng) / 25.4, xy(rng) / 25.4,
                          feed(rng) / 25.4);
        else
            std::snprintf(line, sizeof line, "N%d G1 X%.2f F%.1f\n", k, xy(rng), feed(rng));
        program += line;
    }
    return program + "M30\n";
}

TEST(CanonCalls, LinesReadByHandGiveTheMovesTheExpressionGives)
{
    if (!rs274Available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    const std::string folder = makeTempDir("canon_calls");
    for (const unsigned seed : {3u, 113u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string path = folder + "/program" + std::to_string(seed) + ".nc";
        std::ofstream(path) << randomProgram(seed);
        const std::optional<std::string> printed = rs274Output(path, 60000);
        ASSERT_TRUE(printed);
        std::string padded;
        for (std::size_t start = 0; start < printed->size();) {
            const std::size_t end = std::min(printed->find('\n', start), printed->size());
            const std::string line = printed->substr(start, end - start);
            padded += line + (line.ends_with(')') ? " \n" : "\n");
            start = end + 1;
        }
        const CanonMoves plain = readCanonCalls(*printed), expressed = readCanonCalls(padded);
        EXPECT_TRUE(plain.ended);
        EXPECT_EQ(plain.failures, std::vector<std::string>{});
        EXPECT_EQ(plain.failures, expressed.failures);
        EXPECT_EQ(plain.ended, expressed.ended);
        ASSERT_EQ(plain.moves.size(), expressed.moves.size());
        EXPECT_GT(plain.moves.size(), 300u);
        for (std::size_t k = 0; k < plain.moves.size(); ++k) {
            const MachineMove &p = plain.moves[k], &e = expressed.moves[k];
            SCOPED_TRACE("move " + std::to_string(k) + ", " + e.line);
            EXPECT_EQ(p.line, e.line);
            EXPECT_EQ(p.feed, e.feed);
            EXPECT_EQ(p.x, e.x);
            EXPECT_EQ(p.y, e.y);
            EXPECT_EQ(p.z, e.z);
            EXPECT_EQ(p.a, e.a);
            EXPECT_EQ(p.feedMmPerMin, e.feedMmPerMin);
            EXPECT_EQ(p.inverseTime, e.inverseTime);
            EXPECT_EQ(p.arcAcross, e.arcAcross);
            EXPECT_EQ(p.centreX, e.centreX);
            EXPECT_EQ(p.centreY, e.centreY);
            EXPECT_EQ(p.turn, e.turn);
        }
    }
}

} // namespace
} // namespace kelvora::test
