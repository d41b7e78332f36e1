#include "vector/curve_recognition.h"

#include "foundation/math/angles.h"
#include "foundation/math/numeric.h"
#include "foundation/math/point2d.h"
#include "foundation/text/numtext.h"
#include "vector/curve_list.h"
#include "vector/polyline.h"
#include "vector/polyline_segment_data.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kelvora {

namespace {

bool within(double a, double b, double tol)
{
    return a == b || std::abs(a - b) <= tol;
}

float readCoordinate(std::string_view text)
{
    float v = 0.0f;
    switch (numtext::parseFloatPrefix(text, v).status) {
    case numtext::ParseStatus::Ok:
        // "nan" and "inf" parse, but no curve can hold them.
        if (!std::isfinite(v))
            throw std::invalid_argument("no finite number");
        return v;
    case numtext::ParseStatus::OutOfRange: throw std::out_of_range("coordinate out of range");
    default: throw std::invalid_argument("no number");
    }
}

// The fields before the last separator, each read as a point; unreadable fields are counted.
void addField(std::string_view field, Polyline& curve, int& skipped)
{
    Point2D p;
    try {
        if (pointFromText(field, p))
            curve.addPoint(p.x, p.y, 0.0);
    } catch (const std::exception&) {
        ++skipped;
    }
}

std::string pointText(const Point3D& p)
{
    return numtext::fixed(p.x, 2) + ";" + numtext::fixed(p.y, 2);
}

} // namespace

bool isCircle(const Polyline& curve, double d, double tol)
{
    const int n = curve.count();
    if (!curve.isClosed() || n < 8)
        return false;
    const Box3D& b = curve.bounds();
    const Point2D c(b.centerX(), b.centerY());
    const double r0 = curve.getPoint(0)->toPoint2D().distanceTo(c.x, c.y);
    double r;
    if (d <= 0.0) {
        d = 2.0 * r0;
        r = r0;
    } else {
        r = d / 2.0;
    }
    const double larger = std::max(b.sizeX(), b.sizeY());
    const double smaller = std::min(b.sizeX(), b.sizeY());
    if (!(larger <= d + tol || larger - (d + tol) <= 0.001))
        return false;
    const double least = 0.75 * (d - tol);
    if (!(smaller > least || least - smaller <= 1e-4))
        return false;
    // The middle must be empty: no point inside the bounds shrunk to 0.65 about the centre.
    const double hx = b.sizeX() * 0.65 / 2.0;
    const double hy = b.sizeY() * 0.65 / 2.0;
    for (int i = 0; i < n; ++i) {
        const Point3D& p = *curve.getPoint(i);
        if (p.x >= c.x - hx - 1e-6 && p.x <= c.x + hx + 1e-6 && p.y >= c.y - hy - 1e-6 && p.y <= c.y + hy + 1e-6)
            return false;
    }
    for (int i = 0; i < n; ++i)
        if (!within(curve.getPoint(i)->toPoint2D().distanceTo(c.x, c.y), r, tol + 0.001))
            return false;
    // The points must spread over the whole circle: no gap longer than 2.2 mean spacings.
    const double s = 2.2 * (TWO_PI * r0 / n);
    for (int i = 0; i < n; ++i) {
        const Point3D& p = *curve.getPoint(i);
        const Point3D& q = *curve.getPoint(i + 1 < n ? i + 1 : 0);
        if (!isBetween(std::abs(q.x - p.x), 0.0, s) || !isBetween(std::abs(q.y - p.y), 0.0, s))
            return false;
    }
    return true;
}

bool isDrillCross(const Polyline& a, const Polyline& b, double length, double tol)
{
    if (a.count() != 2 || b.count() != 2)
        return false;
    const Point3D& a0 = *a.getPoint(0);
    const Point3D& a1 = *a.getPoint(1);
    const Point3D& b0 = *b.getPoint(0);
    const Point3D& b1 = *b.getPoint(1);
    const bool aHorizontal = a0.y == a1.y;
    const bool aVertical = a0.x == a1.x;
    const bool bHorizontal = b0.y == b1.y;
    const bool bVertical = b0.x == b1.x;
    if (!((aHorizontal && bVertical) || (aVertical && bHorizontal)))
        return false;
    const double t = tol + 0.001;
    double u = a0.distanceTo(a1);
    if (length > 0.0) {
        if (!within(u, length, t))
            return false;
        u = length;
    }
    if (!within(b0.distanceTo(b1), u, t) || !(u > 0.0))
        return false;
    const double ax = (a0.x + a1.x) * 0.5;
    const double ay = (a0.y + a1.y) * 0.5;
    const double bx = (b0.x + b1.x) * 0.5;
    const double by = (b0.y + b1.y) * 0.5;
    return within(ax, bx, 0.001) && within(ay, by, 0.001);
}

int findCurveAt(const CurveList& list, const CurveQuery& query, CurveHit* hit, Point3D** segmentStart,
                Point3D** segmentEnd)
{
    for (int i = 0; i < list.size(); ++i) {
        const Polyline* curve = list[i];
        if (!curve || (query.closedOnly && !curve->isClosedOrNearlyClosed())
            || (query.skipSinglePoints && curve->count() == 1))
            continue;
        if (curve->hitTest(query.x, query.y, query.tol, hit, segmentStart, segmentEnd, false))
            return i;
    }
    return -1;
}

bool pickCurve(const CurveList& list, double x, double y, double tol, PolylineTouchData& record)
{
    record.reset();
    CurveHit hit;
    const int i = findCurveAt(list, {.x = x, .y = y, .tol = tol, .closedOnly = true, .skipSinglePoints = true}, &hit,
                              &record.segmentStart, &record.segmentEnd);
    record.curveIndex = i;
    if (i < 0)
        return false;
    Polyline* curve = list[i];
    record.curve = curve;
    record.updateIslandFlag();
    const int s = hit.segment;
    record.startIndex = s;
    record.endIndex = curve->nextIndex(s);
    // A vertex hit names no end point: the segment runs on to the next vertex.
    if (!record.segmentEnd && record.endIndex >= 0)
        record.segmentEnd = curve->getPoint(record.endIndex);
    const Point3D* start = record.segmentStart;
    const Point3D* end = record.segmentEnd;
    if (!start || !end)
        return false;
    const Point3D* before = curve->previousPoint(s);
    const Point3D* after = curve->nextPoint(record.endIndex);
    record.positionA = before ? start->distanceXY(*before) : 0.0;
    record.segmentLength = start->distanceXY(*end);
    record.positionB = after ? end->distanceXY(*after) : 0.0;
    const double a = record.segmentLength * hit.fraction;
    record.touchValueA = std::bit_cast<std::uint64_t>(a);
    record.touchValueB = std::bit_cast<std::uint64_t>(record.segmentLength - a);
    return true;
}

bool pointFromText(std::string_view text, Point2D& out)
{
    const auto sep = text.find(';');
    if (sep == std::string_view::npos)
        return false;
    const float x = readCoordinate(text.substr(0, sep));
    const float y = readCoordinate(text.substr(sep + 1));
    out = Point2D(x, y);
    return true;
}

int polylineFromText(std::string_view text, Polyline& curve)
{
    int skipped = 0;
    const auto last = text.rfind('|');
    if (last == std::string_view::npos) {
        curve.mergeEndPoints(true, 1e-4);
        return 0;
    }
    std::size_t start = 0;
    while (true) {
        const auto bar = text.find('|', start);
        if (bar == std::string_view::npos || bar > last)
            break;
        addField(text.substr(start, bar - start), curve, skipped);
        start = bar + 1;
    }
    if (last + 1 >= text.size() || last == 0) {
        curve.mergeEndPoints(true, 1e-4);
        return skipped;
    }
    addField(text.substr(last + 1), curve, skipped);
    curve.mergeEndPoints(false, 1e-4);
    return skipped;
}

int polylineToText(const Polyline& curve, std::string& text)
{
    text.clear();
    int count = 0;
    std::string first;
    std::string previous;
    std::size_t lastStart = 0;
    for (int i = 0; i < curve.count(); ++i) {
        std::string t = pointText(*curve.getPoint(i));
        if (count > 0 && t == previous)
            continue;
        if (count > 0)
            text += '|';
        lastStart = text.size();
        text += t;
        if (count == 0)
            first = t;
        ++count;
        previous = std::move(t);
    }
    if (curve.isClosed()) {
        if (count >= 3 && previous == first) {
            text.erase(lastStart);
            --count;
        } else {
            text += '|';
        }
    }
    return count;
}

void appendGridCurve(std::span<const std::array<int, 2>> points, Polyline& curve)
{
    if (points.empty())
        return;
    curve.addPoint(points[0][0], points[0][1], 0.0);
    for (std::size_t k = 1; k < points.size(); ++k) {
        const auto& p = points[k - 1];
        const auto& q = points[k];
        const int m = std::max(std::abs(q[0] - p[0]), std::abs(q[1] - p[1]));
        for (int j = 1; j < m; ++j) {
            const double f = static_cast<double>(j) / m;
            curve.addPoint(p[0] + (q[0] - p[0]) * f, p[1] + (q[1] - p[1]) * f, 0.0);
        }
        curve.addPoint(q[0], q[1], 0.0);
    }
}

} // namespace kelvora
