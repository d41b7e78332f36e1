#include "drawing/toolpath/toolpath_rest_levels.h"

#include "foundation/platform/row_parallel.h"

namespace kelvora {

namespace {

// A level must leave out this share of the one before, or it is not kept.
constexpr double kLevelLeavesOut = 0.1;

} // namespace

void buildToolpathRestLevels(const ToolpathLines& lines, std::vector<ToolpathRestLevel>& levels)
{
    levels.resize(1);
    ToolpathRestLevel& finest = levels.front();
    simplifyToolpathLines(lines, kRestLineTolerance, finest.picture);
    finest.deviation = kRestLineTolerance;
    ToolpathRestLevel next;
    for (float tolerance = kRestLineTolerance * kRestLevelStep; tolerance <= kRestLevelMaxTolerance;
         tolerance *= kRestLevelStep) {
        const ToolpathRestLevel& last = levels.back();
        simplifyToolpathLines(lines, last.picture, tolerance, next.picture);
        // Each step moves a line by at most its tolerance from the line before it.
        const float deviation = last.deviation + tolerance;
        if (double(next.picture.indexCount()) > (1.0 - kLevelLeavesOut) * double(last.picture.indexCount()))
            continue;
        next.deviation = deviation;
        levels.push_back(std::move(next));
        next = ToolpathRestLevel();
    }
    // The levels' blocks do not depend on each other.
    forEachChunk(int(levels.size()), 1, defaultThreadCount(), [&](int first, int last) {
        for (int k = first; k <= last; ++k)
            buildToolpathBlocks(lines, levels[std::size_t(k)].picture, kToolpathBlockLines,
                                levels[std::size_t(k)].blocks);
    });
}

std::size_t restLevelFor(const std::vector<ToolpathRestLevel>& levels, double pixelSize)
{
    const double allowed = kRestPixelShare * pixelSize;
    std::size_t chosen = 0;
    for (std::size_t k = 1; k < levels.size(); ++k)
        if (double(levels[k].deviation) <= allowed)
            chosen = k;
    return chosen;
}

} // namespace kelvora
