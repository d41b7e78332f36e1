/*
 * Runs the external rs274 interpreter on a program and turns its printed text into a list of moves
 * and errors. readWithRs274 gets the whole text from rs274Output, then walks it line by line,
 * carrying the last spindle speed and feed rate into each move that follows. joinedErrors and
 * aSpan only read the finished result.
 */
#include "support/rs274_reader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace kelvora::test {

bool rs274Available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("rs274")).isEmpty();
}

std::optional<std::string> rs274Output(const std::string& programPath, int timeoutMs)
{
    // Given an output file, rs274 writes its calls there through a buffer and its standard output
    // stays empty: what it printed is the same text.
    QTemporaryDir dir;
    const QString callsPath = dir.filePath(QStringLiteral("calls")), outPath = dir.filePath(QStringLiteral("out")),
                  errPath = dir.filePath(QStringLiteral("err"));
    QProcess p;
    p.setStandardOutputFile(outPath);
    p.setStandardErrorFile(errPath);
    p.start(QStringLiteral("rs274"), {QStringLiteral("-g"), QString::fromStdString(programPath), callsPath});
    // With its input closed the interpreter sees the end of input at once instead of waiting for
    // someone to type.
    p.closeWriteChannel();
    // A program that could not be started also gives false here, so it comes back as none just
    // like a timeout. The exit code is not looked at.
    if (!p.waitForFinished(timeoutMs))
        return std::nullopt;
    std::string text;
    // The calls come first so that they stay in program order; a file that cannot be opened adds
    // nothing.
    for (const QString& path : {callsPath, outPath, errPath}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text += file.readAll().toStdString();
    }
    return text;
}

Rs274Program readWithRs274(const std::string& program)
{
    Rs274Program result;
    const std::optional<std::string> output = rs274Output(program, 60000);
    if (!output) {
        result.errors.push_back("rs274 did not finish");
        return result;
    }
    // rs274 -g prints one canonical call a line; anything else is the reader's complaint.
    static const QRegularExpression canon(QStringLiteral(R"(^\s*\d+ N\S*\s+(\w+)\((.*)\)\s*$)"));
    // Both values hold until the next set call, as moves do not repeat them; a move before the
    // first set call carries 0.
    double spindle = 0.0;
    double feedRate = 0.0;
    for (const QString& line : QString::fromLocal8Bit(*output).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = canon.match(line);
        if (!m.hasMatch()) {
            if (line.trimmed() != QLatin1String("executing"))
                result.errors.push_back(line.toStdString());
            continue;
        }
        const QString call = m.captured(1);
        // For "3 N20 STRAIGHT_FEED(1.0, 2.0, -3.5, 90.0)" the call is STRAIGHT_FEED and the
        // arguments become x 1, y 2, z -3.5, a 90. A straight call must have at least these four.
        // The set calls take the last argument, whatever stands before it.
        const QStringList args = m.captured(2).split(QLatin1Char(','));
        if (call == QLatin1String("SET_SPINDLE_SPEED"))
            spindle = args.back().toDouble();
        else if (call == QLatin1String("SET_FEED_RATE"))
            feedRate = args.back().toDouble();
        else if (call == QLatin1String("PROGRAM_END"))
            result.programEnd = true;
        else if (call == QLatin1String("STRAIGHT_TRAVERSE") || call == QLatin1String("STRAIGHT_FEED"))
            result.moves.push_back({call == QLatin1String("STRAIGHT_FEED"), args[0].toDouble(), args[1].toDouble(),
                                    args[2].toDouble(), args[3].toDouble(), spindle, feedRate});
    }
    return result;
}

std::string joinedErrors(const Rs274Program& program)
{
    std::string text;
    for (const std::string& e : program.errors)
        text += (text.empty() ? "" : "\n") + e;
    return text;
}

Rs274ASpan aSpan(const Rs274Program& program)
{
    Rs274ASpan span;
    for (const Rs274Move& m : program.moves) {
        span.least = std::min(span.least, m.a);
        span.most = std::max(span.most, m.a);
        // The comparison adds 0 or 1: 360.0004 is not counted, 360.001 and -720 are.
        span.beyondOneTurn += std::abs(m.a) > 360.0005;
    }
    return span;
}

} // namespace kelvora::test
