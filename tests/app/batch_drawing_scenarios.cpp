// Drawings whose program must follow what they draw: curves the reader flattens, drawings
// without an extent across, elements the reader leaves out, and numbers in the user's unit.
#include "batch_scenarios.h"

#include "model/part/part.h"
#include "model/placement_fixture.h"
#include "model/vector/vector_operation.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace kelvora::test::batch {

namespace {

using Point = std::array<double, 2>;

void writeText(const QString& path, const std::string& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
}

// An SVG of the given elements in millimetres: one user unit is one millimetre.
std::string svgOf(const std::string& elements)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\">\n"
           + elements + "</svg>\n";
}

// The cubic through the four points by its Bernstein form, in fine steps; y mirrored about
// mirrorY as the reader turns SVG's downward y axis up.
std::vector<Point> cubic(const std::array<Point, 4>& p, double mirrorY)
{
    std::vector<Point> points;
    for (int k = 0; k <= 4000; ++k) {
        const double t = k / 4000.0, u = 1.0 - t;
        const double b[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
        Point q{0.0, 0.0};
        for (int i = 0; i < 4; ++i) {
            q[0] += b[i] * p[std::size_t(i)][0];
            q[1] += b[i] * p[std::size_t(i)][1];
        }
        q[1] = 2 * mirrorY - q[1];
        points.push_back(q);
    }
    return points;
}

double distanceToSegment(const Point& q, const Point& a, const Point& b)
{
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double len2 = dx * dx + dy * dy;
    const double s = len2 > 0 ? std::clamp(((q[0] - a[0]) * dx + (q[1] - a[1]) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(q[0] - a[0] - s * dx, q[1] - a[1] - s * dy);
}

double distanceToPolyline(const Point& q, const std::vector<Point>& line)
{
    double best = 1e9;
    for (std::size_t i = 1; i < line.size(); ++i)
        best = std::min(best, distanceToSegment(q, line[i - 1], line[i]));
    return best;
}

} // namespace

// The S-shaped cubic (its midpoint lies on its chord) beside a rectangle, the same cubic alone,
// and one straight line alone (a drawing with no extent across it): each gives a program whose
// cuts at depth stand the cutter's radius beside the curve, computed here from its points, within
// 0.05 mm, all along it (the profile of an open curve runs along one side and around its ends).
void drawingsAreCutAsDrawn(Display display)
{
    const BatchInstallation installation("batch_as_drawn", BatchInstallation::Drivers::Scenario, display);
    writeDefaultProject(installation, "flat3.ctr", [](Part& part, ModelDrivers& drivers) {
        makeVectorDefault(part, drivers, VectorOperation::kSelectAll);
    });
    const double kRadius = 1.5; // the flat cutter's
    const std::array<Point, 4> s{{{20, 50}, {35, 80}, {65, 20}, {80, 50}}};
    const std::array<Point, 4> line{{{20, 50}, {40, 50}, {60, 50}, {80, 50}}};
    // Every drawing is symmetric about y = 50, so the reader's mirror keeps it there.
    struct Case {
        const char* name;
        std::string elements;
        std::array<Point, 4> curve;
    };
    const Case cases[] = {
        {"s beside a rectangle",
         "<path d=\"M 20 50 C 35 80 65 20 80 50\"/>\n<rect x=\"90\" y=\"40\" width=\"5\" height=\"20\"/>\n", s},
        {"s alone", "<path d=\"M 20 50 C 35 80 65 20 80 50\"/>\n", s},
        {"line alone", "<path d=\"M 20 50 L 80 50\"/>\n", line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = installation.folder() + "/" + c.name + ".svg";
        writeText(input, svgOf(c.elements));
        const QString output = installation.folder() + "/" + c.name + ".nc";
        const RunResult result = installation.batch({input, output});
        const std::string log = result.log.join('\n').toStdString();
        ASSERT_EQ(result.exitCode, 0) << log;
        ASSERT_TRUE(QFileInfo::exists(output)) << log;
        const Rs274Program program = readWithRs274(output.toStdString());
        EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
        const std::vector<Point> curve = cubic(c.curve, 50.0);
        std::vector<Point> cut; // the cutting moves at depth near the curve, in order
        int failures = 0;
        for (std::size_t i = 1; i < program.moves.size(); ++i) {
            const Rs274Move& a = program.moves[i - 1];
            const Rs274Move& b = program.moves[i];
            if (!b.feed || std::abs(a.z + 2.0) > 0.001 || std::abs(b.z + 2.0) > 0.001 || b.x > 85.0)
                continue;
            const int pieces = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 0.1)));
            for (int k = 0; k <= pieces; ++k) {
                const double t = double(k) / pieces;
                const Point q{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                const double off = distanceToPolyline(q, curve);
                if (std::abs(off - kRadius) > 0.05 && failures++ < 5)
                    ADD_FAILURE() << "move " << i << " cuts at (" << q[0] << ", " << q[1] << "), " << off
                                  << " mm from the curve";
            }
            cut.push_back({a.x, a.y});
            cut.push_back({b.x, b.y});
        }
        ASSERT_GT(cut.size(), 1u) << "nothing cut at depth";
        for (std::size_t k = 0; k < curve.size(); k += 100)
            EXPECT_NEAR(distanceToPolyline(curve[k], cut), kRadius, 0.05)
                << "(" << curve[k][0] << ", " << curve[k][1] << ")";
    }
}

// Files the readers take only in part, or not at all, say what they held: elements an SVG
// reader skips reach the user in the file's warning box and the rest is still cut; an element
// that ends the read is named with its line; a drawing whose only shape lies beyond any machine
// is empty and says why; a 3D DXF whose mesh is a MESH entity (ezdxf's fixture) names the kinds
// it held. Runs without a program end with a failure status. (The log writes the line breaks of
// a box as a backslash and an n.)
void filesReadInPartSayWhatTheyHeld(Display display)
{
    const BatchInstallation drawings("batch_read_in_part", BatchInstallation::Drivers::Scenario, display);
    writeDefaultProject(drawings, "flat3.ctr", [](Part& part, ModelDrivers& drivers) {
        makeVectorDefault(part, drivers, VectorOperation::kSelectAll);
    });
    const BatchInstallation meshes("batch_mesh_entity", BatchInstallation::Drivers::Generated, display);
    struct Case {
        const char* name;
        const BatchInstallation& installation;
        QString input;
        std::string text; // written to input when not empty
        const char* caption;
        QString box;
        bool written;
    };
    const Case cases[] = {
        {"clones", drawings, "clones.svg",
         svgOf("<defs><path id=\"p\" d=\"M 10 10 L 40 10\"/></defs><use href=\"#p\"/><use href=\"#p\" y=\"5\"/>"
               "<path d=\"M 10 30 L 40 30\"/>\n"),
         "Vector File Warning", "2 use elements were not read", true},
        {"flowed text", drawings, "flowed.svg",
         svgOf("<path d=\"M 10 30 L 40 30\"/>\n<flowRoot><flowRegion/></flowRoot>\n"), "Vector File Error",
         "Invalid vector file format.\\nThe element 'flowRoot' on line 3 cannot be read.", false},
        {"beyond reach", drawings, "far.svg", svgOf("<circle r=\"2e8\"/>\n"), "Vector File Error",
         "This vector file is empty (or the entities in this file are not supported).\\n"
         "Skipped a circle that reaches 2e+08 mm from the origin, beyond any machine.",
         false},
        {"MESH entity", meshes, QString::fromStdString(kelvora::test::dataPath("geometry/data/dxf/mesh_entity.dxf")),
         "", "Geometry File Error", "Entities in the file that are not read as geometry: 1 MESH, 1 LINE.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = c.text.empty() ? c.input : c.installation.folder() + "/" + c.input;
        if (!c.text.empty())
            writeText(input, c.text);
        const QString output = c.installation.folder() + "/" + c.name + ".nc";
        const RunResult result = c.installation.batch({input, output});
        const std::string log = result.log.join('\n').toStdString();
        const QStringList boxes = linesOfKind(result, "box").filter(c.caption);
        ASSERT_EQ(boxes.size(), 1) << log;
        EXPECT_TRUE(boxes[0].contains(c.box)) << log;
        EXPECT_EQ(result.exitCode == 0, c.written) << log;
        EXPECT_EQ(QFileInfo::exists(output), c.written) << log;
        if (c.written) {
            EXPECT_TRUE(readWithRs274(output.toStdString()).errors.empty());
        }
    }
}

// The user's distance unit decides the unit of a DXF's and an STL's numbers in a batch run as in
// the window. A DXF line from (1, 1) to (3, 1) is profiled the flat cutter's radius beside the
// line those numbers give, in millimetres or in inches (25.4 mm each); a slab 2 long in X is
// machined over a width that grows by 2 × 24.4 mm from the millimetre run to the inch run (the
// cutter's border around it stays the same).
void numbersAreReadInTheUsersDistanceUnit(Display display)
{
    const BatchInstallation drawings("batch_unit_drawing", BatchInstallation::Drivers::Scenario, display);
    writeDefaultProject(drawings, "flat3.ctr", [](Part& part, ModelDrivers& drivers) {
        makeVectorDefault(part, drivers, VectorOperation::kSelectAll);
    });
    const BatchInstallation meshes("batch_unit_mesh", BatchInstallation::Drivers::Generated, display);
    const QString dxf = drawings.folder() + "/line.dxf";
    writeText(dxf, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n1\n11\n3\n21\n1\n0\nENDSEC\n0\nEOF\n");
    const QString stl = meshes.folder() + "/slab.stl";
    writeText(stl, binaryStl(boxFacets(Box3D::fromValues(0, 0, 0, 2, 1, 0.5))));
    const double kRadius = 1.5; // the flat cutter's
    double meshWidth[2] = {0.0, 0.0};
    for (const bool inch : {false, true}) {
        SCOPED_TRACE(inch ? "inch" : "millimetre");
        const double f = inch ? 25.4 : 1.0;
        for (const BatchInstallation* installation : {&drawings, &meshes})
            installation->setUser("Preferences/Units/DistanceUnit", inch ? 1 : 0);

        const QString drawingProgram = drawings.folder() + (inch ? "/line-inch.nc" : "/line-mm.nc");
        const RunResult drawn = drawings.batch({dxf, drawingProgram});
        ASSERT_EQ(drawn.exitCode, 0) << drawn.log.join('\n').toStdString();
        const Rs274Program cutLine = readWithRs274(drawingProgram.toStdString());
        EXPECT_TRUE(cutLine.errors.empty()) << joinedErrors(cutLine);
        const std::vector<Point> line{{1 * f, 1 * f}, {3 * f, 1 * f}};
        std::vector<Point> cut;
        for (std::size_t i = 1; i < cutLine.moves.size(); ++i) {
            const Rs274Move& a = cutLine.moves[i - 1];
            const Rs274Move& b = cutLine.moves[i];
            if (!b.feed || std::abs(a.z + 2.0) > 0.001 || std::abs(b.z + 2.0) > 0.001)
                continue;
            for (const Point& q : {Point{a.x, a.y}, Point{b.x, b.y}}) {
                EXPECT_NEAR(distanceToPolyline(q, line), kRadius, 0.05) << "(" << q[0] << ", " << q[1] << ")";
                cut.push_back(q);
            }
        }
        ASSERT_GT(cut.size(), 1u) << "nothing cut at depth";
        for (const Point& end : line)
            EXPECT_NEAR(distanceToPolyline(end, cut), kRadius, 0.05) << "(" << end[0] << ", " << end[1] << ")";

        const QString meshProgram = meshes.folder() + (inch ? "/slab-inch.nc" : "/slab-mm.nc");
        const RunResult machined = meshes.batch({stl, meshProgram});
        ASSERT_EQ(machined.exitCode, 0) << machined.log.join('\n').toStdString();
        const Rs274Program slab = readWithRs274(meshProgram.toStdString());
        EXPECT_TRUE(slab.errors.empty()) << joinedErrors(slab);
        double low = 1e9, high = -1e9;
        for (const Rs274Move& m : slab.moves)
            if (m.feed) {
                low = std::min(low, m.x);
                high = std::max(high, m.x);
            }
        ASSERT_LT(low, high) << "no cutting move";
        meshWidth[inch] = high - low;
    }
    EXPECT_NEAR(meshWidth[1] - meshWidth[0], 2 * 24.4, 0.01);
}

} // namespace kelvora::test::batch
