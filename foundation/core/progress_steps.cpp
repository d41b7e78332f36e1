/*
 * Turns counted steps into percentages and lets a child counter spread its own steps over one step
 * of its parent. The child copies its range when it is built, so the parent's beginStep has to
 * come first; the parent's next beginStep, setStep or advance then counts that step. A refused
 * report comes back as false, which ProcessProgressor turns into an exception.
 */
#include "foundation/core/progress_steps.h"

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"

#include <algorithm>

namespace kelvora {

Progressor::Progressor() = default;

Progressor::Progressor(IProgress* progress, double from, double to, int count)
{
    init(progress, from, to, count);
}

Progressor::Progressor(const Progressor& parent, int count)
{
    // With 4 steps over 0..100 and one done, an open step of 2 gives the child 25..75.
    const auto [from, to] = parent.currentStepRange();
    init(parent.m_progress, from, to, count);
}

Progressor::~Progressor() = default;

void Progressor::init(IProgress* progress, double from, double to, int count)
{
    m_progress = progress;
    m_from = from;
    m_to = to;
    m_count = std::max(count, 1);
    m_current = from;
    m_done = 0;
    m_stepSize = 1;
    m_stepOpen = false;
}

void Progressor::beginStep(int n)
{
    commit();
    m_stepOpen = true;
    m_stepSize = n;
}

void Progressor::commit()
{
    if (!m_stepOpen)
        return;
    m_done += m_stepSize;
    m_stepOpen = false;
}

bool Progressor::setStep(int n)
{
    commit();
    return goTo(n);
}

bool Progressor::advance(int n)
{
    commit();
    return goTo(m_done + n);
}

bool Progressor::goTo(int n)
{
    int target = std::min(n, m_count);
    if (target < 1)
        target = 0;
    // Has to precede the change of m_done, or the size would be 0.
    m_stepSize = target - m_done;
    m_done = target;
    m_current = percentAt(target);
    if (!m_progress)
        return true;
    return m_progress->setPercentage(static_cast<int>(m_current));
}

std::pair<double, double> Progressor::currentStepRange() const
{
    return {percentAt(m_done), percentAt(std::min(m_done + m_stepSize, m_count))};
}

double Progressor::percentAt(int n) const
{
    const double value = m_from + (m_to - m_from) * n / m_count;
    // The range may run downwards, and std::clamp needs its lower bound first.
    return std::clamp(value, std::min(m_from, m_to), std::max(m_from, m_to));
}

void ProcessProgressor::advanceOrThrow()
{
    if (!advance(1))
        throw ProcessException(1);
}

void ProcessProgressor::setStepOrThrow(int n)
{
    if (!setStep(n))
        throw ProcessException(1);
}

} // namespace kelvora
