#include "support/machine_moves_check.h"

#include "support/removed_stock.h"
#include "support/rs274_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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
            // only a space or an N starts an N word: the expression is not run on the other lines
            if (!body.isEmpty() && (body[0].isSpace() || body[0] == QLatin1Char('N') || body[0] == QLatin1Char('n')))
                body.remove(nWord);
            line = (blockDelete ? QStringLiteral("/") : QString()) + QStringLiteral("N%1 ").arg(i + 1) + body;
        }
        out += line.toLatin1() + '\n';
    }
    return out;
}

class Checker {
public:
    Checker(const std::vector<MachineMove>& moves, const MachineMoveRules& rules);

    void move(std::size_t k, MachineMoveReport& report);
    void finish(MachineMoveReport& report) const;

private:
    struct Descending {
        MachineMove from, to;
    };

    void fail(MachineMoveReport& report, const char* kind, const std::string& text);
    double across(const MachineMove& from, const MachineMove& to) const;
    double allowedDescentFeed(const MachineMove& from, const MachineMove& to) const;
    double feedOf(const MachineMove& from, const MachineMove& to) const;
    // The feed a move down takes (never below the machine's least), and whether it goes faster.
    double allowedFeed(const Descending& d) const;
    bool fast(const Descending& d) const;
    // The stock as the moves before move k left it.
    const RemovedStock& stockBefore(std::size_t k);
    void follow(std::size_t k, MachineMoveReport& report);
    void judge(const Descending& d, MachineMoveReport& report);
    void judgeTraverse(std::size_t k, MachineMoveReport& report);

    const std::vector<MachineMove>& m_moves;
    const MachineMoveRules& m_rules;
    bool m_moved = false;
    bool m_traversed = false; // a traverse has taken the tool where the program wants it
    MachineMove m_at;         // rs274 starts at the origin
    std::map<std::string, int> m_shown;
    std::map<std::string, int> m_counted;
    bool m_cutBelowTop = false;
    // Built only as far as a fast descent or a low traverse asks, from the feed moves before it.
    std::optional<RemovedStock> m_stock;
    std::size_t m_stockBuiltTo = 0;
    // The descent under way: its top and lowest point so far, and its moves down into the stock
    // while it is still no deeper than the smallest plunge.
    double m_descentTop = 0.0;
    double m_descentLow = 0.0;
    std::vector<Descending> m_shallow;
};

Checker::Checker(const std::vector<MachineMove>& moves, const MachineMoveRules& rules) : m_moves(moves), m_rules(rules)
{
}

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

double Checker::allowedFeed(const Descending& d) const
{
    return std::max(allowedDescentFeed(d.from, d.to), m_rules.minimumFeed);
}

bool Checker::fast(const Descending& d) const
{
    return feedOf(d.from, d.to) > allowedFeed(d) * 1.005 + 0.5;
}

const RemovedStock& Checker::stockBefore(std::size_t k)
{
    if (!m_stock) {
        const CutterEnd end{m_rules.cutterRadius, m_rules.cornerRadius};
        RotaryStock rotary{m_rules.rotaryAxisZ, m_rules.blockTopZ - m_rules.rotaryAxisZ};
        if (const auto& b = m_rules.rotarySection) {
            rotary.box = true;
            rotary.minY = b->minY, rotary.maxY = b->maxY, rotary.minZ = b->minZ, rotary.maxZ = b->maxZ;
        }
        std::optional<StockExtent> extent;
        if (const auto& e = m_rules.stockExtent)
            extent = StockExtent{e->minX, e->minY, e->maxX, e->maxY};
        m_stock.emplace(m_moves, end, m_rules.blockTopZ, m_rules.rotary ? &rotary : nullptr,
                        extent ? &*extent : nullptr);
        m_stockBuiltTo = 1; // the first move starts from wherever the machine stands
    }
    for (; m_stockBuiltTo < k; ++m_stockBuiltTo)
        if (m_moves[m_stockBuiltTo].feed)
            m_stock->cut(m_moves[m_stockBuiltTo - 1], m_moves[m_stockBuiltTo]);
    return *m_stock;
}

void Checker::judge(const Descending& d, MachineMoveReport& report)
{
    ++report.descentsInStock;
    const double allowed = allowedFeed(d);
    const double feed = feedOf(d.from, d.to);
    if (fast(d)) {
        ++report.fastDescents;
        fail(report, "plunge",
             d.to.line + ": goes down " + std::to_string(d.from.z - d.to.z) + " mm to Z " + std::to_string(d.to.z)
                 + " in the stock at F" + std::to_string(feed) + (d.to.inverseTime ? " (inverse time)" : "")
                 + ", faster than its F" + std::to_string(allowed) + ", "
                 + std::to_string(std::min(m_descentTop, m_rules.blockTopZ) - d.to.z) + " mm down this descent");
    }
}

// A traverse or a feed move that rises from the descent's lowest point by the smallest plunge
// (to a printed position) starts a new descent; smaller rises belong to the one under way. A
// move down faster than its rule through stock that earlier moves cut away starts one too.
void Checker::follow(std::size_t k, MachineMoveReport& report)
{
    constexpr double kLevel = 1.5e-3;
    const MachineMove& to = m_moves[k];
    auto restart = [&] {
        m_descentTop = m_descentLow = to.z;
        m_shallow.clear();
    };
    if (!to.feed || !m_moved || to.z >= m_descentLow + m_rules.smallestPlunge - m_rules.tolerance) {
        restart();
        return;
    }
    m_descentTop = std::max(m_descentTop, to.z);
    m_descentLow = std::min(m_descentLow, to.z);
    const bool inStock = to.z < m_rules.blockTopZ - m_rules.tolerance;
    if (!(to.z < m_at.z - kLevel) || !inStock)
        return;
    const Descending d{m_at, to};
    if (fast(d) && stockBefore(k).clearAlong(d.from, d.to, m_rules.tolerance)) {
        ++report.descentsThroughAir;
        restart();
        return;
    }
    m_shallow.push_back(d);
    if (std::min(m_descentTop, m_rules.blockTopZ) - to.z <= std::max(m_rules.smallestPlunge, kLevel))
        return;
    for (const Descending& s : m_shallow)
        judge(s, report);
    m_shallow.clear();
}

// A traverse runs at the machine's top speed: below the stock's top its cutter's whole end must
// stay over stock that the feed moves before it cut away.
void Checker::judgeTraverse(std::size_t k, MachineMoveReport& report)
{
    const MachineMove& to = m_moves[k];
    const double top = m_rules.blockTopZ - m_rules.tolerance;
    if (to.feed || !m_moved || (to.z >= top && m_at.z >= top))
        return;
    if (stockBefore(k).clearAlong(m_at, to, m_rules.tolerance))
        return;
    ++report.traversesInStock;
    fail(report, "traverse",
         to.line + ": a traverse to X " + std::to_string(to.x) + " Y " + std::to_string(to.y) + " Z "
             + std::to_string(to.z) + (std::abs(to.a - m_at.a) > 1e-9 ? " A " + std::to_string(to.a) : std::string())
             + " runs through stock that no earlier move cut away");
}

void Checker::move(std::size_t k, MachineMoveReport& report)
{
    const MachineMove& to = m_moves[k];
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
    judgeTraverse(k, report);
    follow(k, report);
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
    // The same for the usual lines (see plainCall); false: the line is left to call.
    bool callPlain(std::string_view line, std::vector<MachineMove>& moves);

private:
    // arc: the arc's centre and turn (turn 0: a straight move)
    struct Arc {
        double across = 0.0, centreX = 0.0, centreY = 0.0;
        int turn = 0;
    };
    void add(const std::string& line, bool feed, double x, double y, double z, double a, const Arc& arc,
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
void CanonReader::add(const std::string& line, bool feed, double x, double y, double z, double a, const Arc& arc,
                      std::vector<MachineMove>& moves)
{
    const double arcAcross = arc.across;
    double f = m_rate * m_scale;
    if (m_inverseTime && feed) {
        const double xyz = std::hypot(arcAcross > 0.0 ? arcAcross : std::hypot(x - m_x, y - m_y), z - m_z);
        const double length = xyz > 1e-9 ? xyz : std::abs(a - m_a);
        f = length > 1e-9 ? m_rate / length : 0.0;
    }
    moves.push_back({"line " + line, feed, x * m_scale, y * m_scale, z * m_scale, a, f, m_inverseTime && feed,
                     arcAcross * m_scale, arc.centreX * m_scale, arc.centreY * m_scale, arc.turn});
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
        add(line.toStdString(), name == QLatin1String("STRAIGHT_FEED"), value(0), value(1), value(2), value(3), {},
            moves);
    } else if (name == QLatin1String("ARC_FEED")) {
        // an arc in the XY plane: its end X, Y, its centre, its turn, then its end Z and A
        const double x = value(0), y = value(1);
        const Arc arc{arcLengthXY(m_x, m_y, x, y, value(2), value(3), int(value(4))), value(2), value(3),
                      int(value(4))};
        add(line.toStdString(), true, x, y, value(5), value(6), arc, moves);
    }
}

// The call most lines hold, "  12 N34    STRAIGHT_FEED(1.0000, -2.5000, ...)", read without the
// expression and Qt's strings: a counter, one space, N and digits or dots, spaces, a name, its
// arguments up to the line's last character, ")", and none of them holding ")". On such a line the
// expression (which reads every other one) finds the same three parts.
struct PlainCall {
    std::string_view number, name, args;
};

std::optional<PlainCall> plainCall(std::string_view line)
{
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isNameChar = [&](char c) { return (c >= 'A' && c <= 'Z') || c == '_' || isDigit(c); };
    auto isSpace = [](char c) { return c == ' '; };
    std::size_t k = 0;
    auto run = [&](auto test) {
        const std::size_t from = k;
        while (k < line.size() && test(line[k]))
            ++k;
        return line.substr(from, k - from);
    };
    run(isSpace);
    if (run(isDigit).empty() || run(isSpace).size() != 1 || k >= line.size() || line[k++] != 'N')
        return std::nullopt;
    PlainCall call;
    call.number = run(isDigit);
    if (call.number.empty())
        call.number = run([](char c) { return c == '.'; });
    if (call.number.empty() || run(isSpace).empty())
        return std::nullopt;
    call.name = run(isNameChar);
    if (call.name.empty() || k >= line.size() || line[k++] != '(' || k >= line.size() || line.back() != ')')
        return std::nullopt;
    call.args = line.substr(k, line.size() - k - 1);
    for (const char c : call.args)
        if (c == ')' || c < ' ' || c > '~')
            return std::nullopt;
    return call;
}

// A plain decimal ("-12.5000", spaces round it allowed), as QString::toDouble reads it (both
// round correctly); none for any other text.
std::optional<double> plainDecimal(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // digits, then a point and digits, or none
    std::size_t k = text.starts_with('-') ? 1 : 0;
    std::size_t before = 0, after = 0;
    bool point = false;
    for (; k < text.size(); ++k)
        if (text[k] >= '0' && text[k] <= '9')
            ++(point ? after : before);
        else if (text[k] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (before == 0 || (point && after == 0) || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool CanonReader::callPlain(std::string_view line, std::vector<MachineMove>& moves)
{
    const std::optional<PlainCall> call = plainCall(line);
    if (!call)
        return false;
    const bool straight = call->name == "STRAIGHT_TRAVERSE" || call->name == "STRAIGHT_FEED";
    if (!straight && call->name != "SET_FEED_RATE")
        return false;
    // the arguments read: X, Y, Z and A of a straight move, the rate
    const int wanted = straight ? 4 : 1;
    double values[4] = {0.0, 0.0, 0.0, 0.0};
    std::string_view rest = call->args;
    for (int i = 0; i < wanted; ++i) {
        const std::size_t comma = rest.find(',');
        const std::optional<double> value = plainDecimal(rest.substr(0, comma));
        if (!value || (comma == std::string_view::npos && i + 1 < wanted))
            return false;
        values[i] = *value;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    if (straight)
        add(std::string(call->number), call->name == "STRAIGHT_FEED", values[0], values[1], values[2], values[3], {},
            moves);
    else
        m_rate = values[0];
    return true;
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
    Checker checker(moves, rules);
    for (std::size_t k = 0; k < moves.size(); ++k)
        checker.move(k, report);
    checker.finish(report);
    return report;
}

MachineMoveReport checkMachineMoves(const std::string& programPath, const MachineMoveRules& rules,
                                    std::vector<MachineMove>* read)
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
    const std::optional<std::string> output = rs274Output(copyPath.toStdString(), 120000);
    if (!output) {
        report.failures.push_back("rs274 did not finish");
        return report;
    }
    CanonMoves calls = readCanonCalls(*output);
    report.failures = std::move(calls.failures);
    if (!calls.ended)
        report.failures.push_back("rs274 did not reach the program's end");
    if (!report.failures.empty())
        return report;
    report = checkMachineMoves(calls.moves, rules);
    if (read)
        *read = std::move(calls.moves);
    return report;
}

CanonMoves readCanonCalls(std::string_view rs274Text)
{
    // "  12 N34    STRAIGHT_FEED(...)": a counter, the line's N word, the call
    static const QRegularExpression canon(QStringLiteral(R"(^\s*\d+ N(\d+|\.+)\s*([A-Z_0-9]+)\((.*)\)\s*$)"));
    CanonMoves result;
    CanonReader reader;
    std::vector<MachineMove>& moves = result.moves;
    bool& ended = result.ended;
    const std::string_view text = rs274Text;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty() || reader.callPlain(piece, moves))
            continue;
        QString line = QString::fromLocal8Bit(piece);
        if (line.endsWith(QLatin1String("executing")))
            line.chop(9);
        if (line.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = canon.match(line);
        if (!m.hasMatch()) {
            result.failures.push_back("rs274: " + line.toStdString());
            continue;
        }
        if (m.captured(2) == QLatin1String("PROGRAM_END"))
            ended = true;
        reader.call(m.captured(1), m.captured(2), m.captured(3).split(QLatin1Char(',')), moves);
    }
    return result;
}

} // namespace kelvora::test
