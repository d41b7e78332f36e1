#pragma once
// The laser side of the bitmap operation over its grids: the power of every cell from the relief
// heights, the dithering of those powers, and the trimming of straight toolpath lines around
// unpowered stretches (an overscan is kept so the machine can accelerate). Grid index i is the
// first index (X), j the second (Y); a "row" of the dithering is a line of constant j.

#include <functional>
#include <optional>
#include <vector>

namespace kelvora {

class CompactFractionGrid;
class DoubleArray2D;
class GridSkipMask;

struct LaserPowerScale {
    double zWhite = 0.0;     // relief Z of a white pixel
    double zBlack = -1.0;    // relief Z of a black pixel
    double powerWhite = 0.0; // fraction 0..1 burnt at white
    double powerBlack = 1.0; // fraction 0..1 burnt at black
};

// The power burnt at relief height z; false when z lies outside the relief's range.
bool laserPowerAt(double z, const LaserPowerScale& scale, double& power);

// Power of laser cell (i, j) from grid cell (i + offsetX, j + offsetY). Excluded cells get 0;
// heights outside the relief's range leave the cell's power as it is.
void computeLaserPower(CompactFractionGrid& power, const DoubleArray2D& heights, int offsetX, int offsetY,
                       const LaserPowerScale& scale, const std::function<bool(int i, int j)>& excluded);

// Serpentine error diffusion. allCells: every cell is quantised (black and white dithering);
// otherwise only cells below a third of full power are, so weak pixels gather into fewer
// pixels of at least that power.
void ditherLaserPower(CompactFractionGrid& power, bool allCells);
// After black and white dithering: 0 becomes powerWhite and full power powerBlack.
void mapDitheredPower(CompactFractionGrid& power, double powerWhite, double powerBlack);

struct LaserTrimSettings {
    double overscan = 0.0; // mm kept open before and after every powered stretch
    double cellSize = 0.0; // mm per cell along the lines; 0 or less: nothing is trimmed
};

// Overscan cells o = ceil(overscan / cell) and the shortest gap worth skipping
// m = ceil(max(overscan / 2, 5) / cell).
int overscanCells(const LaserTrimSettings& s);
int shortestSkippedGap(const LaserTrimSettings& s);

// Trims every line along the first index (alongFirstIndex: lines of constant j) or along the
// second index: cells that the mask already skips lose their power, a line without power is
// skipped whole, the cells before the first and after the last powered cell beyond the overscan
// are skipped, and inside a line the middle of a long unpowered gap is skipped. withoutPower,
// when given, is called for every line index that has no power.
void trimLaserLines(CompactFractionGrid& power, GridSkipMask& mask, bool alongFirstIndex, const LaserTrimSettings& s,
                    const std::function<void(int line)>& withoutPower = {});

// The rings of the circular strategy: a ring is a line of constant first index running along
// the second (the angles), its cells measured by cellLength(ring, angle). Cells the mask skips
// lose their power and stay skipped. A ring without power is skipped whole. Before its first
// and after its last powered cell, unpowered cells are opened until their length reaches the
// overscan and the rest is skipped; inside, a gap keeps the overscan open after and before its
// powered neighbours and its middle is skipped when at least max(overscan / 2, 5) long.
// ringOverscan(ring, 0 or 1): the open length found at the ring's start and end (twice the
// overscan for a ring without power).
struct RingOverscan {
    double start = 0.0;
    double end = 0.0;
};
// joint, on a full turn with a positive overscan: a ring's start meets the end of the ring
// that leads into it, ring - *joint (0 without a spiral: the ring itself; the spiral's sense
// otherwise). Where exactly one side of such a joint has less than the overscan, that side
// opens the other side's unpowered cells next to the joint until the overscan is reached, or
// that side's whole unpowered run when it is short compared with what the joint needs.
void trimLaserRings(CompactFractionGrid& power, GridSkipMask& mask, double overscan,
                    const std::function<double(int ring, int angle)>& cellLength,
                    std::vector<RingOverscan>& ringOverscan, std::optional<int> joint = std::nullopt);

} // namespace kelvora
