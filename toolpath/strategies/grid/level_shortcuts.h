#pragma once
// The straight moves of a waterline level between the nodes its smoothed contour keeps. At the
// level's height a node whose grid value lies above the level is the model, and what the model
// holds off a flat-bottomed tool is a union of discs of the cutter's radius: a bulge of such a
// disc can reach between nodes under the level. The nodes under the level bound how far it
// can reach across a move (a disc of the cutter's radius covers none of them), and a move is
// kept when no disc can reach further across it than across a diagonal step between two
// neighbouring nodes. A rounded end holds the model off by less where the model stands less
// than the end's radius above the level (a slot's floor running out of the block's side): a
// point h above it keeps the end's centre f + sqrt(h (2 r - h)) away (f the flat's radius, r the
// end's), on a disc that bulges further between the nodes, and a node whose drop stands e above
// the level is held off by points at least e above it. Beside such a node the move is kept
// only where that narrowest disc's reach takes the end no more than the allowance up its
// corner (the drop there rises sqrt(h (2 r - h)) / (r - h) a unit reach, and never above h).
// Other moves are replaced by nodes under the level, with moves (diagonal steps too) that keep
// to the same bounds and as few corners as that allows.

#include "grid/grid_points.h"

#include <vector>

namespace kelvora {
class BitBooleanArray2D;
class DoubleArray2D;
} // namespace kelvora

namespace kelvora::toolpath {

// The cutter a level keeps off the model, in node spacings: its radius and its rounded end's (a
// ball's, a bull nose's corner; 0 for a flat end), and the mm of a spacing, which the grid's
// heights are counted in.
struct LevelCutter {
    double radius = 0.0;
    double cornerRadius = 0.0;
    double spacing = 1.0;
};

// How far (in node spacings) the model can reach across the straight move from a to b (node
// indices: x row, y column) at height z without covering a node under z: 0 when no node within
// a spacing of the move lies above z. A node above z on both sides of the move, or on it, gives
// a spacing.
double reachAcrossMove(const DoubleArray2D& grid, double z, const LevelCutter& cutter, GridPoint a, GridPoint b);

// The points with every move the model may reach further across than across a diagonal step,
// or take a rounded end more than the allowance up its corner beside a low node, replaced by
// nodes of the grid at or below z, outside the closed nodes (those outside the area; may be
// null); a move whose ends are not joined through such nodes near it stays.
std::vector<GridPoint> keepMovesOffModel(const DoubleArray2D& grid, double z, const LevelCutter& cutter,
                                         const BitBooleanArray2D* closed, const std::vector<GridPoint>& points);

} // namespace kelvora::toolpath
