/*
 * Tries four spots around the avoided area, pushes each back onto the screen and takes the first
 * that still clears the area. When none does, the four screen corners compete on how few pixels
 * they cover. Both passes measure a spot after clamping, so each is judged where the window would
 * really land.
 */
#include "app/dialog_placement.h"

#include <algorithm>
#include <array>

namespace kelvora {

namespace {

constexpr int gap = 8;

// The covered share of the area, in pixels.
long long overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

QPoint clampedInto(QPoint at, const QSize& frame, const QRect& screen)
{
    // QRect::right() is left + width - 1, hence the + 1. The inner max keeps the upper bound from
    // dropping below the lower one, which std::clamp requires: a frame 500 wide on a screen 400
    // wide at 0 gets the range 0..0 and stays at the left edge.
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width())));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height())));
    return at;
}

} // namespace

QPoint placeBeside(const QSize& frame, const QRect& avoided, const QRect& screen)
{
    const int w = frame.width();
    const int h = frame.height();
    const std::array<QPoint, 4> beside{{{avoided.right() + 1 + gap, avoided.top()},
                                        {avoided.left() - gap - w, avoided.top()},
                                        {avoided.left(), avoided.bottom() + 1 + gap},
                                        {avoided.left(), avoided.top() - gap - h}}};
    for (const QPoint& at : beside) {
        const QPoint kept = clampedInto(at, frame, screen);
        // Clamping can push a spot back over the area, and a frame larger than the screen still
        // sticks out after it, so both are tested.
        if (overlap(QRect(kept, frame), avoided) == 0 && screen.contains(QRect(kept, frame)))
            return kept;
    }
    const std::array<QPoint, 4> corners{{{screen.right() + 1 - w, screen.bottom() + 1 - h},
                                         {screen.left(), screen.bottom() + 1 - h},
                                         {screen.right() + 1 - w, screen.top()},
                                         {screen.left(), screen.top()}}};
    QPoint best = clampedInto(corners[0], frame, screen);
    for (const QPoint& corner : corners) {
        const QPoint kept = clampedInto(corner, frame, screen);
        // The strict comparison lets the earlier corner win a tie, so bottom right is preferred.
        if (overlap(QRect(kept, frame), avoided) < overlap(QRect(best, frame), avoided))
            best = kept;
    }
    return best;
}

} // namespace kelvora
