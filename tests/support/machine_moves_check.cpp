#include "support/machine_moves_check.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Where feed moves have run, cell by cell, with the lowest Z they ran at in each: a descent onto
// a layer's top is through what the layer above cut away only where a cut ran at that height
// within the cutter's radius.
class CutRecord {
public:
    explicit CutRecord(double reach) : m_reach(reach), m_cell(reach / 4.0) {}

    void add(const MachineMove& from, const MachineMove& to)
    {
        const int n = 1 + int(std::hypot(to.x - from.x, to.y - from.y) / (0.5 * m_cell));
        for (int k = 1; k <= n; ++k) {
            const double t = double(k) / n;
            const double z = from.z + t * (to.z - from.z);
            const auto [it, added] =
                m_lowest.try_emplace(key(cell(from.x + t * (to.x - from.x)), cell(from.y + t * (to.y - from.y))), z);
            if (!added)
                it->second = std::min(it->second, z);
        }
    }

    // Some cut ran at z or below within the reach of (x, y), to within a cell's half diagonal.
    bool cutDownTo(double x, double y, double z) const
    {
        const std::int64_t cx = cell(x), cy = cell(y);
        const int span = int(std::ceil(m_reach / m_cell));
        for (std::int64_t i = cx - span; i <= cx + span; ++i)
            for (std::int64_t j = cy - span; j <= cy + span; ++j) {
                const auto it = m_lowest.find(key(i, j));
                if (it != m_lowest.end() && it->second <= z
                    && std::hypot((i + 0.5) * m_cell - x, (j + 0.5) * m_cell - y) <= m_reach + 0.71 * m_cell)
                    return true;
            }
        return false;
    }

private:
    std::int64_t cell(double v) const { return std::int64_t(std::floor(v / m_cell)); }
    static std::int64_t key(std::int64_t i, std::int64_t j) { return (i << 32) ^ (j & 0xffffffff); }

    double m_reach;
    double m_cell;
    std::unordered_map<std::int64_t, double> m_lowest;
};

class Checker {
public:
    explicit Checker(const MachineMoveRules& rules)
        : m_rules(rules), m_cuts(std::max(rules.cutterRadius, 10.0 * rules.tolerance))
    {
    }

    void move(const MachineMove& to, MachineMoveReport& report);
    void finish(MachineMoveReport& report) const;

private:
    struct Descending {
        MachineMove from, to;
    };

    void fail(MachineMoveReport& report, const char* kind, const std::string& text);
    double across(const MachineMove& from, const MachineMove& to) const;
    double allowedDescentFeed(const MachineMove& from, const MachineMove& to) const;
    double feedOf(const MachineMove& from, const MachineMove& to) const;
    bool ontoClearedLayerTop(const MachineMove& to) const;
    void follow(const MachineMove& to, MachineMoveReport& report);
    void judge(const Descending& d, MachineMoveReport& report);

    const MachineMoveRules& m_rules;
    bool m_moved = false;
    bool m_traversed = false; // a traverse has taken the tool where the program wants it
    MachineMove m_at;         // rs274 starts at the origin
    std::map<std::string, int> m_shown;
    std::map<std::string, int> m_counted;
    bool m_cutBelowTop = false;
    CutRecord m_cuts;
    // The descent under way: where it began, and its moves down into the stock while it is still
    // no deeper than the smallest plunge.
    double m_descentTop = 0.0;
    std::vector<Descending> m_shallow;
};

void Checker::fail(MachineMoveReport& report, const char* kind, const std::string& text)
{
    if (m_shown[kind]++ < kShownPerKind)
        report.failures.push_back(text);
    ++m_counted[kind];
}

double Checker::across(const MachineMove& from, const MachineMove& to) const
{
    // on a rotary part the turn runs along the cylinder at the larger radius
    const double radius = std::max(std::abs(from.z - m_rules.rotaryAxisZ), std::abs(to.z - m_rules.rotaryAxisZ));
    const double arc = std::abs(to.a - from.a) * M_PI / 180.0 * radius;
    return std::hypot(to.arcAcross > 0.0 ? to.arcAcross : std::hypot(to.x - from.x, to.y - from.y), arc);
}

double Checker::allowedDescentFeed(const MachineMove& from, const MachineMove& to) const
{
    const double run = across(from, to);
    const double slope = run < 1e-9 ? -1e9 : (to.z - from.z) / run;
    return slope > kSteepSlope - kSlopeSlack ? approachFeed(m_rules) : plungeFeed(m_rules);
}

double Checker::feedOf(const MachineMove& from, const MachineMove& to) const
{
    return to.inverseTime ? std::hypot(across(from, to), to.z - from.z) * to.feedMmPerMin : to.feedMmPerMin;
}

bool Checker::ontoClearedLayerTop(const MachineMove& to) const
{
    return std::any_of(m_rules.layerTops.begin(), m_rules.layerTops.end(), [&](double top) {
        return std::abs(to.z - top) <= m_rules.tolerance && m_cuts.cutDownTo(to.x, to.y, top + m_rules.tolerance);
    });
}

void Checker::judge(const Descending& d, MachineMoveReport& report)
{
    ++report.descentsInStock;
    const double allowed = std::max(allowedDescentFeed(d.from, d.to), m_rules.minimumFeed);
    const double feed = feedOf(d.from, d.to);
    if (feed > allowed * 1.005 + 0.5) {
        ++report.fastDescents;
        fail(report, "plunge",
             d.to.line + ": goes down " + std::to_string(d.from.z - d.to.z) + " mm to Z " + std::to_string(d.to.z)
                 + " in the stock at F" + std::to_string(feed) + (d.to.inverseTime ? " (inverse time)" : "")
                 + ", faster than its F" + std::to_string(allowed) + ", "
                 + std::to_string(std::min(m_descentTop, m_rules.blockTopZ) - d.to.z) + " mm down this descent");
    }
}

// A feed move that rises by more than a printed position and a half starts a new descent, as a
// traverse does; one onto a layer's top where the layer above cut starts it at that top.
void Checker::follow(const MachineMove& to, MachineMoveReport& report)
{
    constexpr double kLevel = 1.5e-3;
    if (!to.feed || !m_moved || to.z > m_at.z + kLevel) {
        m_descentTop = to.z;
        m_shallow.clear();
        return;
    }
    const bool inStock = to.z < m_rules.blockTopZ - m_rules.tolerance;
    if (!(to.z < m_at.z - kLevel) || !inStock)
        return;
    if (ontoClearedLayerTop(to)) {
        m_descentTop = to.z;
        m_shallow.clear();
        return;
    }
    m_shallow.push_back({m_at, to});
    if (std::min(m_descentTop, m_rules.blockTopZ) - to.z <= std::max(m_rules.smallestPlunge, kLevel))
        return;
    for (const Descending& d : m_shallow)
        judge(d, report);
    m_shallow.clear();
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
        m_cutBelowTop = m_cutBelowTop || to.z < m_rules.blockTopZ - m_rules.tolerance;
        if (m_rules.lowestZ && to.z < *m_rules.lowestZ - m_rules.tolerance)
            fail(report, "deep",
                 where + "cuts at Z " + std::to_string(to.z) + ", below the deepest Z "
                     + std::to_string(*m_rules.lowestZ) + " the design asks");
    }
    follow(to, report);
    if (to.feed && m_moved && !m_rules.layerTops.empty())
        m_cuts.add(m_at, to);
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
            report.failures.push_back("... and " + std::to_string(count - kShownPerKind) + " more of that kind (" + kind
                                      + ")");
}

// rs274's canonical calls as moves: units, feeds and the G93 state tracked along.
class CanonReader {
public:
    void call(const QString& line, const QString& name, const QStringList& args, std::vector<MachineMove>& moves);

private:
    void add(const QString& line, bool feed, double x, double y, double z, double a, double arcAcross,
             std::vector<MachineMove>& moves);

    double m_scale = 1.0; // mm per program unit
    double m_rate = 0.0;  // as rs274 sets it, in program units per minute
    bool m_inverseTime = false;
    double m_x = 0.0, m_y = 0.0, m_z = 0.0, m_a = 0.0; // where the last move ended, in program units
};

// An arc's length in XY from (x0, y0) round (cx, cy) to (x1, y1): rs274's turn is 1 for one
// anticlockwise, -1 for one clockwise, and each further unit a whole turn more.
double arcLengthXY(double x0, double y0, double x1, double y1, double cx, double cy, int turn)
{
    const double r = std::hypot(x0 - cx, y0 - cy);
    double sweep = std::atan2(y1 - cy, x1 - cx) - std::atan2(y0 - cy, x0 - cx);
    if (turn > 0 && sweep <= 0.0)
        sweep += 2.0 * M_PI;
    if (turn < 0 && sweep >= 0.0)
        sweep -= 2.0 * M_PI;
    return r * (std::abs(sweep) + 2.0 * M_PI * (std::abs(turn) - 1));
}

// In inverse time rs274 turns each move's F into a rate over the move's XYZ length (over its
// turn in degrees where only A moves); the move keeps its F, the checker finds its true feed.
void CanonReader::add(const QString& line, bool feed, double x, double y, double z, double a, double arcAcross,
                      std::vector<MachineMove>& moves)
{
    double f = m_rate * m_scale;
    if (m_inverseTime && feed) {
        const double xyz = std::hypot(arcAcross > 0.0 ? arcAcross : std::hypot(x - m_x, y - m_y), z - m_z);
        const double length = xyz > 1e-9 ? xyz : std::abs(a - m_a);
        f = length > 1e-9 ? m_rate / length : 0.0;
    }
    moves.push_back({"line " + line.toStdString(), feed, x * m_scale, y * m_scale, z * m_scale, a, f,
                     m_inverseTime && feed, arcAcross * m_scale});
    m_x = x, m_y = y, m_z = z, m_a = a;
}

void CanonReader::call(const QString& line, const QString& name, const QStringList& args,
                       std::vector<MachineMove>& moves)
{
    auto value = [&](int i) { return args.value(i).trimmed().toDouble(); };
    if (name == QLatin1String("USE_LENGTH_UNITS")) {
        m_scale = args.value(0).contains(QLatin1String("INCHES")) ? kInch : 1.0;
    } else if (name == QLatin1String("SET_FEED_RATE")) {
        m_rate = value(0);
    } else if (name == QLatin1String("COMMENT")) {
        // rs274 reports G93 and G94 as comments only
        const QString text = args.join(QLatin1Char(','));
        if (text.contains(QLatin1String("feed mode set to inverse time")))
            m_inverseTime = true;
        else if (text.contains(QLatin1String("feed mode set to units per minute")))
            m_inverseTime = false;
    } else if (name == QLatin1String("STRAIGHT_TRAVERSE") || name == QLatin1String("STRAIGHT_FEED")) {
        add(line, name == QLatin1String("STRAIGHT_FEED"), value(0), value(1), value(2), value(3), 0.0, moves);
    } else if (name == QLatin1String("ARC_FEED")) {
        // an arc in the XY plane: its end X, Y, its centre, its turn, then its end Z and A
        const double x = value(0), y = value(1);
        add(line, true, x, y, value(5), value(6), arcLengthXY(m_x, m_y, x, y, value(2), value(3), int(value(4))),
            moves);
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
