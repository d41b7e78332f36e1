#include "toolpath/strategies/grid3d/type_parallel.h"

#include "model/operation/operation.h"

#include <utility>

namespace kelvora::toolpath {

const BitBooleanArray2D* TypeParallel::ambientSkipMask() const
{
    if (!m_inputs)
        return nullptr;
    const auto* holder = static_cast<const data::TreeComposite*>(ToolpathComposite::parent());
    const bool secondPass = holder && holder->childCount() > 1 && holder->lastChild() == this;
    return m_inputs->options.skipMasks[secondPass ? 1 : 0];
}

void TypeParallel::initCalculation(const PipelineSettings& settings)
{
    TypeBaseSquareGridTiltable::initCalculation(settings);
    m_alongX = strategyByte() == ParallelX || strategyByte() == ParallelXReversed;
    // a special cutter (hot wire, horizontal) must not drag across from one line to the next
    if (options().specialNonLaserCutter) {
        if (m_alongX)
            m_liftOnColumnChange = true;
        else
            m_liftOnRowChange = true;
    }
}

void TypeParallel::buildPattern()
{
    const bool reversed = strategyByte() == ParallelXReversed || strategyByte() == ParallelYReversed;
    if (m_alongX) {
        const bool swapEnds = (reversed && isConventional()) || (!reversed && isClimb());
        buildLines(true, lastY(), lastX(), lineStepY(), sampleStepY(), swapEnds);
        // on a full turn the last line lies where the first does
        if (options().fullTurnHotWire && pattern().childCount() > 0)
            pattern().eraseAt(pattern().lastNode());
    } else {
        const bool swapEnds = (reversed && isClimb()) || (!reversed && isConventional());
        buildLines(false, lastX(), lastY(), lineStepX(), sampleStepX(), swapEnds);
    }
}

void TypeParallel::buildLines(bool alongX, int lineLast, int runLast, int lineStep, int sampleStep, bool swapEnds)
{
    const bool reversed = strategyByte() == ParallelXReversed || strategyByte() == ParallelYReversed;
    const int r0 = reversed ? lineLast : 0;
    const int r1 = reversed ? 0 : lineLast;
    int a = 0;
    int b = runLast;
    if (swapEnds)
        std::swap(a, b);
    // (line index, run index) to (X index, Y index)
    auto segment = [alongX](ToolpathStrategyPatternTour& tour, int line0, int run0, int line1, int run1) {
        if (alongX)
            tour.addSegment(run0, line0, run1, line1);
        else
            tour.addSegment(line0, run0, line1, run1);
    };
    for (int r = r0; r != kNoIndex;) {
        ToolpathStrategyPatternTour& tour = pattern().addTour(0);
        segment(tour, r, a, r, b);
        const int n = stepTowards(r, r1, reversed, lineStep);
        if (!isMeander() || n == kNoIndex) {
            r = n;
            continue;
        }
        // the link runs along the end of the line, one sample step inside each of the two lines
        const int f = stepTowards(r, n, reversed, sampleStep);
        if (f != n) {
            const int p = stepTowards(n, f, !reversed, sampleStep);
            segment(tour, f, b, p, b);
        }
        std::swap(a, b);
        r = n;
    }
}

} // namespace kelvora::toolpath
