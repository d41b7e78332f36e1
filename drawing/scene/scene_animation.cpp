/*
 * Walks the play, step, rewind and slider requests over an ordered list of drawings. prepare
 * builds that list, its mirror image and the movement counts, and the later calls work on what it
 * left; the lists hold plain pointers, so it has to run again before a listed drawing goes away.
 * Forward requests follow m_animated and backward ones m_reversed, and in the stepping calls the
 * first drawing that accepts ends the walk. The mode sits behind a pointer that may lead to the
 * owner's variable, while the moving flag is kept here and passed on by callback.
 */
#include "drawing/scene/scene_animation.h"

namespace kelvora {

void SceneAnimation::bind(int* mode, std::function<void(bool)> setMoving)
{
    // The pointer is not owned: the caller's variable has to stay alive until the next bind or the
    // end of this object.
    m_mode = mode ? mode : &m_ownMode;
    m_setMoving = std::move(setMoving);
}

void SceneAnimation::setMoving(bool moving)
{
    m_moving = moving;
    if (m_setMoving)
        m_setMoving(moving);
}

void SceneAnimation::prepare(const std::vector<IAnimatedDrawing*>& drawings, bool start)
{
    m_animated.clear();
    m_reversed.clear();
    m_counts.clear();
    m_total = 0;
    if (!start) {
        for (IAnimatedDrawing* d : drawings)
            d->startAnimation(false, std::uint64_t(-1));
        return;
    }
    // Only candidates use up a number. With the middle one of three drawings not a candidate, the
    // calls pass 0, -1 and 1, -1 being the largest 64-bit value.
    std::uint64_t sequence = 0;
    for (IAnimatedDrawing* d : drawings) {
        if (d->isAnimationCandidate()) {
            d->startAnimation(true, sequence++);
            m_animated.push_back(d);
        } else {
            d->startAnimation(false, std::uint64_t(-1));
        }
    }
    m_reversed.assign(m_animated.rbegin(), m_animated.rend());
    for (IAnimatedDrawing* d : m_animated) {
        m_counts.push_back(d->movementCount());
        m_total += m_counts.back();
    }
}

bool SceneAnimation::play()
{
    // The moving switch is set even when the mode is already Running; only the return value tells
    // whether the mode changed.
    setMoving(true);
    if (*m_mode == Running)
        return false;
    *m_mode = Running;
    return true;
}

bool SceneAnimation::pause()
{
    setMoving(false);
    if (*m_mode != Running)
        return false;
    *m_mode = Paused;
    return true;
}

void SceneAnimation::stopMoving()
{
    setMoving(false);
    // Any mode other than Running is left alone, because the variable may be the owner's and hold
    // values outside this enum.
    if (*m_mode == Running)
        *m_mode = Paused;
}

bool SceneAnimation::resetAll(bool toEnd)
{
    stopMoving();
    bool changed = false;
    for (IAnimatedDrawing* d : toEnd ? m_animated : m_reversed) {
        if (d->resetAnimation(toEnd)) {
            changed = true;
            d->resetAnimation(toEnd); // the first call may only have started it
        }
    }
    return changed;
}

bool SceneAnimation::rewind()
{
    return resetAll(false);
}

bool SceneAnimation::toEnd()
{
    return resetAll(true);
}

bool SceneAnimation::step(bool forward)
{
    for (IAnimatedDrawing* d : forward ? m_animated : m_reversed)
        if (d->stepAnimation(forward))
            return true;
    return false;
}

bool SceneAnimation::canStep(bool forward) const
{
    for (IAnimatedDrawing* d : forward ? m_animated : m_reversed)
        if (d->canStepAnimation(forward))
            return true;
    return false;
}

bool SceneAnimation::stepOperation(bool forward)
{
    // One call moves one drawing: the walk ends at the first whose reset reports a change, and
    // those already at that end are passed over.
    for (IAnimatedDrawing* d : forward ? m_animated : m_reversed)
        if (d->resetAnimation(forward))
            return true;
    return false;
}

bool SceneAnimation::setSliderPosition(std::size_t index, std::uint64_t position)
{
    if (index >= m_animated.size())
        return false;
    // Keeps the list in playing order around the chosen drawing. For index 1 of 3, drawing 0 is
    // sent to its end, drawing 2 to its start, and drawing 1 takes the position.
    for (std::size_t k = 0; k < index; ++k)
        m_animated[k]->resetAnimation(true);
    for (std::size_t k = index + 1; k < m_animated.size(); ++k)
        m_animated[k]->resetAnimation(false);
    return m_animated[index]->setAnimationPosition(position);
}

bool SceneAnimation::advance(double seconds)
{
    for (IAnimatedDrawing* d : m_animated)
        if (d->advanceAnimation(seconds))
            return true;
    return false;
}

std::size_t SceneAnimation::currentIndex() const
{
    // The test comes before the decrement, so the unsigned k handles an empty list and still
    // reaches 0. Positions 40, 12, 0 give index 1; all zeros give 0.
    for (std::size_t k = m_animated.size(); k-- > 0;)
        if (m_animated[k]->animationPosition() != 0)
            return k;
    return 0;
}

IAnimatedDrawing* SceneAnimation::currentDrawing() const
{
    // currentIndex also returns 0 for an empty list, so emptiness has to be tested before
    // indexing.
    return m_animated.empty() ? nullptr : m_animated[currentIndex()];
}

double SceneAnimation::currentAngle() const
{
    const IAnimatedDrawing* d = currentDrawing();
    return d ? d->currentAngle() : 0.0;
}

std::uint64_t SceneAnimation::positionOf(std::size_t index) const
{
    return index < m_animated.size() ? m_animated[index]->animationPosition() : 0;
}

int SceneAnimation::wrapTotal() const
{
    int total = 0;
    for (const IAnimatedDrawing* d : m_animated)
        total += d->wrapCount();
    return total;
}

} // namespace kelvora
