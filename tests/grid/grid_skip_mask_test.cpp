#include "grid/grid_skip_mask.h"

#include "grid/cad_zgrid.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <queue>
#include <random>
#include <string>

namespace kelvora {
namespace {

constexpr double FLOOR = 0.0;

// A CAD grid whose '.' cells are model-free at the floor, '^' model-free but raised, and digits
// model at that height. Rows of the picture are X lines.
CadZGrid makeGrid(const std::vector<std::string>& picture)
{
    CadZGrid cad;
    const int rows = int(picture.size());
    const int columns = int(picture[0].size());
    cad.allocate(rows, columns, true);
    for (int x = 0; x < rows; ++x)
        for (int y = 0; y < columns; ++y) {
            const char c = picture[std::size_t(x)][std::size_t(y)];
            if (c == '.')
                cad.setFloorCell(x, y, FLOOR);
            else if (c == '^')
                cad.setFloorCell(x, y, 2.0);
            else
                cad.set(x, y, double(c - '0'));
        }
    return cad;
}

std::vector<std::string> maskPicture(const GridSkipMask& m)
{
    std::vector<std::string> out;
    for (int x = 0; x < m.countX(); ++x) {
        std::string line;
        for (int y = 0; y < m.countY(); ++y)
            line += m.isSkipped(x, y) ? 'X' : '-';
        out.push_back(line);
    }
    return out;
}

GridSkipMask buildMask(const CadZGrid& cad, SkipMaskSettings s)
{
    GridSkipMask m;
    m.setup(s, cad, cad);
    m.build();
    return m;
}

// A step in the middle of the grid, one raised model-free cell on the far side.
const std::vector<std::string> STEP = {
    "......", "......", "..55..", "..55..", "......", ".....^",
};

TEST(GridSkipMask, AmbientModesOnStepGrid)
{
    const CadZGrid cad = makeGrid(STEP);
    struct Case {
        SkipAmbientMode mode;
        bool flatCutter;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {SkipAmbientMode::Horizontal, true, {"XXXXXX", "X----X", "X----X", "X----X", "X----X", "XXXX--"}},
        {SkipAmbientMode::HorizontalVertical,
         true, // the flat cutter sees over the step's rim
         {"XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX"}},
        {SkipAmbientMode::HorizontalVertical,
         false, // only model-free cells next to ambient ones
         {"XXXXXX", "XXXXXX", "XX--XX", "XX--XX", "XXXXXX", "XXXXXX"}},
        {SkipAmbientMode::Total,
         true, // every model-free cell, the raised one too
         {"XXXXXX", "XXXXXX", "XX--XX", "XX--XX", "XXXXXX", "XXXXXX"}},
    };
    for (const Case& c : cases) {
        SkipMaskSettings s;
        s.mode = c.mode;
        s.flatCutter = c.flatCutter;
        EXPECT_EQ(maskPicture(buildMask(cad, s)), c.expected) << int(c.mode) << " flat " << c.flatCutter;
    }
    SkipMaskSettings none;
    const GridSkipMask empty = buildMask(cad, none);
    EXPECT_FALSE(empty.isNonEmpty());
    EXPECT_FALSE(empty.isSkipped(0, 0));
}

TEST(GridSkipMask, ContourModeUsesHeightsOnly)
{
    const CadZGrid cad = makeGrid({"...", ".00", "..5"});
    SkipMaskSettings s;
    s.mode = SkipAmbientMode::Total;
    s.contourMode = true;
    // The model cells at the floor height count as ambient, the raised model does not.
    EXPECT_EQ(maskPicture(buildMask(cad, s)), (std::vector<std::string>{"XXX", "XXX", "XX-"}));
}

TEST(GridSkipMask, HorizontalIgnoresLastXLineAsNeighbour)
{
    // The last X line repeats the first on wrapped grids: a cell on X line 3 of 5 is marked
    // although its neighbour on line 4 is model.
    const CadZGrid cad = makeGrid({".....", ".....", ".....", ".....", "..5.."});
    SkipMaskSettings s;
    s.mode = SkipAmbientMode::Horizontal;
    EXPECT_TRUE(buildMask(cad, s).isSkipped(3, 2));
}

TEST(GridSkipMask, EnclosedPocketKeptOnlyAroundGeometry)
{
    const std::vector<std::string> enclosed = {
        ".......", ".55555.", ".5...5.", ".5...5.", ".5...5.", ".55555.", ".......",
    };
    std::vector<std::string> open = enclosed;
    open[1][3] = '.'; // a gap in the wall joins the pocket to the outside
    for (bool onlyAround : {false, true}) {
        SkipMaskSettings s;
        s.mode = SkipAmbientMode::Total;
        s.onlyAroundGeometry = onlyAround;
        const GridSkipMask closedMask = buildMask(makeGrid(enclosed), s);
        const GridSkipMask openMask = buildMask(makeGrid(open), s);
        EXPECT_EQ(closedMask.isSkipped(3, 3), !onlyAround);
        EXPECT_TRUE(openMask.isSkipped(3, 3));
        EXPECT_TRUE(closedMask.isSkipped(0, 0));
        EXPECT_FALSE(closedMask.isSkipped(1, 1));
    }
}

// Cells reachable from the grid border through ambient cells, four-connected.
std::vector<char> borderComponent(int nx, int ny, const std::function<bool(int, int)>& isAmbient)
{
    std::vector<char> seen(std::size_t(nx * ny), 0);
    std::queue<std::pair<int, int>> q;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y)
            if ((x == 0 || y == 0 || x == nx - 1 || y == ny - 1) && isAmbient(x, y)) {
                seen[std::size_t(x * ny + y)] = 1;
                q.push({x, y});
            }
    while (!q.empty()) {
        const auto [x, y] = q.front();
        q.pop();
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& e : d) {
            const int i = x + e[0], j = y + e[1];
            if (i < 0 || j < 0 || i >= nx || j >= ny || seen[std::size_t(i * ny + j)] || !isAmbient(i, j))
                continue;
            seen[std::size_t(i * ny + j)] = 1;
            q.push({i, j});
        }
    }
    return seen;
}

// The tool must visit every cell that is not ambient, unless the mode lets a neighbour's
// ambience decide; a mask may never reach past what the definition of its mode allows.
TEST(GridSkipMask, NeverMarksACellTheToolMustVisit)
{
    std::mt19937 rng(20261216);
    for (int round = 0; round < 200; ++round) {
        const int nx = 3 + int(rng() % 10), ny = 3 + int(rng() % 10);
        std::vector<std::string> picture(std::size_t(nx), std::string(std::size_t(ny), '.'));
        for (auto& line : picture)
            for (char& c : line) {
                const unsigned r = rng() % 10;
                c = r < 3 ? '4' : r < 4 ? '^' : '.';
            }
        const CadZGrid cad = makeGrid(picture);
        for (SkipAmbientMode mode :
             {SkipAmbientMode::Horizontal, SkipAmbientMode::HorizontalVertical, SkipAmbientMode::Total}) {
            for (bool onlyAround : {false, true}) {
                SkipMaskSettings s;
                s.mode = mode;
                s.onlyAroundGeometry = onlyAround;
                s.flatCutter = false;
                const GridSkipMask m = buildMask(cad, s);
                // Ambient by the picture: a model-free cell at the floor ('.'), and a raised
                // model-free one ('^') only where the mode skips every model-free cell.
                auto ambient = [&](int x, int y) {
                    const char c = picture[std::size_t(x)][std::size_t(y)];
                    return c == '.' || (c == '^' && mode == SkipAmbientMode::Total);
                };
                const std::vector<char> reach = borderComponent(nx, ny, ambient);
                auto allowed = [&](int x, int y) {
                    return ambient(x, y) && (!onlyAround || reach[std::size_t(x * ny + y)]);
                };
                for (int x = 0; x < nx; ++x)
                    for (int y = 0; y < ny; ++y) {
                        const std::string where = std::to_string(round) + " mode " + std::to_string(int(mode))
                                                  + " around " + std::to_string(onlyAround) + " cell "
                                                  + std::to_string(x) + "," + std::to_string(y);
                        if (mode == SkipAmbientMode::Total) {
                            ASSERT_EQ(m.isSkipped(x, y), allowed(x, y)) << where;
                        } else if (mode == SkipAmbientMode::Horizontal) {
                            if (!m.isSkipped(x, y))
                                continue;
                            ASSERT_TRUE(allowed(x, y)) << where;
                            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                            for (const auto& e : d) {
                                const int i = x + e[0], j = y + e[1];
                                if (i >= 0 && j >= 0 && i <= nx - 1 && j < ny && !(e[0] == 1 && i == nx - 1)) {
                                    ASSERT_TRUE(ambient(i, j)) << where;
                                }
                            }
                        } else if (m.isSkipped(x, y)) {
                            ASSERT_NE(picture[std::size_t(x)][std::size_t(y)], '4') << where;
                            bool nearAllowed = false;
                            for (int i = std::max(x - 1, 0); i <= std::min(x + 1, nx - 1); ++i)
                                for (int j = std::max(y - 1, 0); j <= std::min(y + 1, ny - 1); ++j)
                                    nearAllowed |= allowed(i, j);
                            ASSERT_TRUE(nearAllowed) << where;
                        }
                    }
            }
        }
    }
}

// A square area of 4 x 4 cells in the middle of a 12 x 12 grid, grown and shrunk.
int freeCells(const GridSkipMask& m)
{
    int n = 0;
    for (int x = 0; x < m.countX(); ++x)
        for (int y = 0; y < m.countY(); ++y)
            n += !m.isSkipped(x, y);
    return n;
}

TEST(GridSkipMask, FreeformAreaGrownAndShrunkByBorders)
{
    const CadZGrid cad = makeGrid(std::vector<std::string>(12, std::string(12, '.')));
    SkipMaskSettings s;
    s.areaInside = [](double x, double y) { return x > 3.6 && x < 7.4 && y > 3.6 && y < 7.4; };
    struct Case {
        double bx, by;
        int expectedFree;
    };
    // Plain area: the points of X cells 5..7 (shifted half a cell) and Y cells 4..7 lie inside;
    // each also frees its lower neighbours, so cells 4..7 by 3..7 are free.
    const std::vector<Case> cases = {
        {0.0, 0.0, 4 * 5},   {1.0, 0.0, 6 * 5}, // one cell more on both X sides
        {0.0, -1.0, 4 * 3},                     // one cell less on both Y sides
        {1.0, -1.0, 6 * 3},                     // two passes of opposite sign
        {-1.0, -1.0, 2 * 3},                    // one cell less all round
    };
    for (const Case& c : cases) {
        s.borderX = c.bx;
        s.borderY = c.by;
        GridSkipMask m;
        m.setup(s, cad, cad);
        ASSERT_EQ(m.buildFreeform(nullptr, 0, 0), GridResult::Done);
        EXPECT_EQ(freeCells(m), c.expectedFree) << c.bx << " " << c.by;
        EXPECT_TRUE(m.isNonEmpty());
    }
    test::FakeProgress cancel;
    cancel.cancel = true;
    GridSkipMask m;
    m.setup(s, cad, cad);
    EXPECT_EQ(m.buildFreeform(&cancel, 0, 100), GridResult::Cancelled);
    EXPECT_FALSE(m.isNonEmpty());
}

TEST(GridSkipMask, SegmentsAndEditingForms)
{
    const CadZGrid cad = makeGrid(std::vector<std::string>(6, std::string(6, '.')));
    GridSkipMask m;
    m.setup(SkipMaskSettings{}, cad, cad);
    EXPECT_FALSE(m.segmentTouchesSkipped(0, 0, 5, 5));
    m.markSkipped(2, 2);
    // One apart: only the two end cells are tested.
    EXPECT_FALSE(m.segmentTouchesSkipped(1.6, 1.4, 2.4, 1.4));
    EXPECT_TRUE(m.segmentTouchesSkipped(0, 0, 5, 5));
    EXPECT_FALSE(m.segmentTouchesSkipped(0, 5, 5, 5));

    m.markTailOfXLine(5, 2);
    m.markHeadOfYLine(0, 2);
    m.markRange(4, 4, 3, 3); // reversed: nothing
    m.clearRunInXLine(5, 5, 1);
    EXPECT_EQ(maskPicture(m), (std::vector<std::string>{"X-----", "X-----", "--X---", "------", "------", "----X-"}));
    GridSkipMask copy;
    m.copyTo(copy);
    m.clearAll();
    EXPECT_FALSE(m.isSkipped(2, 2));
    copy.wrapFirstLine();
    EXPECT_EQ(maskPicture(copy)[0], "----X-");
}

TEST(GridSkipMask, RoundGridRingsAndWindow)
{
    // Four rings by three angles; angle 1 covers rings 1..2 only.
    const CadZGrid cad = makeGrid({"..5", "...", "...", "..."});
    RoundGridRanges rings;
    rings.firstRing = {0, 1, 0};
    rings.lastRing = {3, 2, 3};
    SkipMaskSettings s;
    s.round = &rings;
    GridSkipMask m;
    m.setup(s, cad, cad);
    m.markOutsideRings();
    EXPECT_EQ(maskPicture(m), (std::vector<std::string>{"-X-", "---", "---", "-X-"}));

    IntArray firstY, lastY, firstX, lastX;
    firstY.resizeAndFill(4, 0);
    lastY.resizeAndFill(4, 2);
    lastY.set(2, 1);
    firstY.set(3, UNSET_INT);
    firstX.resizeAndFill(3, 0);
    lastX.resizeAndFill(3, 3);
    m.clipToGridWindow(firstY, lastY, firstX, lastX);
    EXPECT_EQ(maskPicture(m), (std::vector<std::string>{"-X-", "---", "--X", "XXX"}));

    // The flood of a centred grid runs inward from the outer ring of every angle; the first ring
    // is only reached from a neighbouring angle, and angle 1 has no ring 3.
    rings.centreInside = true;
    s.mode = SkipAmbientMode::Total;
    s.onlyAroundGeometry = true;
    const GridSkipMask flood = buildMask(cad, s);
    EXPECT_FALSE(flood.isSkipped(0, 2));
    EXPECT_TRUE(flood.isSkipped(1, 0));
    EXPECT_TRUE(flood.isSkipped(1, 1));
    EXPECT_FALSE(flood.isSkipped(0, 0));
    EXPECT_FALSE(flood.isSkipped(3, 1));
}

// A model cell in the middle of three X lines: the cells beside it in X and Y stop every run.
TEST(GridSkipMask, EdgeRunsAtTheAmbientLevel)
{
    const CadZGrid cad = makeGrid({".......", "...5...", "......."});
    struct Case {
        const char* name;
        std::function<void(SkipMaskSettings&)> change;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> none = {"-------", "-------", "-------"};
    const std::vector<Case> cases = {
        // from each end up to the cell before the model's neighbours, or one short of the far end
        {"horizontal", [](SkipMaskSettings&) {}, {"XXX-XXX", "XX---XX", "XXX-XXX"}},
        {"none: one cell per run",
         [](SkipMaskSettings& s) { s.mode = SkipAmbientMode::None; },
         {"XXX-XXX", "X-----X", "XXX-XXX"}},
        {"vertical modes never", [](SkipMaskSettings& s) { s.mode = SkipAmbientMode::HorizontalVertical; }, none},
        {"no border at the reach", [](SkipMaskSettings& s) { s.borderEndY = 2.0; }, none},
        {"straight square grid", [](SkipMaskSettings& s) { s.angled = false; }, none},
        {"offset strategy",
         [](SkipMaskSettings& s) {
             s.angled = false;
             s.offsetStrategy = true;
         },
         {"XXX-XXX", "XX---XX", "XXX-XXX"}},
        {"ends inside the area", [](SkipMaskSettings& s) { s.areaInside = [](double, double) { return true; }; }, none},
        {"a level below the ground", [](SkipMaskSettings&) {}, none},
    };
    for (const Case& c : cases) {
        SkipMaskSettings s;
        s.mode = SkipAmbientMode::Horizontal;
        s.cutterReachX = 3.0;
        s.cutterReachY = 3.0;
        s.borderEndY = 3.0;
        s.angled = true;
        c.change(s);
        GridSkipMask m;
        m.setup(s, cad, cad);
        if (std::string(c.name) == "a level below the ground") {
            DoubleArray levels;
            levels.resizeAndFill(3, -1.0);
            m.markEdgeRuns(levels);
        } else {
            m.markEdgeRuns(FLOOR);
        }
        EXPECT_EQ(maskPicture(m), c.expected) << c.name;
    }
}

TEST(GridSkipMask, ContourMaskKeepsEnclosedPocketsOnlyWhenAsked)
{
    const CadZGrid cad = makeGrid({".......", ".55555.", ".5...5.", ".55555.", "......."});
    GridSkipMask flood;
    flood.buildContourMask(SkipMaskSettings{}, cad, cad, true, FLOOR);
    EXPECT_EQ(maskPicture(flood), (std::vector<std::string>{"XXXXXXX", "X-----X", "X-----X", "X-----X", "XXXXXXX"}));
    GridSkipMask floor;
    floor.buildContourMask(SkipMaskSettings{}, cad, cad, false, FLOOR);
    EXPECT_EQ(maskPicture(floor), (std::vector<std::string>{"XXXXXXX", "X-----X", "X-XXX-X", "X-----X", "XXXXXXX"}));
}

TEST(GridSkipMask, VectorOperationSkipsHorizontallyOnlyOverGeometry)
{
    const CadZGrid cad = makeGrid({"....", "....", "...5", "...."});
    GridSkipMask flat;
    ASSERT_TRUE(flat.setupForVectorOperation(false, FLOOR, 0.5, cad, cad));
    flat.build();
    EXPECT_FALSE(flat.isNonEmpty());
    GridSkipMask projected;
    ASSERT_TRUE(projected.setupForVectorOperation(true, FLOOR, 0.5, cad, cad));
    projected.build();
    SkipMaskSettings horizontal;
    horizontal.mode = SkipAmbientMode::Horizontal;
    EXPECT_EQ(maskPicture(projected), maskPicture(buildMask(cad, horizontal)));
    EXPECT_TRUE(projected.isNonEmpty());
}

// The area starts one cell before the grid's origin: shrinking by two cells must skip the first
// X line too, which only a target reaching past the grid's edge can see.
TEST(GridSkipMask, ExtendedTargetShrinksFromBeyondTheGridEdge)
{
    const CadZGrid cad = makeGrid(std::vector<std::string>(10, std::string(10, '.')));
    SkipMaskSettings s;
    s.areaInside = [](double x, double) { return x > -1.4 && x < 6.4; };
    s.borderX = -2.0;
    GridSkipMask plain;
    plain.setup(s, cad, cad);
    ASSERT_EQ(plain.buildFreeform(nullptr, 0, 0), GridResult::Done);
    EXPECT_FALSE(plain.isSkipped(0, 4));
    EXPECT_EQ(freeCells(plain), 5 * 10);

    s.extendedCountX = 14;
    s.originX = 2.0;
    GridSkipMask extended;
    extended.setup(s, cad, cad);
    ASSERT_EQ(extended.buildFreeform(nullptr, 0, 0), GridResult::Done);
    EXPECT_TRUE(extended.isSkipped(0, 4));
    EXPECT_FALSE(extended.isSkipped(1, 4));
    EXPECT_EQ(freeCells(extended), 4 * 10);
}

// Round borders measure in the plane: on a round grid whose cells lie on a unit lattice a
// border of two cells' width grows or shrinks the area by one cell all round. A polar cell is
// kept when its own position lies inside the area (4 x 4 cells here).
TEST(GridSkipMask, RoundBordersGrowAndShrinkInThePlane)
{
    const CadZGrid cad = makeGrid(std::vector<std::string>(12, std::string(12, '.')));
    RoundGridRanges rings;
    rings.firstRing.assign(12, 0);
    rings.lastRing.assign(12, 11);
    SkipMaskSettings s;
    s.round = &rings;
    s.roundCellPosition = [](int ring, int angle) { return Point2D(ring, angle); };
    s.areaInside = [](double x, double y) { return x > 3.6 && x < 7.4 && y > 3.6 && y < 7.4; };
    for (const auto& [border, expectedFree] :
         std::vector<std::pair<double, int>>{{0.0, 4 * 4}, {2.0, 6 * 6}, {-2.0, 2 * 2}}) {
        s.borderX = border;
        GridSkipMask m;
        m.setup(s, cad, cad);
        ASSERT_EQ(m.buildFreeform(nullptr, 0, 0), GridResult::Done);
        EXPECT_EQ(freeCells(m), expectedFree) << border;
    }
}

// Edge runs may only take cells at the level whose axis neighbours are no higher, outside the
// area, on a straight line of such cells to the grid's edge.
TEST(GridSkipMask, EdgeRunsNeverMarkACellTheToolMustVisit)
{
    std::mt19937 rng(1612);
    int marked = 0;
    for (int round = 0; round < 300; ++round) {
        const int nx = 3 + int(rng() % 9), ny = 3 + int(rng() % 9);
        std::vector<std::string> picture(std::size_t(nx), std::string(std::size_t(ny), '.'));
        for (auto& line : picture)
            for (char& c : line)
                c = rng() % 6 == 0 ? '3' : '.';
        const CadZGrid cad = makeGrid(picture);
        const double split = double(rng() % 7);
        SkipMaskSettings s;
        s.mode = rng() % 2 ? SkipAmbientMode::None : SkipAmbientMode::Horizontal;
        s.cutterReachX = s.borderX = 2.0;
        s.areaInside = [split](double x, double) { return x > split; };
        GridSkipMask m;
        m.setup(s, cad, cad);
        m.markEdgeRuns(FLOOR);
        auto level = [&](int x, int y) { return x >= 0 && y >= 0 && x < nx && y < ny ? cad.get(x, y) <= FLOOR : true; };
        auto free = [&](int x, int y) {
            return cad.get(x, y) == FLOOR && level(x - 1, y) && level(x + 1, y) && level(x, y - 1) && level(x, y + 1);
        };
        for (int x = 0; x < nx; ++x)
            for (int y = 0; y < ny; ++y) {
                if (!m.isSkipped(x, y))
                    continue;
                const std::string where =
                    std::to_string(round) + " cell " + std::to_string(x) + "," + std::to_string(y);
                ++marked;
                ASSERT_TRUE(free(x, y)) << where;
                // a straight run of such cells reaches an edge whose end cell lies outside the area
                bool reached = false;
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& e : d) {
                    int i = x, j = y;
                    while (i >= 0 && j >= 0 && i < nx && j < ny && free(i, j))
                        i += e[0], j += e[1];
                    const int ei = i - e[0];
                    const bool atEdge = i < 0 || j < 0 || i >= nx || j >= ny;
                    reached |= atEdge && !(double(ei) - 0.5 > split);
                }
                ASSERT_TRUE(reached) << where;
            }
    }
    EXPECT_GT(marked, 300); // the rule was exercised, not passed by marking nothing
}

} // namespace
} // namespace kelvora
