// The height field's fast stamping of a movement list (runs of stamps walked line by line,
// bands of nodes on several threads, the next block of stamps made while one is applied)
// against the plain one: every stamp of every movement applied whole, one after the other.

#include "model/simulation/movement_stamps.h"
#include "model/simulation/part_simulation_grid.h"

#include "drivers/cutter.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvora {
namespace {

constexpr int kCells = 160;
constexpr double kStep = 0.1;
constexpr double kTop = 10.0;

using Movement = toolpath::TCMovementBaseData;

// A random toolpath over and around a kCells square: passes along X and Y (as the parallel
// strategies make them) and at any angle, point spacings below, at and above a cell, plunges
// and dithering within one cell, and rapids between passes. A level path keeps one height per
// pass, a sloped one climbs or falls steadily along each pass, a wavy one follows a relief.
enum class Relief { Level, Sloped, Wavy };

std::vector<Movement> randomPath(std::mt19937& random, Relief relief)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double size = kCells * kStep;
    std::vector<Movement> moves;
    double x = size * unit(random);
    double y = size * unit(random);
    double z = 7.0;
    moves.emplace_back(x, y, z);
    for (int pass = 0; pass < 16; ++pass) {
        const double pick = unit(random);
        if (pick < 0.1) {
            for (int k = 0; k < 4; ++k)
                moves.emplace_back(x + 0.03 * unit(random), y + 0.03 * unit(random), z - unit(random));
            moves.emplace_back(x, y, z);
            continue;
        }
        if (pick < 0.2) {
            for (const double height : {kTop + 1.0, kTop + 1.0}) {
                Movement rapid(x, y, height);
                rapid.setRapid();
                moves.push_back(rapid);
                x = size * (1.2 * unit(random) - 0.1);
                y = size * (1.2 * unit(random) - 0.1);
            }
            z = 6.0 + unit(random);
            moves.emplace_back(x, y, z);
            continue;
        }
        const double angle = pick < 0.55 ? 0.0 : pick < 0.8 ? M_PI / 2 : 2 * M_PI * unit(random);
        const double sense = unit(random) < 0.5 ? -1.0 : 1.0;
        const double spacing = kStep * (unit(random) < 0.4 ? 0.3 + 3.0 * unit(random) : 1.0);
        const int points = 3 + int(40 * unit(random));
        // Steep or gentle.
        const double slope = (unit(random) - 0.5) * (unit(random) < 0.5 ? 0.8 : 0.02);
        for (int k = 0; k < points; ++k) {
            x += sense * spacing * std::cos(angle);
            y += sense * spacing * std::sin(angle);
            if (relief == Relief::Sloped)
                z += slope * spacing;
            else if (relief == Relief::Wavy)
                z = 7.0 + 0.8 * std::sin(x * 1.7) * std::cos(y * 1.3) + 0.1 * std::sin(x * 9.0);
            moves.emplace_back(x, y, z);
        }
    }
    return moves;
}

TEST(SimulationStampingTest, FastStampingCutsTheHeightsOfPlainStamping)
{
    struct CutterCase {
        const char* name;
        CutterType type;
        double diameter;
    };
    const CutterCase cutters[] = {
        {"ball 3 mm", CutterType::BallNose, 3.0},
        {"flat 2 mm", CutterType::Flat, 2.0},
        {"v-bit 4 mm", CutterType::ConicalVBit, 4.0},
    };
    const struct {
        const char* name;
        Relief relief;
    } reliefs[] = {{"level", Relief::Level}, {"sloped", Relief::Sloped}, {"wavy", Relief::Wavy}};
    std::mt19937 random(2222);
    for (const CutterCase& c : cutters) {
        Cutter cutter;
        cutter.setTypeAndDimensions(c.type, c.diameter, 0.0, 45.0);
        cutter.setCuttingLength(20.0);
        for (const auto& relief : reliefs)
            for (int trial = 0; trial < 3; ++trial) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << relief.name << " path " << trial);
                const std::vector<Movement> moves = randomPath(random, relief.relief);
                PartSimulationGrid grid(nullptr);
                grid.prepare(kCells + 1, kCells + 1, kStep, kStep, 0.0, kTop, 0.0, 0.0);
                SimulationOperationData data;
                data.cutter = &cutter;
                data.movements = moves;
                CutterZGrid cutterGrid;
                ASSERT_TRUE(grid.buildCutterGrid(data, cutterGrid));

                SimulationPointMapping mapping;
                mapping.stepX = kStep;
                mapping.stepY = kStep;
                MovementStamper stamper(mapping, cutterGrid, moves.front());
                std::vector<HeightStamp> stamps;
                LeadingTables leading;
                stamper.stamp(std::span(moves).subspan(1), true, stamps, leading);
                DoubleArray2D expected;
                expected.resizeAndFill(kCells + 1, kCells + 1, kTop);
                applyStamps(expected, stamps, leading, cutterGrid, nullptr, 0, kCells);

                // More threads than the grid has bands of rows or columns to share.
                ASSERT_EQ(grid.cutMovements(data, cutterGrid, nullptr, 0, 100, 5), GridResult::Done);
                double worst = 0.0;
                int cut = 0;
                for (int r = 0; r <= kCells; ++r)
                    for (int col = 0; col <= kCells; ++col) {
                        worst = std::max(worst, std::fabs(grid.get(r, col) - expected.get(r, col)));
                        cut += expected.get(r, col) < kTop;
                    }
                EXPECT_LE(worst, 1e-9);
                EXPECT_GT(cut, 500);
            }
    }
}

} // namespace
} // namespace kelvora
