#include "support/machine_moves_check.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>

namespace kelvora::test {
namespace {

constexpr double kInch = 25.4;
// tan(-30 degrees): a descent at least this steep takes the plunge feed, a shallower one the
// approach feed. Printed positions move a slope near the limit by a little: within this much of
// it either rule holds.
constexpr double kSteepSlope = -0.5773502691896257;
constexpr double kSlopeSlack = 0.02;
constexpr int kShownPerKind = 5;

// A copy of the program whose every line carries its own line number as its N word (any N word
// it had is replaced), so that rs274 names the line of each call.
QByteArray numberedCopy(const QByteArray& program)
{
    static const QRegularExpression nWord(QStringLiteral(R"(^\s*[Nn]\d+\s*)"));
    QByteArray out;
    const QList<QByteArray> lines = program.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = QString::fromLatin1(lines[i]);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && trimmed != QLatin1String("%")) {
            const bool blockDelete = trimmed.startsWith(QLatin1Char('/'));
            QString body = blockDelete ? trimmed.mid(1) : trimmed;
            body.remove(nWord);
            line = (blockDelete ? QStringLiteral("/") : QString()) + QStringLiteral("N%1 ").arg(i + 1) + body;
        }
        out += line.toLatin1() + '\n';
    }
    return out;
}

class Checker {
public:
    explicit Checker(const MachineMoveRules& rules) : m_rules(rules) {}

    void move(const MachineMove& to, MachineMoveReport& report);
    void finish(MachineMoveReport& report) const;

private:
    void fail(MachineMoveReport& report, const char* kind, const std::string& text);
    double allowedDescentFeed(const MachineMove& from, const MachineMove& to) const;

    const MachineMoveRules& m_rules;
    bool m_moved = false;
    bool m_traversed = false; // a traverse has taken the tool where the program wants it
    MachineMove m_at;         // rs274 starts at the origin
    std::map<std::string, int> m_shown;
    std::map<std::string, int> m_counted;
    bool m_cutBelowTop = false;
};

void Checker::fail(MachineMoveReport& report, const char* kind, const std::string& text)
{
    if (m_shown[kind]++ < kShownPerKind)
        report.failures.push_back(text);
    ++m_counted[kind];
}

double Checker::allowedDescentFeed(const MachineMove& from, const MachineMove& to) const
{
    const double dz = to.z - from.z;
    // on a rotary part the turn runs along the cylinder at the larger radius
    const double arc = std::abs(to.a - from.a) * M_PI / 180.0 * std::max(std::abs(from.z), std::abs(to.z));
    const double across = std::hypot(to.x - from.x, to.y - from.y, arc);
    const double slope = across < 1e-9 ? -1e9 : dz / across;
    return slope > kSteepSlope - kSlopeSlack ? approachFeed(m_rules) : plungeFeed(m_rules);
}

void Checker::move(const MachineMove& to, MachineMoveReport& report)
{
    const std::string where = to.line + ": ";
    // Before the first traverse the machine stands wherever the last job left it: a feed move then
    // may only go straight to a height over the block (a lift, slow but through the air).
    if (!m_traversed && to.feed
        && (std::hypot(to.x - m_at.x, to.y - m_at.y) > m_rules.tolerance || to.z < m_rules.blockTopZ))
        fail(report, "first", where + "the first move runs at feed from wherever the machine stands");
    m_traversed = m_traversed || !to.feed;
    if (m_rules.aWithinOneTurn && std::abs(to.a) > 360.0 + 1e-9)
        fail(report, "a", where + "A " + std::to_string(to.a) + " lies beyond one turn, which the machine forbids");
    report.largestA = std::max(report.largestA, std::abs(to.a));
    if (to.feed) {
        ++report.feedMoves;
        report.lowestFeedZ = std::min(report.lowestFeedZ, to.z);
        const bool inStock = to.z < m_rules.blockTopZ - m_rules.tolerance;
        m_cutBelowTop = m_cutBelowTop || inStock;
        if (m_rules.lowestZ && to.z < *m_rules.lowestZ - m_rules.tolerance)
            fail(report, "deep", where + "cuts at Z " + std::to_string(to.z) + ", below the deepest Z "
                                     + std::to_string(*m_rules.lowestZ) + " the design asks");
        const bool down = m_moved && to.z < m_at.z - std::max(m_rules.smallestPlunge, 1.5e-3);
        const bool ontoLayerTop = std::any_of(m_rules.layerTops.begin(), m_rules.layerTops.end(), [&](double top) {
            return std::abs(to.z - top) <= m_rules.tolerance;
        });
        if (down && inStock && !ontoLayerTop && !to.inverseTime) {
            ++report.descentsInStock;
            const double allowed = std::max(allowedDescentFeed(m_at, to), m_rules.minimumFeed);
            if (to.feedMmPerMin > allowed * 1.005 + 0.5) {
                ++report.fastDescents;
                fail(report, "plunge", where + "goes down " + std::to_string(m_at.z - to.z) + " mm to Z "
                                           + std::to_string(to.z) + " in the stock at F"
                                           + std::to_string(to.feedMmPerMin) + ", faster than its F"
                                           + std::to_string(allowed));
            }
        }
    }
    m_moved = true;
    m_at = to;
}

void Checker::finish(MachineMoveReport& report) const
{
    if (m_rules.expectsCut && !m_cutBelowTop)
        report.failures.push_back("the design asks for depth, but no feed move goes below the stock's top Z "
                                  + std::to_string(m_rules.blockTopZ));
    for (const auto& [kind, count] : m_counted)
        if (count > kShownPerKind)
            report.failures.push_back("... and " + std::to_string(count - kShownPerKind) + " more of that kind ("
                                      + kind + ")");
}

// rs274's canonical calls as moves: units, feeds and the G93 state tracked along.
class CanonReader {
public:
    void call(const QString& line, const QString& name, const QStringList& args, std::vector<MachineMove>& moves);

private:
    double m_scale = 1.0; // mm per program unit
    double m_feed = 0.0;  // mm/min, or the inverse time as written
    bool m_inverseTime = false;
};

void CanonReader::call(const QString& line, const QString& name, const QStringList& args,
                       std::vector<MachineMove>& moves)
{
    auto value = [&](int i) { return args.value(i).trimmed().toDouble(); };
    auto add = [&](bool feed, double x, double y, double z, double a) {
        moves.push_back({"line " + line.toStdString(), feed, x * m_scale, y * m_scale, z * m_scale, a, m_feed,
                         m_inverseTime});
    };
    if (name == QLatin1String("USE_LENGTH_UNITS")) {
        m_scale = args.value(0).contains(QLatin1String("INCHES")) ? kInch : 1.0;
    } else if (name == QLatin1String("SET_FEED_RATE")) {
        m_feed = value(0) * (m_inverseTime ? 1.0 : m_scale);
    } else if (name == QLatin1String("COMMENT")) {
        // rs274 reports G93 and G94 as comments only
        const QString text = args.join(QLatin1Char(','));
        if (text.contains(QLatin1String("feed mode set to inverse time")))
            m_inverseTime = true;
        else if (text.contains(QLatin1String("feed mode set to units per minute")))
            m_inverseTime = false;
    } else if (name == QLatin1String("STRAIGHT_TRAVERSE") || name == QLatin1String("STRAIGHT_FEED")) {
        add(name == QLatin1String("STRAIGHT_FEED"), value(0), value(1), value(2), value(3));
    } else if (name == QLatin1String("ARC_FEED")) {
        // an arc in the XY plane: its end X, Y, then its centre, turn and end Z
        add(true, value(0), value(1), value(5), value(6));
    }
}

} // namespace

double plungeFeed(const MachineMoveRules& rules)
{
    return rules.feedMmPerMin * rules.plungeRatePercent / 100.0;
}

double approachFeed(const MachineMoveRules& rules)
{
    return rules.feedMmPerMin * std::min(rules.plungeRatePercent / 100.0 + 0.2, 1.0);
}

std::string MachineMoveReport::text() const
{
    std::string out;
    for (const std::string& f : failures)
        out += (out.empty() ? "" : "\n") + f;
    return out;
}

MachineMoveReport checkMachineMoves(const std::vector<MachineMove>& moves, const MachineMoveRules& rules)
{
    MachineMoveReport report;
    report.read = true;
    Checker checker(rules);
    for (const MachineMove& m : moves)
        checker.move(m, report);
    checker.finish(report);
    return report;
}

MachineMoveReport checkMachineMoves(const std::string& programPath, const MachineMoveRules& rules)
{
    MachineMoveReport report;
    QFile in(QString::fromStdString(programPath));
    if (!in.open(QIODevice::ReadOnly)) {
        report.failures.push_back("cannot read " + programPath);
        return report;
    }
    QTemporaryDir dir;
    const QString copyPath = dir.filePath(QStringLiteral("numbered.nc"));
    {
        QFile copy(copyPath);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(numberedCopy(in.readAll())) < 0) {
            report.failures.push_back("cannot write a numbered copy of " + programPath);
            return report;
        }
    }
    QProcess p;
    p.start(QStringLiteral("rs274"), {QStringLiteral("-g"), copyPath});
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        report.failures.push_back("rs274 did not finish");
        return report;
    }
    // "  12 N34    STRAIGHT_FEED(...)": a counter, the line's N word, the call
    static const QRegularExpression canon(QStringLiteral(R"(^\s*\d+ N(\d+|\.+)\s*([A-Z_0-9]+)\((.*)\)\s*$)"));
    CanonReader reader;
    std::vector<MachineMove> moves;
    bool ended = false;
    for (const QString& raw : QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString line = raw;
        if (line.endsWith(QLatin1String("executing")))
            line.chop(9);
        if (line.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = canon.match(line);
        if (!m.hasMatch()) {
            report.failures.push_back("rs274: " + line.toStdString());
            continue;
        }
        if (m.captured(2) == QLatin1String("PROGRAM_END"))
            ended = true;
        reader.call(m.captured(1), m.captured(2), m.captured(3).split(QLatin1Char(',')), moves);
    }
    if (!ended)
        report.failures.push_back("rs274 did not reach the program's end");
    if (!report.failures.empty())
        return report;
    return checkMachineMoves(moves, rules);
}

} // namespace kelvora::test
