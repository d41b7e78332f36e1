// Our G-code read by an interpreter nobody here wrote: LinuxCNC's standalone rs274 prints
// the canonical moves of a program; their end points must be our movements, in order.
// Skips when rs274 (Debian package linuxcnc-uspace) is not installed.

#include "nc_test_fixture.h"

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
    static const QRegularExpression canon(
        QStringLiteral(R"(^\s*\d+ N\S*\s+(\w+)\((.*)\)\s*$)"));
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
    const Movements a{rapid(0, 0, 5), move(0, 0, -1), move(10, 0, -1), move(10, 10, -1, 0.5), move(10, 10, -1),
                      move(0.1234, 10, -1, 0.3), rapid(0.1234, 10, 5)};
    const Movements b{rapid(20, 30, 5), move(20, 30, -2.5), move(-7.0006, 31, -2.5), rapid(-7.0006, 31, 5)};
    f.operation("Rough", f.cutter("Flat 6", 3), a);
    f.operation("Finish", f.cutter("Ball 3", 1), b).partOffsets = {1.0, 2.0, 0.5, 0.0};
    const std::string folder = makeTempDir("rs274_mill");
    ASSERT_EQ(f.writeTo(folder), 0);

    std::vector<Point> expected;
    for (const Movements* moves : {&a, &b}) {
        const std::array<double, 3> offset = moves == &a ? std::array<double, 3>{0, 0, 0} : std::array<double, 3>{1, 2, 0.5};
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
    f.input.parts[0].useRotationAxis = true;
    f.operation("Rotary", f.cutter("Ball 3", 1),
                {rapid(0, 0, 30), move(0, 0, 20), move(0, 90, 20), move(0, 270, 19), move(0, 360, 19),
                 wrap(move(0, 0, 19)), move(0, 45, 19), move(5, 45, 19), rapid(5, 45, 30)})
        .rotaryMachining = true;
    const std::string folder = makeTempDir("rs274_rotary");
    ASSERT_EQ(f.writeTo(folder), 0);
    // Y stays 0 on a rotary part; A goes on from 360 to 405 instead of jumping back.
    expectSameMoves(runRs274(folder + "/part.nc"),
                    {{0, 0, 30, 0}, {0, 0, 20, 0}, {0, 0, 20, 90}, {0, 0, 19, 270}, {0, 0, 19, 360},
                     {0, 0, 19, 405}, {5, 0, 19, 405}, {5, 0, 30, 405}});
}

} // namespace
} // namespace kelvora::test
