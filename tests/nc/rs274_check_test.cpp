// Our G-code read by an interpreter nobody here wrote: LinuxCNC's standalone rs274 prints
// the canonical moves of a program; their end points must be our movements, in order.
// Skips when rs274 (Debian package linuxcnc-uspace) is not installed.

#include "nc_test_fixture.h"

#include "support/rs274_reader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kelvora::test {
namespace {

using Point = std::array<double, 4>; // x, y, z, a

struct Interpreted {
    std::vector<Point> moves;
    std::vector<std::string> errors;
};

Interpreted runRs274(const std::string& program)
{
    Interpreted result;
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(std::filesystem::path(program).parent_path().string()));
    p.start(QStringLiteral("rs274"), {QStringLiteral("-g"), QString::fromStdString(program)});
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        result.errors.push_back("rs274 did not finish");
        return result;
    }
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    static const QRegularExpression canon(QStringLiteral(R"(^\s*\d+ N\S*\s+(\w+)\((.*)\)\s*$)"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = canon.match(line);
        if (!m.hasMatch()) {
            if (line.trimmed() != QLatin1String("executing"))
                result.errors.push_back(line.toStdString());
            continue;
        }
        const QString call = m.captured(1);
        if (call != QLatin1String("STRAIGHT_TRAVERSE") && call != QLatin1String("STRAIGHT_FEED"))
            continue;
        const QStringList args = m.captured(2).split(QLatin1Char(','));
        result.moves.push_back({args[0].toDouble(), args[1].toDouble(), args[2].toDouble(), args[3].toDouble()});
    }
    return result;
}

void expectSameMoves(const Interpreted& got, const std::vector<Point>& expected)
{
    EXPECT_TRUE(got.errors.empty()) << got.errors.front();
    ASSERT_EQ(got.moves.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got.moves[i][static_cast<std::size_t>(k)], expected[i][static_cast<std::size_t>(k)], 0.0005)
                << "move " << i << " axis " << k;
}

class Rs274Check : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("rs274")).isEmpty())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    }
};

TEST_F(Rs274Check, MillingProgramMovesEndWhereOurMovementsDo)
{
    NcFixture f("gcode_numbered");
    f.pp->setStartEndCommands({"G21 G90 G17 ({PROJNAME})"}, {"M05", "M30"});
    const Movements a{rapid(0, 0, 5),        move(0, 0, -1),   move(10, 0, -1),
                      move(10, 10, -1, 0.5), move(10, 10, -1), move(0.1234, 10, -1, 0.3),
                      rapid(0.1234, 10, 5)};
    const Movements b{rapid(20, 30, 5), move(20, 30, -2.5), move(-7.0006, 31, -2.5), rapid(-7.0006, 31, 5)};
    f.operation("Rough", f.cutter("Flat 6", 3), a);
    f.operation("Finish", f.cutter("Ball 3", 1), b).partOffsets = {1.0, 2.0, 0.5, 0.0};
    const std::string folder = makeTempDir("rs274_mill");
    ASSERT_EQ(f.writeTo(folder), 0);

    std::vector<Point> expected;
    for (const Movements* moves : {&a, &b}) {
        const std::array<double, 3> offset =
            moves == &a ? std::array<double, 3>{0, 0, 0} : std::array<double, 3>{1, 2, 0.5};
        for (std::size_t i = 0; i < moves->size(); ++i) {
            const auto& m = (*moves)[i];
            if (i > 0 && m.x() == (*moves)[i - 1].x() && m.y() == (*moves)[i - 1].y() && m.z() == (*moves)[i - 1].z())
                continue;
            // Our postprocessor writes three decimals.
            auto r = [](double v) { return std::round(v * 1000.0) / 1000.0; };
            expected.push_back({r(m.x() + offset[0]), r(m.y() + offset[1]), r(m.z() + offset[2]), 0.0});
        }
    }
    expectSameMoves(runRs274(folder + "/part.nc"), expected);
}

TEST_F(Rs274Check, RotaryInverseTimeProgramCountsThroughTheSeam)
{
    NcFixture f("rotary_inverse_time");
    f.pp->setStartEndCommands({"G21 G90 G17"}, {"M05", "M30"});
    f.machine.setRotationAxis(true, 0.0);
    f.machine.setRotationAxisExceeds360(true, false);
    f.input.parts[0].useRotationAxis = true;
    f.operation("Rotary", f.cutter("Ball 3", 1),
                {rapid(0, 0, 30), move(0, 0, 20), move(0, 90, 20), move(0, 270, 19), move(0, 360, 19),
                 wrap(move(0, 0, 19)), move(0, 45, 19), move(5, 45, 19), rapid(5, 45, 30)})
        .rotaryMachining = true;
    const std::string folder = makeTempDir("rs274_rotary");
    ASSERT_EQ(f.writeTo(folder), 0);
    // Y stays 0 on a rotary part; A goes on from 360 to 405 instead of jumping back.
    expectSameMoves(runRs274(folder + "/part.nc"), {{0, 0, 30, 0},
                                                    {0, 0, 20, 0},
                                                    {0, 0, 20, 90},
                                                    {0, 0, 19, 270},
                                                    {0, 0, 19, 360},
                                                    {0, 0, 19, 405},
                                                    {5, 0, 19, 405},
                                                    {5, 0, 30, 405}});
}

// Three rings round the axis, each cut from a full turn down to 0 and stepped along X across the
// seam, as a one-way parallel path round a rotary part runs. A machine whose A may exceed 360
// counts on to -1080. One that may not gets every A within -360 to 360: before A would pass
// -360 the tool rises to the free height, turns back a full turn there (the part stands as it
// did) and comes down again at the plunge feed to where it stopped; every cut is the same.
TEST_F(Rs274Check, RotaryRingsStayWithinAFullTurnEachWayWhereTheMachineAsks)
{
    using Move = std::array<double, 5>; // x, z, a, and 1 for a feed, 0 for a traverse; y stays 0
    const std::vector<Move> onwards = {{0, 20, 0, 0},    {0, 10, 0, 1},     {0, 10, -180, 1}, {0, 10, -360, 1},
                                       {2, 10, -360, 1}, {2, 10, -540, 1},  {2, 10, -720, 1}, {4, 10, -720, 1},
                                       {4, 10, -900, 1}, {4, 10, -1080, 1}, {4, 20, -1080, 0}};
    struct Case {
        const char* name;
        bool exceeds360;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {"A may exceed 360", true, onwards},
        {"A within 360",
         false,
         {{0, 20, 0, 0},
          {0, 10, 0, 1},
          {0, 10, -180, 1},
          {0, 10, -360, 1},
          {0, 20, -360, 0},
          {0, 20, 0, 0},
          {0, 10, 0, 1},
          {2, 10, 0, 1},
          {2, 10, -180, 1},
          {2, 10, -360, 1},
          {2, 20, -360, 0},
          {2, 20, 0, 0},
          {2, 10, 0, 1},
          {4, 10, 0, 1},
          {4, 10, -180, 1},
          {4, 10, -360, 1},
          {4, 20, -360, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcFixture f("rotary_inverse_time");
        f.pp->setStartEndCommands({"G21 G90 G17"}, {"M05", "M30"});
        f.machine.setRotationAxis(true, 0.0);
        f.machine.setRotationAxisExceeds360(c.exceeds360, false);
        f.input.parts[0].useRotationAxis = true;
        NcOperationInput& op = f.operation("Rings", f.cutter("Ball 3", 1),
                                           {rapid(0, 360, 20), move(0, 360, 10), move(0, 180, 10), move(0, 0, 10),
                                            wrap(move(2, 360, 10)), move(2, 180, 10), move(2, 0, 10),
                                            wrap(move(4, 360, 10)), move(4, 180, 10), move(4, 0, 10), rapid(4, 0, 20)});
        op.rotaryMachining = true;
        op.freeMovementHeightMm = 20.0;
        op.plungeFactor = 0.5;
        const std::string folder = makeTempDir("rs274_rotary_rings");
        ASSERT_EQ(f.writeTo(folder), 0);
        const Rs274Program read = readWithRs274(folder + "/part.nc");
        ASSERT_TRUE(read.errors.empty()) << joinedErrors(read);
        ASSERT_EQ(read.moves.size(), c.moves.size());
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            const Rs274Move& m = read.moves[i];
            const Move& e = c.moves[i];
            EXPECT_NEAR(m.x, e[0], 0.0005) << "move " << i;
            EXPECT_NEAR(m.y, 0.0, 0.0005) << "move " << i;
            EXPECT_NEAR(m.z, e[1], 0.0005) << "move " << i;
            EXPECT_NEAR(m.a, e[2], 0.0005) << "move " << i;
            EXPECT_EQ(m.feed, e[3] == 1) << "move " << i;
        }
        // The descents to the rings: the first at the cut's feed, each return at the plunge feed.
        std::vector<double> descentFeeds;
        static const QRegularExpression feedWord(QStringLiteral(R"(F([0-9.]+))"));
        for (const QString& line : QString::fromStdString(readFileBytes(folder + "/part.nc")).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("Z10.000")))
                if (const QRegularExpressionMatch fm = feedWord.match(line); fm.hasMatch())
                    descentFeeds.push_back(fm.captured(1).toDouble());
        ASSERT_EQ(descentFeeds.size(), c.exceeds360 ? 1u : 3u);
        for (std::size_t i = 1; i < descentFeeds.size(); ++i)
            EXPECT_NEAR(descentFeeds[i], 0.5 * descentFeeds[0], 1e-9) << "return " << i;
    }
}

} // namespace
} // namespace kelvora::test
