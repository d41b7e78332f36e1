/*
 * Walks an EPS file line by line and appends line segments and Bezier curves to the caller's shape
 * list. read loads the whole text, cuts it at line ends and tests each trimmed line in a fixed
 * order: end of file, layer and object commands, comment switches, coordinate transforms, then
 * path operators. The static helpers classify a line and keep no state; the current point, the
 * layer name and the start of the open path carry over between lines as locals of read. A
 * transform met while drawing is on removes the shapes this call added and ends it with a refusal.
 */
#include "vector/io/file_eps.h"

#include "foundation/core/progress.h"
#include "foundation/core/txt.h"
#include "foundation/math/point2d.h"
#include "foundation/text/numtext.h"
#include "geometry/io/file_reader.h"
#include "vector/shape_list.h"
#include "vector/shapes/bezier_curve_shape.h"
#include "vector/shapes/polyline_shape.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kelvora {

namespace {

// PostScript points to millimetres (25.4 / 72 to nine decimals).
constexpr double kPointToMm = 0.352777778;

// The size test comes first, so std::equal cannot run past the end of b. The casts matter because
// toupper is undefined for the negative values a plain char may hold above 127.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Takes off everything isspace accepts, which is more than the two characters isBlank knows. The
// result is a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view s)
{
    const auto ws = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && ws(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && ws(s.back()))
        s.remove_suffix(1);
    return s;
}

// Widens to double before scaling: 72 points become 25.400000016 mm.
Point2D mm(float x, float y)
{
    return {static_cast<double>(x) * kPointToMm, static_cast<double>(y) * kPointToMm};
}

} // namespace

File_EPS::File_EPS(std::filesystem::path path) : File_VectorData(std::move(path), "eps") {}

File_EPS::~File_EPS() = default;

// supported is written only when the bounding box comment is found; with a false result the
// caller's value stands.
bool File_EPS::isFileOfType(bool& supported)
{
    FileReader reader(*this);
    if (!reader.containsText("%%BoundingBox:"))
        return false;
    supported = !reader.containsText("%PDF") && !reader.containsText("x:xmpmeta");
    return true;
}

VectorWriteResult File_EPS::write(IProgress&, VectorDataCollection&, bool)
{
    return VectorWriteResult::FormatNotWritable;
}

// Expects a trimmed line, otherwise a trailing blank would leave an empty last token. "(Cut) Ln"
// gives LayerName, while a line of a single token has no blank and gives None. The comparison is
// case-sensitive, unlike that of the path operators.
File_EPS::TokenKind File_EPS::lastTokenKind(std::string_view line)
{
    const auto blank = line.find_last_of(" \t");
    if (blank == std::string_view::npos)
        return TokenKind::None;
    const std::string_view token = line.substr(blank + 1);
    if (token == "LB")
        return TokenKind::EndLayer;
    if (token == "Ln")
        return TokenKind::LayerName;
    if (token == "*")
        return TokenKind::NamedObject;
    return TokenKind::None;
}

// The search for ")" starts behind the "(", so an earlier ")" does not count. "()" gives the same
// empty text as a line without parentheses; read relies on this to pass over objects without a
// name.
std::string File_EPS::parenthesisText(std::string_view line)
{
    const auto open = line.find('(');
    if (open == std::string_view::npos)
        return {};
    const auto close = line.find(')', open + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(line.substr(open + 1, close - open - 1));
}

// Collects numbers until the first token that is not one, which becomes the operator; the rest of
// the line is not looked at. "10 20 m" gives Move with 10 and 20. A line that starts with a word
// has no numbers and gives None.
File_EPS::PathLine File_EPS::parsePathLine(std::string_view line)
{
    PathLine result;
    int count = 0;
    std::string_view op;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        std::size_t j = i;
        while (j < line.size() && !isBlank(line[j]))
            ++j;
        const std::string_view token = line.substr(i, j - i);
        i = j;
        float v = 0.0f;
        if (numtext::parseFloatPrefix(token, v).status == numtext::ParseStatus::Ok) {
            // The array holds six numbers, the most an operator in the table takes; a seventh
            // would be written past its end.
            if (count == 6)
                return {};
            result.numbers[static_cast<std::size_t>(count++)] = v;
            continue;
        }
        op = token;
        break;
    }
    if (count == 0 || op.empty())
        return {};
    struct Form {
        const char* name;
        int numbers;
        PathOp op;
    };
    // Ties each operator to its exact operand count. The match ignores case, so "l" and "L" both
    // give a line.
    static const Form forms[] = {
        {"MOVETO", 2, PathOp::Move},   {"M", 2, PathOp::Move},  {"LINETO", 2, PathOp::Line}, {"L", 2, PathOp::Line},
        {"CURVETO", 6, PathOp::Curve}, {"C", 6, PathOp::Curve}, {"V", 4, PathOp::CurveV},    {"Y", 4, PathOp::CurveY},
    };
    for (const Form& f : forms)
        if (equalsNoCase(op, f.name)) {
            // With the wrong count, as in "1 2 3 L", op stays None and the numbers are dropped
            // too, so a caller never sees half a result.
            if (count == f.numbers)
                result.op = f.op;
            return result.op == PathOp::None ? PathLine{} : result;
        }
    return {};
}

// Tests whole tokens anywhere in the line, since a transform may share it with other operators, as
// in "gsave 2 2 scale". The returned view refers to a literal of the static table, not to the
// line, so it stays valid afterwards.
std::string_view File_EPS::transformOperator(std::string_view line)
{
    static const std::string_view transforms[] = {"concat", "cm", "scale", "translate", "rotate", "setmatrix"};
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        std::size_t j = i;
        while (j < line.size() && !isBlank(line[j]))
            ++j;
        const std::string_view token = line.substr(i, j - i);
        // PostScript names are case-sensitive.
        for (const std::string_view t : transforms)
            if (token == t)
                return t;
        i = j;
    }
    return {};
}

LoadResult File_EPS::read(IProgress& progress, VectorDataShapeList& shapes, bool /*inch*/, int progressSpan)
{
    m_errorText.clear();
    // Shapes already in the list before this call lie below this index and survive a refusal.
    const int firstShape = shapes.count();
    const std::string path = getPath().string();
    progress.setCaption(Txt::ReadingVectorFile);
    progress.setStatus(Txt::ReadingVectorFile, path, std::string());
    std::ifstream in(getPath(), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open file " + path);
    // The whole file: Illustrator files may end their lines with CR alone.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t size = text.size();
    // Progress is reported once per this many counted lines: 100 for a file of 1,000,000 bytes.
    // The lower bound of 1 keeps the modulo below from dividing by zero for short files.
    const std::size_t every = std::max<std::size_t>(1, size / 10000);

    Point2D current(0.0, 0.0);
    std::string layer;
    bool drawing = false;
    // True from a move until the first shape after it. pathFirst then takes that shape's index,
    // and is -1 while the path has no shape.
    bool pathStartPending = false;
    int pathFirst = -1;
    std::size_t ordinaryLines = 0;

    static const char* const switchesOn[] = {"%STARTPAGE",        "%%PAGE",        "%%ENDPROLOG", "%%ENDSETUP",
                                             "%ENDDOCUMENTSETUP", "%%AI3_EndCrops"};
    static const char* const switchesOff[] = {"%ENDPAGE",        "%%BEGINPROLOG", "%%BEGINSETUP", "%BEGINDOCUMENTSETUP",
                                              "%AI3_BeginCrops", "%%PageTrailer"};

    std::size_t pos = 0;
    while (pos < size) {
        std::size_t end = pos;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            ++end;
        const std::string_view line = trim(std::string_view(text).substr(pos, end - pos));
        pos = end;
        if (pos < size && text[pos] == '\r')
            ++pos;
        // Makes CR LF one line end. For a bare LF, end == pos holds, which also keeps text[pos -
        // 1] from being read at position 0. After a CR the second test lets the LF through.
        if (pos < size && text[pos] == '\n' && (end == pos || text[pos - 1] != '\n'))
            ++pos;

        if (equalsNoCase(line, "%%EOF"))
            break;
        const TokenKind kind = lastTokenKind(line);
        // Layer commands are handled before drawing is consulted, so the layer name is kept up to
        // date outside the drawing part as well.
        if (kind == TokenKind::EndLayer) {
            layer.clear();
            continue;
        }
        if (kind == TokenKind::LayerName) {
            layer = parenthesisText(line);
            continue;
        }
        if (equalsNoCase(line, "N") || (kind == TokenKind::NamedObject && !parenthesisText(line).empty())) {
            // An unpainted path (or a named object's outline) draws nothing.
            if (pathFirst >= 0 && !pathStartPending) {
                // Works because shapes are appended: everything from the path's first index on
                // belongs to it. Resetting pathFirst keeps a second N from cutting at an old
                // index.
                shapes.truncate(pathFirst);
                pathFirst = -1;
            }
            continue;
        }
        bool isSwitch = false;
        for (const char* s : switchesOn)
            if (equalsNoCase(line, s)) {
                drawing = true;
                isSwitch = true;
            }
        for (const char* s : switchesOff)
            if (equalsNoCase(line, s)) {
                drawing = false;
                isSwitch = true;
            }
        if (isSwitch || equalsNoCase(line, "%%BoundingBox"))
            continue;

        if (!drawing) {
            // Forgets the open path, so an N after drawing resumes cannot remove shapes from the
            // earlier part.
            pathStartPending = false;
            pathFirst = -1;
        } else if (const std::string_view t = transformOperator(line); !t.empty()) {
            // Paths after it are in another coordinate system: loading them as points would
            // give a drawing of the wrong size or place, with success.
            shapes.truncate(firstShape);
            m_errorText = "The drawing uses the PostScript coordinate transform \"" + std::string(t)
                          + "\", which this reader does not apply; save the file as Illustrator 8 EPS without "
                            "transforms, or as DXF or SVG.";
            return LoadResult::UnsupportedVariant;
        } else {
            const PathLine p = parsePathLine(line);
            const auto& n = p.numbers;
            std::unique_ptr<VectorDataShape> shape;
            switch (p.op) {
            case PathOp::Move:
                // A move makes no shape. Clearing pathFirst makes the shapes of the previous path
                // final.
                current = mm(n[0], n[1]);
                pathStartPending = true;
                pathFirst = -1;
                break;
            case PathOp::Line: {
                const Point2D to = mm(n[0], n[1]);
                shape = std::make_unique<LineSegmentShape>();
                static_cast<LineSegmentShape&>(*shape).setPoints(current, to);
                current = to;
                break;
            }
            case PathOp::Curve:
            case PathOp::CurveV:
            case PathOp::CurveY: {
                Point2D c1, c2, to;
                // The two short forms leave out one control point: V takes the current point as
                // the first, Y takes the end point as the second.
                if (p.op == PathOp::Curve) {
                    c1 = mm(n[0], n[1]);
                    c2 = mm(n[2], n[3]);
                    to = mm(n[4], n[5]);
                } else if (p.op == PathOp::CurveV) {
                    c1 = current;
                    c2 = mm(n[0], n[1]);
                    to = mm(n[2], n[3]);
                } else {
                    c1 = mm(n[0], n[1]);
                    to = mm(n[2], n[3]);
                    c2 = to;
                }
                auto b = std::make_unique<BezierCurveShape>();
                b->set(current, c1, c2, to);
                shape = std::move(b);
                current = to;
                break;
            }
            case PathOp::None: break;
            }
            if (shape) {
                shape->setName(layer);
                const int index = shapes.add(std::move(shape));
                if (pathStartPending) {
                    pathFirst = index;
                    pathStartPending = false;
                }
            }
        }
        // Lines that left the loop body early are not counted. The position is scaled to
        // progressSpan: halfway through with a span of 50 reports 25.
        if (++ordinaryLines % every == 0 && size > 0) {
            const auto percent = static_cast<int>(static_cast<double>(pos) * progressSpan / static_cast<double>(size));
            if (!progress.setPercentage(percent))
                return LoadResult::Cancelled;
        }
    }
    return LoadResult::Loaded;
}

} // namespace kelvora
